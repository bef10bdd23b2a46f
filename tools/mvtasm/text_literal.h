#pragma once
// Quoted text literals: UTF-8 in the source, CP932 in the scenario file.
// Escapes: \" \\ \n \t and \xNN, the last placing one raw byte in the output as it is.

#include <string>
#include <string_view>

#include "tools/mvtasm/parsed.h"

namespace morvanta::mvtasm {

// `token` is the whole literal, quotes included. Yields the CP932 bytes.
Parsed<std::string> decodeTextLiteral(std::string_view token);

// The literal that decodeTextLiteral turns back into exactly these bytes. Characters that do
// not survive a CP932 round trip, and control bytes, come out as escapes.
std::string encodeTextLiteral(std::string_view cp932);

}  // namespace morvanta::mvtasm
