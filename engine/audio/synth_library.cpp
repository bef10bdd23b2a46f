/*
 * Loads FluidSynth once, on the first call to synthLibrary, and binds every function
 * MORVANTA_SYNTH_FUNCTIONS lists into one table. Only when all of them bind are the library's log
 * handlers silenced and the table handed out; otherwise the reason goes to standard error and
 * callers get nullptr.
 */
#include "engine/audio/synth_library.h"

#include <iostream>
#include <optional>
#include <string>

#include "platform/shared_library.h"

namespace morvanta {
namespace {

struct LoadedSynth {
  std::optional<SharedLibrary> library;
  SynthLibrary table;
  bool complete = false;
};

bool bindAll(LoadedSynth& loaded, std::string& error) {
#define MORVANTA_SYNTH_BIND(name)                        \
  if (!loaded.library->bind(loaded.table.name, #name)) { \
    error = "no " #name " in FluidSynth";                \
    return false;                                        \
  }
  MORVANTA_SYNTH_FUNCTIONS(MORVANTA_SYNTH_BIND)
#undef MORVANTA_SYNTH_BIND
  return true;
}

// The player's operations never talk to the player; the library would otherwise print
// every rejected file and missing instrument on standard error.
void silenceLog(const SynthLibrary& table) {
  // Sets a null handler for each of the five levels, which stops FluidSynth's default printing for
  // that level.
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    table.fluid_set_log_function(level, nullptr, nullptr);
  }
}

LoadedSynth load() {
  LoadedSynth loaded;
  std::string error;
  loaded.library = SharedLibrary::open(MORVANTA_SONAME_FLUIDSYNTH, error);
  // bindAll runs only after a successful open; a failed open has already left its reason in
  // `error`.
  loaded.complete = loaded.library && bindAll(loaded, error);
  if (loaded.complete)
    silenceLog(loaded.table);
  else
    std::cerr << "morvanta: MIDI music cannot be played: " << error << std::endl;
  return loaded;
}

}  // namespace

const SynthLibrary* synthLibrary() {
  // Initialised once, even with concurrent first callers; the outcome is kept, so a library that
  // failed to load is never tried again.
  static const LoadedSynth loaded = load();
  return loaded.complete ? &loaded.table : nullptr;
}

}  // namespace morvanta
