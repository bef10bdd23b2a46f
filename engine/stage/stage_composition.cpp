/*
 * Builds the stage picture: the background is copied into the compose surface, then each recorded
 * character picture is drawn over it at its place. recordCharacter keeps the names the stage is
 * made from, and rebuildStage replays them, loading each picture through the linked resources into
 * the display's one picture surface.
 */
#include "engine/stage/stage_composition.h"

#include <string>

#include "engine/data/linked_resources.h"
#include "engine/state/engine.h"
#include "media/graphics/blit_copy.h"
#include "media/graphics/blits.h"

namespace morvanta {
namespace {

// The transparent key for pictures without an alpha plane, and the fill colour for the background
// named b.
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

// Loads a character picture and composes it at its position.
bool composeCharacter(Engine& engine, const std::string& name, int position, const Surface& below) {
  ScreenStage& display = *engine.display;
  // display.picture is shared, so each load replaces the picture composed before it.
  if (!loadLinkedImage(engine, display.picture, name)) return false;
  const Point at = characterPlace(engine.screenSize, display.picture, position);
  composePicture(display.blit, display.compose, below, display.picture, at.x, at.y);
  return true;
}

}  // namespace

Point characterPlace(Size screen, const Surface& picture, int position) {
  const int w = picture.width();
  // Each side gets half the screen, with the picture centred in it: on a 640-wide screen a
  // 200-wide picture stands at x 60 on the left, 380 on the right, and 220 in the centre or for
  // any other position; y puts its bottom on the screen's bottom edge.
  const int half = screen.width / 2;
  const int y = screen.height - picture.height();
  switch (position) {
    case kLeft:
      return {(half - w) / 2, y};
    case kRight:
      return {half + (half - w) / 2, y};
    default:
      return {(screen.width - w) / 2, y};
  }
}

void composePicture(BlitContext& context, Surface& dst, const Surface& src, const Surface& picture,
                    int x, int y, int pictureX, int pictureY) {
  BlitParams p =
      overlayParams(dst, x, y, picture.width(), picture.height(), src, picture, pictureX, pictureY);
  // An alpha plane blends the picture; without one, pure black pixels are left out.
  if (picture.alpha()) {
    setCompositeThroughPlane(p, *picture.alpha());
  } else {
    setCompositeKey(p, kBlack);
  }
  compositeBlit(context, p);
}

void composeFromBackground(Engine& engine) {
  ScreenStage& display = *engine.display;
  const Size size = engine.screenSize;
  display.compose.create(size.width, size.height);
  blockCopy(display.compose, 0, 0, size.width, size.height, display.background, 0, 0);
}

void recordCharacter(Engine& engine, const std::string& name, int position) {
  StageRecord& stage = engine.stage;
  // A side character replaces only its own side and removes the centre one; a centre character
  // clears both sides; any other position records nothing.
  if (position == kLeft) {
    stage.leftName = name;
    stage.centreName.clear();
  } else if (position == kRight) {
    stage.rightName = name;
    stage.centreName.clear();
  } else if (position == kCentre) {
    stage.clearCharacters();
    stage.centreName = name;
  }
}

bool composeRecordedCharacters(Engine& engine, const Surface& below) {
  const StageRecord& stage = engine.stage;
  // A centre character excludes the sides, so they are not composed then.
  if (!stage.centreName.empty()) return composeCharacter(engine, stage.centreName, kCentre, below);
  if (!stage.leftName.empty() && !composeCharacter(engine, stage.leftName, kLeft, below)) {
    return false;
  }
  if (!stage.rightName.empty() && !composeCharacter(engine, stage.rightName, kRight, below)) {
    return false;
  }
  return true;
}

bool rebuildStage(Engine& engine) {
  ScreenStage& display = *engine.display;
  const Size size = engine.screenSize;
  const std::string& name = engine.stage.backgroundName;
  // The names b and w make a plain black or white background at screen size; an empty name keeps
  // the background already loaded.
  if (name == "b" || name == "w") {
    display.background.create(size.width, size.height);
    display.background.fill(name == "w" ? kWhite : 0);
  } else if (!name.empty()) {
    loadLinkedImage(engine, display.background, name);
  }
  composeFromBackground(engine);
  // The characters go over the background, which holds the same pixels as the compose surface
  // after the copy.
  return composeRecordedCharacters(engine, display.background);
}

}  // namespace morvanta
