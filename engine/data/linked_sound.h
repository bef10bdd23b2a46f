#pragma once
// Sounds by name from the sound and BGM link files, handed to the wave mixer or the MIDI
// player under a channel or segment name.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/data_path.h"

namespace morvanta {

struct Engine;

// Looks `name` up in the Sound or Music link file and loads it into the mixer (wave) or
// the MIDI player as `channel` with `flags`. False when the link file, the name or the
// device is missing, or the mixer or player refuses the data; the game hears nothing of
// it, standard error names a missing name or an entry that cannot be used.
bool fetchLinkedSound(Engine& engine, std::string_view channel, DataKind kind,
                      const std::string& name, std::uint32_t flags, bool wave);

}  // namespace morvanta
