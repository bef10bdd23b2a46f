#pragma once
// The text of an initialisation file in whichever of the forms Windows' profile functions
// read: a file that opens with a UTF-8 byte-order mark is UTF-8, one that opens with a
// UTF-16 mark (what Notepad saves as "Unicode", or its big-endian twin) is UTF-16, and any
// other is in the ANSI code page, CP932 here. A program asking through the "A" functions
// gets every answer in CP932 whatever the file holds, "?" standing for a character CP932
// lacks; what it writes is stored in the file's own form.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta {

enum class ProfileEncoding { Cp932, Utf8, Utf16Le, Utf16Be };

// The form the first bytes announce.
ProfileEncoding detectProfileEncoding(std::span<const std::uint8_t> bytes);

// How many bytes the byte-order mark of the form takes (none for CP932).
std::size_t profileMarkSize(ProfileEncoding encoding);

// The text after the mark, as CP932. A UTF-8 sequence that is broken, or a UTF-16 unit
// left without its pair, reads as a character CP932 lacks; a last odd byte of a UTF-16
// file is no character and is dropped.
std::string profileTextToCp932(ProfileEncoding encoding, std::span<const std::uint8_t> text);

// CP932 text as the bytes of a file of the form (without the mark).
std::string cp932ToProfileText(ProfileEncoding encoding, std::string_view cp932);

// The whole file as CP932 text, its mark gone; a CP932 file comes back untouched.
std::vector<std::uint8_t> profileFileAsCp932(std::vector<std::uint8_t> bytes);

// How a line of the file ends.
enum class LineEnd { None, Lf, CrLf, Cr };

// A line of the file in the file's own bytes, so that lines a write leaves alone are
// written back exactly as they were.
struct ProfileLine {
  std::string text;  // without its ending
  LineEnd end = LineEnd::None;
};

// The lines after the mark: each ends at a CR, an LF or a CR LF, as the profile functions
// see it (a file whose lines end in CR alone is as many lines as a Windows file).
std::vector<ProfileLine> splitProfileLines(ProfileEncoding encoding,
                                           std::span<const std::uint8_t> text);

// The ending's bytes in the form.
std::string lineEndBytes(ProfileEncoding encoding, LineEnd end);

// True when `bytes` (a file without a mark) are well-formed UTF-8 holding at least one
// character outside ASCII. Read as CP932, as Windows reads them, such a file's text comes
// out garbled: "é" is the two half-width katakana "ﾃｩ", Japanese a run of wrong kanji.
// Text really written in CP932 is almost never well-formed UTF-8 beyond a character or
// two: most of its lead bytes are UTF-8 continuation bytes, and the rest need exactly the
// right bytes after them.
bool looksLikeUtf8(std::span<const std::uint8_t> bytes);

}  // namespace morvanta
