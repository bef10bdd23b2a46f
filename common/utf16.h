#pragma once
// Text the way Windows' wide-character side holds it: UTF-16 code units. Wine decodes the
// host's UTF-8 names and files into it, and a program using the CP932 code page gets each
// unit converted on its own, with "?" for every unit the code page has no character for.

#include <cstddef>
#include <string>
#include <string_view>

namespace morvanta {

// UTF-8 as Wine decodes it: a byte sequence that is not UTF-8 becomes U+FFFD (one per
// broken sequence), never a failure.
std::u16string utf8ToUtf16(std::string_view utf8);

// Units that are not part of a surrogate pair become U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

// The CP932 bytes a program reading this text through an "A" function gets: unit by unit,
// "?" for a unit CP932 cannot hold (so a character outside the BMP gives "??").
std::string utf16ToCp932(std::u16string_view utf16);

// The length of the well-formed UTF-8 sequence `rest` starts with, or 0 (also for an empty
// `rest`): no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t utf8SequenceLength(std::string_view rest);

}  // namespace morvanta
