#include "media/midi/synth_library.h"

#include <string>
#include <vector>

#include "platform/late_table.h"

namespace morvanta {
namespace {

enum Library { FluidSynth };

// The player's operations never talk to the player; the library would otherwise print
// every rejected file and missing instrument on standard error.
void silenceLog(const SynthLibrary& table) {
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    table.fluid_set_log_function(level, nullptr, nullptr);
  }
}

bool bindAll(const std::vector<SharedLibrary>& libraries, SynthLibrary& table, std::string& error) {
#define MORVANTA_SYNTH_BIND(name) MORVANTA_LATE_BIND(FluidSynth, name)
  MORVANTA_SYNTH_FUNCTIONS(MORVANTA_SYNTH_BIND)
#undef MORVANTA_SYNTH_BIND
  silenceLog(table);
  return true;
}

}  // namespace

const SynthLibrary* synthLibrary() {
  static const LateTable<SynthLibrary> loaded = loadLateTable<SynthLibrary>(
      {MORVANTA_SONAME_FLUIDSYNTH}, bindAll, "MIDI music cannot be played: ");
  return loaded.get();
}

}  // namespace morvanta
