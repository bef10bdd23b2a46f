/*
 * Opens the graphics, sound and music link files and looks names up in them, checking the disc
 * first when data lives on it. Each kind is reached through a LinkKind of member pointers, so one
 * open routine serves all three. Open failures go through reportError. Missing pictures and names
 * go through reportRecoverable, which shows the error, then restores the run state and clears the
 * halt code so the game runs on.
 */
#include "engine/data/linked_resources.h"

#include "engine/data/disc_check.h"
#include "engine/state/diagnostics.h"
#include "engine/state/engine.h"
#include "engine/state/error_report.h"
#include "formats/link_file.h"
#include "media/graphics/image_decoder.h"
#include "media/graphics/image_problem.h"

namespace morvanta {
namespace {

struct LinkKind {
  std::optional<LinkFile> Engine::*link;
  bool DataLocation::*installed;
  ErrorCode openError;
};

// Every kind but Sound and Music, Scenario included, maps to the graphics link file.
LinkKind linkKind(DataKind kind) {
  switch (kind) {
    case DataKind::Sound:
      return {&Engine::soundLink, &DataLocation::soundInstalled, ErrorCode::SoundLinkOpenFailed};
    case DataKind::Music:
      return {&Engine::musicLink, &DataLocation::musicInstalled, ErrorCode::MusicLinkOpenFailed};
    default:
      return {&Engine::graphicsLink, &DataLocation::graphicsInstalled,
              ErrorCode::GraphicsLinkOpenFailed};
  }
}

// Errors without a text here get no extra diagnostic line.
const char* indexProblem(LinkOpenError error) {
  switch (error) {
    case LinkOpenError::BadMagic:
      return "not a link file (no GLNK header)";
    case LinkOpenError::BadVersion:
      return "link file of a newer version";
    case LinkOpenError::BadIndex:
      return "damaged index (it lies past the end of the file or ends inside a record)";
    default:
      return nullptr;
  }
}

bool anyLinkOnDisc(const DataLocation& location) {
  return !location.graphicsInstalled || !location.soundInstalled || !location.musicInstalled;
}

}  // namespace

void reportRecoverable(Engine& engine, ErrorCode error, const std::string& detail) {
  const RunState before = engine.runState;
  if (detail.empty()) {
    reportError(engine, error);
  } else {
    reportError(engine, error, detail);
  }
  setRunState(engine, before);
  engine.haltCode = 0;
}

bool openLinkedFile(Engine& engine, DataKind kind, const std::string& name) {
  const LinkKind k = linkKind(kind);
  std::optional<LinkFile>& link = engine.*k.link;
  // The previous link is dropped first, so any failure below leaves this kind with no link file
  // open.
  link.reset();
  if (!(engine.location.*k.installed) && !checkDisc(engine)) {
    abandonForMissingDisc(engine);
    return false;
  }
  const std::filesystem::path path = dataFilePath(engine, kind, name);
  LinkOpenResult opened = openLinkFile(path);
  // A damaged index is described in diagnostics in addition to the error report that follows when
  // the file could not be opened.
  if (const char* why = indexProblem(opened.error)) diagnose(path.string() + ": " + why);
  if (!opened.file) {
    reportError(engine, k.openError);
    return false;
  }
  link = std::move(opened.file);
  return true;
}

const LinkEntry* findLinked(Engine& engine, std::optional<LinkFile>& link,
                            const std::string& name) {
  // The disc prompt runs whenever any of the three link files is on disc, even when the one
  // searched is installed.
  if (anyLinkOnDisc(engine.location) && !promptForDisc(engine)) {
    abandonForMissingDisc(engine);
    return nullptr;
  }
  return link ? findLinkEntry(&*link, name) : nullptr;
}

bool loadLinkedImage(Engine& engine, Surface& surface, const std::string& name) {
  if (!engine.graphicsLink) {
    reportRecoverable(engine, ErrorCode::NoGraphicsLink);
    return false;
  }
  const LinkEntry* entry = findLinked(engine, engine.graphicsLink, name);
  if (!entry) {
    reportRecoverable(engine, ErrorCode::NotInLinkFile, name);
    return false;
  }
  LinkFile& link = *engine.graphicsLink;
  // A failed decode shows no error box. Diagnostics tell an entry lying past the end of the file
  // apart from a picture the decoder cannot read.
  if (!decodeImage(surface, link.file(), entry->offset)) {
    const ImageSource source(link.file(), entry->offset);
    diagnoseEntry(link.path(), entry->name,
                  link.contains(*entry) ? imageProblem(source) : "past the end of the file");
    return false;
  }
  // Pictures of every bit count take part in the blits and transitions as 24-bit ones.
  return convertSurfaceDepth(surface, 24);
}

std::optional<AlphaPlane> loadLinkedAlphaPlane(Engine& engine, const std::string& name) {
  // No separate check for an unopened graphics link file is needed, because findLinked returns
  // null for it.
  const LinkEntry* entry = findLinked(engine, engine.graphicsLink, name);
  if (!entry) {
    reportRecoverable(engine, ErrorCode::NotInLinkFile, name);
    return std::nullopt;
  }
  return decodeAlphaPlane(engine.graphicsLink->file(), entry->offset);
}

}  // namespace morvanta
