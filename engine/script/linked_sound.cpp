#include "engine/script/linked_sound.h"

#include "engine/graphics/link_file.h"
#include "engine/script/linked_resources.h"
#include "engine/shell/engine.h"

namespace morvanta {

bool fetchLinkedSound(Engine& engine, std::string_view channel, DataKind kind,
                      const std::string& name, std::uint32_t flags, bool wave) {
  std::optional<LinkFile>& link = kind == DataKind::Music ? engine.musicLink : engine.soundLink;
  const LinkEntry* entry = findLinked(engine, link, name);
  // An index entry whose body lies past the end of the file is as good as missing.
  if (!entry || !link->contains(*entry)) return false;
  AudioState& audio = engine.audio;
  if (wave) {
    return audio.mixer &&
           audio.mixer->loadChannel(channel, link->file(), entry->offset, entry->size, flags);
  }
  return audio.midi &&
         audio.midi->loadSegment(channel, link->file(), entry->offset, entry->size, flags);
}

}  // namespace morvanta
