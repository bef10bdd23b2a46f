#include "engine/data/linked_sound.h"

#include "common/cp932.h"
#include "engine/data/linked_resources.h"
#include "engine/state/diagnostics.h"
#include "engine/state/engine.h"
#include "formats/link_file.h"
#include "media/audio/sound_problem.h"

namespace morvanta {
namespace {

// The game plays on in silence, as it always has; the game maker learns which name (once
// each: a voice or an effect in a loop comes back every turn).
void diagnoseMissing(Engine& engine, DataKind kind, const std::optional<LinkFile>& link,
                     const std::string& name) {
  // A player who gave up the disc is not told of the names it would have held.
  if (engine.quietClose) return;
  const std::string what = kind == DataKind::Music ? "music" : "sound";
  const std::string quoted = "\"" + cp932ToUtf8Lossy(name) + "\"";
  if (!link) {
    engine.diagnosed.say("no " + what + " link file is open: " + quoted + " is not played");
  } else {
    engine.diagnosed.say(link->path().string() + ": no entry " + quoted + ": the " + what +
                         " is not played");
  }
}

}  // namespace

bool fetchLinkedSound(Engine& engine, std::string_view channel, DataKind kind,
                      const std::string& name, std::uint32_t flags, bool wave) {
  std::optional<LinkFile>& link = kind == DataKind::Music ? engine.musicLink : engine.soundLink;
  const LinkEntry* entry = findLinked(engine, link, name);
  if (!entry) {
    diagnoseMissing(engine, kind, link, name);
    return false;
  }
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
