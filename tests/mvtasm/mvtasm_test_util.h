/*
 * Build expected byte vectors for the mvtasm tests. bytesOf keeps only the low 8 bits of each int,
 * or copies text bytes as they are. concat joins the parts in order. joinErrors puts each
 * assembler error on its own line for failure messages.
 */
#pragma once
// Small helpers shared by the mvtasm tests.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tools/mvtasm/mvtasm.h"

namespace morvanta::mvtasm::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

inline Bytes bytesOf(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline std::string joinErrors(const AssembleResult& result) {
  std::string out;
  for (const std::string& e : result.errors) out += e + "\n";
  return out;
}

}  // namespace morvanta::mvtasm::testing
