#pragma once
// Composing the stage: where characters stand, drawing pictures over others, and
// rebuilding the recorded stage after a saved game is loaded.

#include <string>

#include "media/graphics/surface.h"
#include "platform/geometry.h"

namespace morvanta {

struct Engine;
class BlitContext;

enum CharacterPosition { kLeft = 0, kRight = 1, kCentre = 2 };

// Top-left corner of a picture at a character position, bottom-aligned on the screen.
Point characterPlace(Size screen, const Surface& picture, int position);

// Draws `picture` at (x, y) of `dst` over `src` at the same place: through its alpha
// plane when it has one, else with black as the transparent colour.
void composePicture(BlitContext& context, Surface& dst, const Surface& src, const Surface& picture,
                    int x, int y, int pictureX = 0, int pictureY = 0);

// Starts the compose surface as a screen-sized copy of the background, which the
// characters are then composed over.
void composeFromBackground(Engine& engine);

// The recorded names as the command records them for a character at `position`.
void recordCharacter(Engine& engine, const std::string& name, int position);

// Composes the recorded characters into the compose surface, over `below` (the compose
// surface itself or the background). False when a picture could not be loaded.
bool composeRecordedCharacters(Engine& engine, const Surface& below);

// Rebuilds the recorded stage into the compose surface (background, then characters).
bool rebuildStage(Engine& engine);

}  // namespace morvanta
