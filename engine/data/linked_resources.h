#pragma once
// The game's three link files as the scenario sees them: opening one by kind, and
// loading pictures from the graphics one with the engine's error reports.

#include <optional>
#include <string>

#include "engine/data/data_path.h"
#include "engine/state/error_report.h"
#include "media/graphics/surface.h"

namespace morvanta {

struct Engine;
struct LinkEntry;
class LinkFile;

// Opens the link file of a kind (Graphics, Sound or Music), replacing the kind's previous
// one; reports error 6, 7 or 8 when it cannot be opened or is damaged.
bool openLinkedFile(Engine& engine, DataKind kind, const std::string& name);

// Finds a name in a link file, first making sure the disc is in when any link file lives
// on it. Null when the file or the name is missing or the player gave up the disc.
const LinkEntry* findLinked(Engine& engine, std::optional<LinkFile>& link, const std::string& name);

// Decodes the named picture of the graphics link file into `surface`. A missing link file
// (error 19) or name (error 11) is reported and the run goes on; false either way.
bool loadLinkedImage(Engine& engine, Surface& surface, const std::string& name);
// The named alpha plane; a missing name or link file reports error 11 and the run goes on.
std::optional<AlphaPlane> loadLinkedAlphaPlane(Engine& engine, const std::string& name);

// Reports an error that the caller treats as harmless: the box is shown, then the run
// state and the halt code are put back.
void reportRecoverable(Engine& engine, ErrorCode error, const std::string& detail = {});

}  // namespace morvanta
