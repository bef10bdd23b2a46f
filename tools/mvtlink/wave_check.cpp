/*
 * Scans a link file's index for entries whose names end in ".wav", ignoring ASCII case. On those
 * whose bodies start with "RIFF" it runs the engine's wave header reader, collecting each one the
 * reader rejects together with its error.
 */
#include "tools/mvtlink/wave_check.h"

#include <optional>
#include <string_view>

#include "common/ascii_case.h"

namespace morvanta::mvtlink {
namespace {

bool namedAsWave(std::string_view name) {
  constexpr std::string_view kSuffix = ".wav";
  // The length test comes first so that substr never starts past the end of a short name.
  return name.size() >= kSuffix.size() &&
         equalIgnoringAsciiCase(name.substr(name.size() - kSuffix.size()), kSuffix);
}

}  // namespace

std::vector<UnplayableWave> unplayableWaves(LinkFile& link) {
  std::vector<UnplayableWave> found;
  for (const LinkEntry& entry : link.entries()) {
    if (!namedAsWave(entry.name)) continue;
    const std::optional<bool> riff = startsWithRiff(link.file(), entry.offset, entry.size);
    // A body that cannot be read, or that does not start with "RIFF", is skipped rather than
    // reported.
    if (!riff || !*riff) continue;
    const WaveHeaderRead read = readWaveHeader(link.file(), entry.offset, entry.size);
    if (!read.layout) found.push_back({entry.name, read.error});
  }
  return found;
}

}  // namespace morvanta::mvtlink
