// The picture on screen: background, characters, picture slots, transitions and fades.

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/data/linked_resources.h"
#include "engine/messages/message_steps.h"
#include "engine/script/command_table.h"
#include "engine/sound/audio_policy.h"
#include "engine/stage/stage_composition.h"
#include "engine/state/engine.h"
#include "formats/link_file.h"
#include "media/graphics/blit_copy.h"
#include "media/graphics/blits.h"
#include "media/graphics/transition.h"

namespace morvanta {
namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr int kSlotCount = 10;

// The display stage is dereferenced without a check, so every routine here needs engine.display to
// be set.
ScreenStage& display(CommandCall& call) {
  return *call.engine.display;
}

// Kinds and durations take effect the moment they are read, before anything can fail.
void readKind(CommandCall& call) {
  display(call).transition.kind = std::uint8_t(call.in.value());
}
void readDuration(CommandCall& call) {
  display(call).transition.duration = std::uint32_t(call.in.value());
}

// True only for a one-character name "b" or "w" in either case; white is set to whether it is "w".
bool isBlackOrWhite(const std::string& name, bool& white) {
  if (name.size() != 1) return false;
  const char c = char(std::tolower(static_cast<unsigned char>(name[0])));
  white = c == 'w';
  return c == 'b' || c == 'w';
}

void fillScreenSized(Engine& engine, Surface& target, bool white) {
  target.create(engine.screenSize.width, engine.screenSize.height);
  target.fill(white ? kWhite : 0);
}

// The transition is stamped with the current clock time, then the engine enters the Effect run
// state, passing the state it leaves.
void startTransition(Engine& engine, const Surface& picture, int x, int y, int width, int height,
                     int pictureX, int pictureY, int level) {
  prepareTransition(*engine.display, picture, x, y, width, height, pictureX, pictureY, level,
                    engine.platform.clock().milliseconds());
  setRunState(engine, RunState::Effect, engine.runState);
}

void openGraphicLink(CommandCall& call) {
  openLinkedFile(call.engine, DataKind::Graphics, call.in.text());
}

// An icon file holds a directory of images; the window takes the first one, wrapped in
// an icon file of its own.
std::vector<std::uint8_t> firstIconImage(const std::vector<std::uint8_t>& file) {
  auto u32 = [&](std::size_t at) {
    return std::uint32_t(file[at]) | std::uint32_t(file[at + 1]) << 8 |
           std::uint32_t(file[at + 2]) << 16 | std::uint32_t(file[at + 3]) << 24;
  };
  // 22 bytes cover the 6-byte icon header and the first 16-byte directory entry, whose image size
  // is at byte 14 and offset at byte 18.
  if (file.size() < 22) return {};
  const std::uint32_t size = u32(14);
  const std::uint32_t offset = u32(18);
  // The size test is a subtraction so that offset plus size cannot wrap; an image running past the
  // file gives an empty result.
  if (offset > file.size() || size > file.size() - offset) return {};
  // The header and first entry are kept; patching the count and offset makes them describe the
  // single image appended next.
  std::vector<std::uint8_t> icon(file.begin(), file.begin() + 22);
  icon[4] = 1;  // one image
  icon[5] = 0;
  icon[18] = 22;  // right after the directory
  icon[19] = icon[20] = icon[21] = 0;
  // Example: an entry of size 1000 at offset 54 yields a 1022-byte icon with the image starting at
  // byte 22.
  icon.insert(icon.end(), file.begin() + offset, file.begin() + offset + size);
  return icon;
}

void setWindowIcon(CommandCall& call) {
  Engine& engine = call.engine;
  const std::string name = call.in.text();
  const LinkEntry* entry = findLinked(engine, engine.graphicsLink, name);
  // A name missing from the graphics link file is reported as recoverable, and the icon stays as
  // it was.
  if (!entry) {
    reportRecoverable(engine, ErrorCode::NotInLinkFile, name);
    return;
  }
  // A failed read or an unusable icon keeps the previously stored icon, which is set on the window
  // again.
  if (auto bytes = engine.graphicsLink->read(*entry)) {
    std::vector<std::uint8_t> icon = firstIconImage(*bytes);
    if (!icon.empty()) engine.stage.gameIcon = std::move(icon);
  }
  if (!engine.stage.gameIcon.empty()) engine.platform.mainWindow().setIcon(engine.stage.gameIcon);
}

// Command 20 also accepts "b" and "w" as plain black or white screens; command 83 always loads the
// name as an image.
template <bool BlackAndWhite>
void showBackground(CommandCall& call) {
  Engine& engine = call.engine;
  const std::string name = call.in.text();
  readKind(call);
  readDuration(call);
  hideMessageWindow(engine);
  StageRecord& stage = engine.stage;
  // Overlay mode 0 replaces the background, records its name and forgets the characters; any other
  // mode draws into the picture surface and leaves the stage record alone.
  Surface& target = stage.overlayMode == 0 ? display(call).background : display(call).picture;
  if (stage.overlayMode == 0) {
    stage.backgroundName = name;
    stage.clearCharacters();
  }
  bool white = false;
  if (BlackAndWhite && isBlackOrWhite(name, white)) {
    fillScreenSized(engine, target, white);
  } else if (!loadLinkedImage(engine, target, name)) {
    return;
  }
  startTransition(engine, target, 0, 0, 0, 0, 0, 0, 0);
}

void showPicture(CommandCall& call) {
  Engine& engine = call.engine;
  const std::string name = call.in.text();
  const int x = call.in.value(), y = call.in.value();
  const int width = call.in.value(), height = call.in.value();
  readKind(call);
  readDuration(call);
  hideMessageWindow(engine);
  ScreenStage& d = display(call);
  if (!loadLinkedImage(engine, d.picture, name)) return;
  const Surface* picture = &d.picture;
  // A picture with an alpha plane is first blended over the screen at x,y into the compose
  // surface, and that blend is what the transition shows.
  if (d.picture.alpha()) {
    d.compose.create(width, height);
    BlitParams p =
        copyParams(d.compose, 0, 0, d.picture.width(), d.picture.height(), d.screen, x, y);
    p.overlay = &d.picture;
    setCompositeThroughPlane(p, *d.picture.alpha());
    compositeBlit(d.blit, p);
    picture = &d.compose;
  }
  startTransition(engine, *picture, x, y, width, height, 0, 0, 0);
}

void showCharacter(CommandCall& call) {
  Engine& engine = call.engine;
  const std::string name = call.in.text();
  const int position = call.in.byte();
  readKind(call);
  readDuration(call);
  hideMessageWindow(engine);
  ScreenStage& d = display(call);
  // The compose surface starts from the background, the new character is recorded and the recorded
  // characters are drawn; a failure there starts no transition.
  composeFromBackground(engine);
  recordCharacter(engine, name, position);
  if (!composeRecordedCharacters(engine, d.compose)) return;
  startTransition(engine, d.compose, 0, 0, 0, 0, 0, 0, 0);
}

void showCharacterPair(CommandCall& call) {
  Engine& engine = call.engine;
  const std::string left = call.in.text();
  const std::string right = call.in.text();
  readKind(call);
  readDuration(call);
  hideMessageWindow(engine);
  ScreenStage& d = display(call);
  composeFromBackground(engine);
  // A pair replaces any centre character: the left image goes over the background and the right
  // over that, and each name is recorded only once its image loads.
  engine.stage.centreName.clear();
  if (!loadLinkedImage(engine, d.picture, left)) return;
  engine.stage.leftName = left;
  Point at = characterPlace(engine.screenSize, d.picture, kLeft);
  composePicture(d.blit, d.compose, d.background, d.picture, at.x, at.y);
  if (!loadLinkedImage(engine, d.picture, right)) return;
  engine.stage.rightName = right;
  at = characterPlace(engine.screenSize, d.picture, kRight);
  composePicture(d.blit, d.compose, d.compose, d.picture, at.x, at.y);
  startTransition(engine, d.compose, 0, 0, 0, 0, 0, 0, 0);
}

void clearCharacter(CommandCall& call) {
  Engine& engine = call.engine;
  const int position = call.in.byte();
  readKind(call);
  readDuration(call);
  hideMessageWindow(engine);
  ScreenStage& d = display(call);
  StageRecord& stage = engine.stage;
  const Size size = engine.screenSize;
  int x0 = 0;
  // Left or right rebuilds half the screen from the background: on a 640-wide screen the right
  // half copies background columns 320 to 639, and the transition starts at x 320.
  if (position == kLeft || position == kRight) {
    (position == kLeft ? stage.leftName : stage.rightName).clear();
    d.compose.create(size.width / 2, size.height);
    x0 = position == kRight ? size.width / 2 : 0;
  } else {
    // Any other position clears the whole stage, like the centre.
    stage.clearCharacters();
    d.compose.create(size.width, size.height);
  }
  blockCopy(d.compose, 0, 0, d.compose.width(), d.compose.height(), d.background, x0, 0);
  startTransition(engine, d.compose, x0, 0, 0, 0, 0, 0, 0);
}

// The slot a slot command names, made at the screen's size when missing; null when the
// number is outside 1 to 10.
Surface* slotFor(Engine& engine, int number) {
  if (number < 1 || number > kSlotCount) return nullptr;
  auto& slot = engine.stage.slots[std::size_t(number)];
  // A slot is made at the screen size on first use; an existing slot keeps whatever size it has.
  if (!slot) slot.emplace(engine.screenSize.width, engine.screenSize.height);
  return &*slot;
}

// Steps 1 and 2 of the slot loads: the named picture (or black or white) in the compose
// surface.
bool loadIntoCompose(Engine& engine, const std::string& name) {
  ScreenStage& d = *engine.display;
  bool white = false;
  if (isBlackOrWhite(name, white)) {
    fillScreenSized(engine, d.compose, white);
    return true;
  }
  return loadLinkedImage(engine, d.compose, name);
}

void loadSlot(CommandCall& call) {
  // Slot and level keep only the operand's low byte, so 257 names slot 1.
  const int slot = std::uint8_t(call.in.value());
  const std::string name = call.in.text();
  readKind(call);
  const int level = std::uint8_t(call.in.value());
  Engine& engine = call.engine;
  Surface* target = slotFor(engine, slot);
  if (!target || !loadIntoCompose(engine, name)) return;
  ScreenStage& d = display(call);
  // The effect is applied to the slot at once rather than as a timed transition, covering the
  // whole compose surface from its origin.
  applyEffectNow(d, *target, 0, 0, d.compose.width(), d.compose.height(), d.compose, 0, 0, level);
}

// The operands shared by the two commands that draw part of a picture into a slot.
struct SlotPartOperands {
  // Destination slot and area, then the source picture and the point in it to start from, then the
  // effect level.
  int slot, x, y, width, height;
  std::string name;
  int sx, sy, level;
};

SlotPartOperands readSlotPart(CommandCall& call) {
  SlotPartOperands o;
  o.slot = std::uint8_t(call.in.value());
  o.x = call.in.value();
  o.y = call.in.value();
  o.width = call.in.value();
  o.height = call.in.value();
  o.name = call.in.text();
  o.sx = call.in.value();
  o.sy = call.in.value();
  readKind(call);
  o.level = std::uint8_t(call.in.value());
  return o;
}

void loadSlotPart(CommandCall& call) {
  const SlotPartOperands o = readSlotPart(call);
  Engine& engine = call.engine;
  Surface* target = slotFor(engine, o.slot);
  if (!target || !loadIntoCompose(engine, o.name)) return;
  ScreenStage& d = display(call);
  applyEffectNow(d, *target, o.x, o.y, o.width, o.height, d.compose, o.sx, o.sy, o.level);
}

void drawPictureInSlot(CommandCall& call) {
  const SlotPartOperands o = readSlotPart(call);
  Engine& engine = call.engine;
  Surface* target = slotFor(engine, o.slot);
  ScreenStage& d = display(call);
  if (!target || !loadLinkedImage(engine, d.picture, o.name)) return;
  // The slot is copied into a screen-sized compose surface, the picture is drawn over it at x,y
  // from sx,sy, and that area is written back to the slot through the effect.
  d.compose.create(engine.screenSize.width, engine.screenSize.height);
  blockCopy(d.compose, 0, 0, target->width(), target->height(), *target, 0, 0);
  composePicture(d.blit, d.compose, d.compose, d.picture, o.x, o.y, o.sx, o.sy);
  applyEffectNow(d, *target, o.x, o.y, o.width, o.height, d.compose, o.x, o.y, o.level);
}

void drawCharacterInSlot(CommandCall& call) {
  const int slot = std::uint8_t(call.in.value());
  const std::string name = call.in.text();
  const int position = call.in.byte();
  const int mode = call.in.value();
  const int level = std::uint8_t(call.in.value());
  Engine& engine = call.engine;
  Surface* target = slotFor(engine, slot);
  ScreenStage& d = display(call);
  if (!target || !loadLinkedImage(engine, d.picture, name)) return;
  recordCharacter(engine, name, position);
  const Point at = characterPlace(engine.screenSize, d.picture, position);
  // Modes other than kBlend draw the character straight into the slot; kBlend mixes it at level
  // percent scaled to 128, so level 50 gives 64.
  if (mode != kBlend) {
    composePicture(d.blit, *target, *target, d.picture, at.x, at.y);
    return;
  }
  BlitParams p =
      overlayParams(*target, at.x, at.y, d.picture.width(), d.picture.height(), *target, d.picture);
  // With an alpha plane the blend is modulated by it; without one a plain blend is used.
  p.plane = d.picture.alpha() ? &*d.picture.alpha() : nullptr;
  setBlend(p, level * 128 / 100, p.plane ? kAlphaModulatedBlend : kPlainBlend);
  blendBlit(d.blit, p);
}

void copySlot(CommandCall& call) {
  const int dst = std::uint8_t(call.in.value());
  const int x = call.in.value(), y = call.in.value();
  const int width = call.in.value(), height = call.in.value();
  const int src = std::uint8_t(call.in.value());
  const int sx = call.in.value(), sy = call.in.value();
  readKind(call);
  const int duration = call.in.value();
  display(call).transition.duration = std::uint32_t(duration);
  Engine& engine = call.engine;
  // Slot numbers above 10 end the command after all operands are read; source 0 is the screen, and
  // a missing source slot does nothing.
  if (dst > kSlotCount || src > kSlotCount) return;
  ScreenStage& d = display(call);
  const auto& source = engine.stage.slots[std::size_t(src)];
  if (src != 0 && !source) return;
  const Surface& picture = src == 0 ? d.screen : *source;
  // A slot destination receives the copy at once, and only if the slot exists; destination 0, the
  // screen, runs a timed transition.
  if (dst != 0) {
    auto& target = engine.stage.slots[std::size_t(dst)];
    if (target) applyEffectNow(d, *target, x, y, width, height, picture, sx, sy, duration);
    return;
  }
  hideMessageWindow(engine);
  StageRecord& stage = engine.stage;
  // Copying a whole screen's area in overlay mode 0 also makes it the background, which then has
  // no name and no characters.
  if (stage.overlayMode == 0 && x == 0 && y == 0 && width == d.screen.width() &&
      height == d.screen.height()) {
    blockCopy(d.background, 0, 0, width, height, picture, sx, sy);
    stage.backgroundName.clear();
    stage.clearCharacters();
  }
  startTransition(engine, picture, x, y, width, height, sx, sy, duration);
}

void setSlotSize(CommandCall& call) {
  const int slot = std::uint8_t(call.in.value());
  const int width = call.in.value(), height = call.in.value();
  // Only slots 2 to 10 can be resized; 0 by 0 discards the slot, and slotFor later remakes a
  // missing slot at the screen size.
  if (slot < 2 || slot > kSlotCount) return;
  auto& target = call.engine.stage.slots[std::size_t(slot)];
  if (width == 0 && height == 0) {
    target.reset();
    return;
  }
  if (!target) target.emplace();
  target->create(width, height);
}

void fadeOut(CommandCall& call) {
  Engine& engine = call.engine;
  const std::uint8_t mode = std::uint8_t(call.in.value());
  readDuration(call);
  // Mode 0 stops the background music and returns; modes 1, 3 and 5 fade; any other mode only
  // stores the mode and duration.
  engine.fadeMode = mode;
  if (mode == 0) {
    stopBgm(engine, true);
    return;
  }
  if (mode != 1 && mode != 3 && mode != 5) return;
  // Mode 1 fades without changing the picture; 3 fills the target black and 5 white, cross-fading
  // to it and, in overlay mode 0, naming the background "b" or "w".
  if (mode != 1) {
    hideMessageWindow(engine);
    ScreenStage& d = display(call);
    StageRecord& stage = engine.stage;
    Surface& target = stage.overlayMode == 0 ? d.background : d.picture;
    if (stage.overlayMode == 0) {
      stage.backgroundName.assign(1, mode == 5 ? 'w' : 'b');
      stage.clearCharacters();
    }
    fillScreenSized(engine, target, mode == 5);
    d.transition.kind = kCrossFade;
    prepareTransition(d, target, 0, 0, 0, 0, 0, 0, 0, engine.platform.clock().milliseconds());
  }
  // Every fading mode enters the Fade state and records when it started.
  setRunState(engine, RunState::Fade, engine.runState);
  engine.fadeStart = engine.platform.clock().milliseconds();
}

void loadTransitionPattern(CommandCall& call) {
  const std::string name = call.in.text();
  const int px = call.in.value(), py = call.in.value();
  const int tileWidth = call.in.value(), tileHeight = call.in.value();
  auto plane = loadLinkedAlphaPlane(call.engine, name);
  // When the plane cannot be loaded, the earlier pattern stays in place.
  if (!plane) return;
  TransitionPattern& pattern = display(call).transition.pattern;
  pattern = {std::move(plane), px, py, tileWidth, tileHeight};
}

void setPatternTransition(CommandCall& call) {
  display(call).transition.patternSwitch = call.in.value();
}

void setOverlayMode(CommandCall& call) {
  call.engine.stage.overlayMode = call.in.value();
}

}  // namespace

void bindGraphicsCommands(CommandTable& table) {
  table[1] = &openGraphicLink;
  table[8] = &setWindowIcon;
  table[20] = &showBackground<true>;
  table[83] = &showBackground<false>;
  table[21] = &showPicture;
  table[22] = &showCharacter;
  table[23] = &showCharacterPair;
  table[24] = &clearCharacter;
  table[25] = &loadSlot;
  table[26] = &loadSlotPart;
  table[27] = &drawCharacterInSlot;
  table[28] = &copySlot;
  table[29] = &setSlotSize;
  table[31] = &fadeOut;
  table[66] = &loadTransitionPattern;
  table[67] = &setPatternTransition;
  table[86] = &drawPictureInSlot;
  table[87] = &setOverlayMode;
}

}  // namespace morvanta
