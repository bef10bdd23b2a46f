#include "engine/data/linked_sound.h"

#include "engine/data/linked_resources.h"
#include "engine/state/diagnostics.h"
#include "engine/state/engine.h"
#include "formats/link_file.h"
#include "media/audio/sound_problem.h"

namespace morvanta {

bool fetchLinkedSound(Engine& engine, std::string_view channel, DataKind kind,
                      const std::string& name, std::uint32_t flags, bool wave) {
  std::optional<LinkFile>& link = kind == DataKind::Music ? engine.musicLink : engine.soundLink;
  const LinkEntry* entry = findLinked(engine, link, name);
  if (!entry) return false;
  // An index entry whose body lies past the end of the file is as good as missing.
  if (!link->contains(*entry)) {
    diagnoseEntry(link->path(), entry->name, "past the end of the file");
    return false;
  }
  AudioState& audio = engine.audio;
  if (wave) {
    if (!audio.mixer) return false;
    if (audio.mixer->loadChannel(channel, link->file(), entry->offset, entry->size, flags)) {
      return true;
    }
    // A name in use or a missing device are no fault of the data.
    const std::string why = soundProblem(link->file(), entry->offset, entry->size);
    if (!why.empty()) diagnoseEntry(link->path(), entry->name, why);
    return false;
  }
  if (!audio.midi) return false;
  if (audio.midi->loadSegment(channel, link->file(), entry->offset, entry->size, flags)) {
    return true;
  }
  if (!startsWithMidiHeader(link->file(), entry->offset, entry->size)) {
    diagnoseEntry(link->path(), entry->name, "not a standard MIDI file (no MThd header)");
  }
  return false;
}

}  // namespace morvanta
