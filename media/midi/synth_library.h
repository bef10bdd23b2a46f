#pragma once
// FluidSynth, bound when the MIDI player first needs it (see platform/shared_library.h
// for why): on the desktop by the thread that reads the instruments, so that neither the
// start nor the first picture waits for it.
//
// The MIDI player calls it through the table: `fluid().new_fluid_synth(...)`.

#include <fluidsynth.h>

namespace morvanta {

#define MORVANTA_SYNTH_FUNCTIONS(X)     \
  X(delete_fluid_player)                \
  X(delete_fluid_settings)              \
  X(delete_fluid_synth)                 \
  X(fluid_player_add_mem)               \
  X(fluid_player_get_current_tick)      \
  X(fluid_player_get_status)            \
  X(fluid_player_get_total_ticks)       \
  X(fluid_player_play)                  \
  X(fluid_player_set_loop)              \
  X(fluid_set_log_function)             \
  X(fluid_settings_setint)              \
  X(fluid_settings_setnum)              \
  X(fluid_settings_setstr)              \
  X(fluid_synth_all_sounds_off)         \
  X(fluid_synth_get_active_voice_count) \
  X(fluid_synth_set_gain)               \
  X(fluid_synth_sfload)                 \
  X(fluid_synth_write_float)            \
  X(new_fluid_player)                   \
  X(new_fluid_settings)                 \
  X(new_fluid_synth)

struct SynthLibrary {
#define MORVANTA_SYNTH_SLOT(name) decltype(&::name) name = nullptr;
  MORVANTA_SYNTH_FUNCTIONS(MORVANTA_SYNTH_SLOT)
#undef MORVANTA_SYNTH_SLOT
};

// The table, loaded by the first caller while any others wait, with the library's own
// messages silenced; null when FluidSynth cannot be loaded (said once on standard error),
// and the MIDI player then has no performance.
const SynthLibrary* synthLibrary();

// The table, for code that runs only once a synthesizer was made (so it is loaded).
inline const SynthLibrary& fluid() {
  return *synthLibrary();
}

}  // namespace morvanta
