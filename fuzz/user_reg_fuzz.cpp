// A Wine registry file from arbitrary bytes: the keys the engine and the updaters read,
// every value's text as a CP932 program gets it, and the drive map built on it.

#include <stdlib.h>

#include <cstdint>
#include <string_view>

#include "common/registry.h"
#include "common/utf16.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvanta;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::u16string_view key : {u"Software\\Quorbel\\Game", u"Software\\Wine\\Drives"}) {
    const auto values = parseRegistryKey(text, key);
    if (!values) continue;
    for (const RegistryValue& value : *values) {
      if (findRegistryValue(*values, value.name) == nullptr) abort();
      const auto units = registryText(value);
      if (!units) continue;
      // Each unit gives one or two bytes.
      const std::string cp932 = utf16ToCp932(*units);
      if (cp932.size() < units->size() || cp932.size() > 2 * units->size()) abort();
    }
  }
  return 0;
}
