/*
 * Builds a 256-entry table of scenario command descriptions at compile time and answers lookups
 * into it by number and by name. The assigned entries are listed sparsely, each carrying its own
 * number. buildTable fills every other number with a blank entry, so each number from 0 to 255 has
 * an entry. Name lookup scans the whole table and takes the lowest match. That is how a number
 * reusing an earlier name is told apart from the first holder of that name.
 */
#include "formats/command_catalogue.h"

#include <array>

namespace morvanta {
namespace {

// Each entry gives number, name, operand letters, operand names and a one-sentence description. A
// sixth field appears only on commands that leave the interpreter waiting, and the other entries
// keep its empty default. The operand names follow the letters one for one: 26 has the ten letters
// VVVVVSVVVV and ten names. Nothing in this file reads the descriptions; they are only handed out
// through commandInfo. The number field, not the place in this list, decides where an entry lands,
// so the list can skip numbers: 0, 94 to 127 and 129 to 255 have no entry here.
constexpr CommandInfo kAssigned[] = {
    {1, "OpenGraphicLink", "S", "file",
     "Opens the graphics link file FILE in the data folder; pictures, patterns, message frames and "
     "the icon are then taken from it by name."},
    {2, "OpenMusicLink", "S", "file",
     "Opens the music link file FILE in the data folder, from which PlayMusic takes its pieces by "
     "name."},
    {3, "OpenSoundLink", "S", "file",
     "Opens the sound link file FILE in the data folder, from which voices and effects are taken "
     "by name."},
    {4, "SetTitle", "S", "text",
     "Sets the game's title (at most 60 bytes), shown in the captions of the main window, the menu "
     "window and the dialogs."},
    {5, "SetSaveSlotCount", "V", "count",
     "Sets how many save slots the save and load dialogs list."},
    {6, "SetPersistentRange", "VV", "firstInt, firstStr",
     "Makes integer variables FIRSTINT to 1000 and string variables FIRSTSTR to 20 persistent (a "
     "value below 1 makes none so), writes the read-message flags and reads the persistent "
     "variables back from the system save, warning in a box when that fails."},
    {7, "SetTitleScenario", "S", "file",
     "Names the scenario file (at most 255 bytes) that ReturnToTitle and the menu's return to the "
     "title start."},
    {8, "SetWindowIcon", "S", "name",
     "Gives the main window the first image of the icon file stored as NAME in the graphics link "
     "file; a missing entry shows error 11 and the run goes on."},
    {9, "SetInfoText", "S", "text",
     "Sets the second line (at most 60 bytes) of the version information dialog."},
    {10, "SetVar", "RV", "var, value",
     "Sets integer variable VAR to VALUE, writing it to the system save at once when it is "
     "persistent."},
    {11, "AddVar", "RV", "var, value",
     "Adds VALUE to integer variable VAR, wrapping in 32 bits; a persistent variable is written to "
     "the system save at once."},
    {12, "SubVar", "RV", "var, value",
     "Subtracts VALUE from integer variable VAR, wrapping in 32 bits; a persistent variable is "
     "written to the system save at once."},
    {13, "MulVar", "RV", "var, value",
     "Multiplies integer variable VAR by VALUE, wrapping in 32 bits; a persistent variable is "
     "written to the system save at once."},
    {14, "DivVar", "RV", "var, value",
     "Divides integer variable VAR by VALUE, truncating toward zero; a VALUE of 0 leaves VAR as it "
     "is."},
    {15, "ModVar", "RV", "var, value",
     "Sets integer variable VAR to the remainder of VAR divided by VALUE (its sign that of VAR); a "
     "VALUE of 0 leaves VAR as it is."},
    {16, "JumpIf", "VBVA", "a, op, b, target",
     "Jumps to TARGET when A OP B holds (OP 0 ==, 1 >, 2 <, 3 >=, 4 <=, 5 !=); an OP above 5 never "
     "jumps."},
    {17, "JumpIfText", "SBSA", "a, op, b, target",
     "Jumps to TARGET when texts A and B are equal (OP 0) or differ (any other OP)."},
    {18, "Jump", "A", "target", "Goes on at TARGET."},
    {19, "LoadScenario", "S", "file",
     "Replaces the running scenario by FILE from the scenario folder and runs it from its "
     "beginning."},
    {20, "ShowBackground", "SVV", "name, kind, duration",
     "Hides the message window and brings picture NAME (or a black screen for \"b\", a white one "
     "for \"w\") onto the screen by transition KIND over DURATION ms as the new background, "
     "clearing the characters; in overlay mode the recorded background and characters stay as they "
     "are.",
     "Effect, until the transition ends or the player skips it"},
    {21, "ShowPicture", "SVVVVVV", "name, x, y, width, height, kind, duration",
     "Hides the message window and brings picture NAME into the screen rectangle X, Y, WIDTH, "
     "HEIGHT (0 for the picture's own size) by transition KIND over DURATION ms, through its alpha "
     "plane when it has one; the recorded background stays as it is.",
     "Effect, until the transition ends or the player skips it"},
    {22, "ShowCharacter", "SBVV", "name, position, kind, duration",
     "Hides the message window and puts character picture NAME at POSITION (0 left, 1 right, 2 "
     "centre, which replaces all three) over the background and the other recorded characters by "
     "transition KIND over DURATION ms.",
     "Effect, until the transition ends or the player skips it"},
    {23, "ShowCharacterPair", "SSVV", "left, right, kind, duration",
     "Hides the message window and puts character pictures LEFT and RIGHT at the left and right "
     "positions at once, clearing the centre, by transition KIND over DURATION ms.",
     "Effect, until the transition ends or the player skips it"},
    {24, "ClearCharacter", "BVV", "position, kind, duration",
     "Hides the message window and takes away the character at the left (0) or right (1) half, or "
     "every character for any other POSITION, by transition KIND over DURATION ms back to the "
     "background.",
     "Effect, until the transition ends or the player skips it"},
    {25, "LoadSlot", "VSVV", "slot, name, kind, level",
     "Draws picture NAME (or black \"b\", white \"w\") at once into picture slot SLOT (1 to 10, "
     "made at the screen's size when missing) by effect KIND at LEVEL percent (11 brightness, 12 "
     "blend, 14 negative, any other a plain copy)."},
    {26, "LoadSlotPart", "VVVVVSVVVV", "slot, x, y, width, height, name, sx, sy, kind, level",
     "Draws the part of picture NAME (or black \"b\", white \"w\") at SX, SY at once into the "
     "rectangle X, Y, WIDTH, HEIGHT of picture slot SLOT by effect KIND at LEVEL percent."},
    {27, "DrawCharacterInSlot", "VSBVV", "slot, name, position, mode, level",
     "Draws character picture NAME into picture slot SLOT where POSITION (0 left, 1 right, 2 "
     "centre) places it, through its alpha plane, or blended at LEVEL percent when MODE is 12, and "
     "records it as that position's character."},
    {28, "CopySlot", "VVVVVVVVVV", "dst, x, y, width, height, src, sx, sy, kind, duration",
     "Copies the rectangle at SX, SY of picture slot SRC (0 the screen) to X, Y, WIDTH, HEIGHT of "
     "slot DST at once by effect KIND with DURATION as its level, or, when DST is 0, onto the "
     "screen by transition KIND over DURATION ms (a whole-screen copy outside overlay mode becomes "
     "the background, without characters).",
     "Effect when DST is 0, until the transition ends or the player skips it"},
    {29, "SetSlotSize", "VVV", "slot, width, height",
     "Makes picture slot SLOT (2 to 10) WIDTH by HEIGHT pixels, or frees it when both are 0."},
    {30, "PlayMusic", "SV", "name, mode",
     "Starts music NAME from the music link file (a name ending in \"mid\" as MIDI, any other as a "
     "wave or compressed audio), looping when MODE is 0 and once for any other MODE; the piece "
     "already playing under that name goes on, and nothing starts while the BGM switch is off."},
    {31, "FadeOut", "VV", "mode, duration",
     "MODE 0 stops the music at once; 1 fades it out over DURATION ms; 3 and 5 fade it out while "
     "the screen fades to black (3) or white (5), which becomes the background; other modes do "
     "nothing.",
     "Fade for modes 1, 3 and 5, until DURATION ms have passed"},
    {32, "StartVoice", "SV", "name, skippable",
     "Stops the voice and plays voice NAME from the sound link file, unless Ctrl is held or the "
     "voice switch is off; SKIPPABLE 1 lets the player's click end the wait.",
     "VoiceWait when the voice starts, until it ends (or the player's click when SKIPPABLE is 1)"},
    {33, "CancelVoice", "", "", "Stops the voice that is playing."},
    {34, "PlaySound", "SVV", "name, number, mode",
     "Plays effect NAME from the sound link file under effect NUMBER, once when MODE is 1 and "
     "looping for any other MODE."},
    {35, "StopSound", "V", "number", "Stops the effect playing under effect NUMBER."},
    {36, "StartMovie", "SVVVVV", "file, left, top, width, height, skippable",
     "Plays movie FILE (a file of its own beside the graphics link file) in the window rectangle "
     "LEFT, TOP, WIDTH, HEIGHT; SKIPPABLE 1 lets the player's click end it.",
     "MovieWait, until the movie ends (or the player's click when SKIPPABLE is 1)"},
    {37, "CancelMovie", "", "", "Closes the movie that is playing."},
    {38, "CreateMessageWindow", "VVVVV", "x, y, width, height, backdrop",
     "Replaces the message window by a hidden one WIDTH by HEIGHT at X, Y whose backdrop is the "
     "screen darkened by BACKDROP when positive, lightened by -BACKDROP when negative, or "
     "unchanged when 0."},
    {39, "CreateFramedMessageWindow", "VVS", "x, y, frame",
     "Replaces the message window by a hidden one at X, Y whose size and backdrop are those of "
     "picture FRAME from the graphics link file."},
    {40, "SetTextArea", "VVVV", "x, y, width, height",
     "Sets the rectangle inside the message window that text is typed into, and puts the cursor at "
     "its start."},
    {41, "SetMessageFont", "VVVVVV", "face, height, bold, shadow, charSpacing, lineSpacing",
     "Sets the message font: a Gothic face when FACE is 0 and a Mincho face otherwise, HEIGHT "
     "pixels high, bold when BOLD is 1, shadowed when SHADOW is 1, with CHARSPACING pixels between "
     "characters and LINESPACING between lines."},
    {42, "SetTextColour", "VVVV", "which, red, green, blue",
     "Sets colour slot WHICH (0 text, 1 highlighted choice, 2 choice, 10 text shadow, 11 "
     "highlighted choice's shadow, 12 choice's shadow) to RED, GREEN, BLUE; other slots are "
     "ignored."},
    {43, "SetShadowOffset", "VV", "dx, dy",
     "Sets how far the text's shadow lies from the text, in pixels."},
    {44, "ShowChoices", "", "",
     "Shows the message window if it is hidden and lays out the choices added since the last "
     "selection in its text area; the chosen one jumps to its target.",
     "Selection, until the player picks a choice"},
    {45, "AddChoice", "SA", "text, target",
     "Adds TEXT to the choices the next ShowChoices offers, jumping to TARGET when it is picked."},
    {46, "SetScreenSize", "VV", "width, height",
     "Sets the game's screen size in pixels, the size backgrounds are shown at."},
    {47, "ShowMainWindow", "", "", "Places and shows the main window at the screen size."},
    {48, "SetMenuItemState", "VV", "row, mode",
     "Shows (MODE 0), removes (1) or shows greyed (2) menu row ROW."},
    {49, "SetMenuSwitch", "VV", "row, on",
     "Turns the BGM, voice or effect switch of menu row ROW (9, 10 or 27) on (ON 1) or off (0), as "
     "the player's choice of the row would."},
    {50, "SelectMenuOption", "V", "row",
     "Picks radio row ROW as a click on it would, when the main loop next gets to it."},
    {51, "GetMenuSwitch", "V", "row",
     "Sets integer variable 0 to 1 when switch row ROW is checked, else 0."},
    {52, "GetMenuOption", "V", "row",
     "Sets integer variable 0 to 1 when radio row ROW is the chosen one of its group, else 0."},
    {53, "SaveDialog", "", "",
     "Opens the save dialog, then sets integer variable 0 to 0; a game saved here resumes after "
     "this command with 1 in it."},
    {54, "LoadDialog", "", "",
     "Opens the load dialog; a game loaded resumes at its saved place, its picture cross-faded in, "
     "and the remembered menu settings stay as they are.",
     "Effect after a load, until the 500 ms cross-fade ends"},
    {55, "InputName", "RV", "strVar, maxLength",
     "Asks for a name of at most MAXLENGTH bytes in the name-input dialog and puts it in string "
     "variable STRVAR, writing it to the system save when that variable is persistent."},
    {56, "InputFullName", "RRVV", "strVar1, strVar2, maxLength1, maxLength2",
     "Asks for a family and a given name (at most MAXLENGTH1 and MAXLENGTH2 bytes) in the "
     "name-input dialog and puts them in string variables STRVAR1 and STRVAR2, writing the "
     "persistent ones to the system save."},
    {57, "Quit", "", "", "Asks the main window to close, as its close button does."},
    {58, "ReturnToTitle", "", "",
     "Ends the game and starts the title scenario afresh, every variable cleared and the "
     "persistent ones read back.",
     "Restart, until the title scenario is loaded"},
    {59, "FillVars", "VVV", "first, last, value",
     "Sets integer variables FIRST to LAST (kept within 0 to 1000) to VALUE, writing the "
     "persistent ones to the system save."},
    {60, "Random", "V", "max", "Sets integer variable 0 to a random number from 0 to MAX."},
    {61, "GetTime", "", "", "Sets integer variable 0 to the clock's milliseconds."},
    {62, "MouseInRect", "VVVV", "x, y, width, height",
     "Sets integer variable 0 to 1 when the mouse is inside the rectangle of the main window's "
     "client area, else 0."},
    {63, "GetKey", "V", "key",
     "Sets integer variable 0 to the state of virtual key KEY (1 and 2 the left and right mouse "
     "buttons): 0 up, 1 pressed and not yet asked about, 2 held."},
    {64, "SetText", "RS", "strVar, text",
     "Sets string variable STRVAR to TEXT, writing it to the system save when it is persistent."},
    {65, "AppendText", "RS", "strVar, text",
     "Appends TEXT to string variable STRVAR, unless the result would be longer than 255 bytes, in "
     "which case it stays as it was."},
    {66, "LoadTransitionPattern", "SVVVV", "name, px, py, tileWidth, tileHeight",
     "Loads the A-plane (or bitmap) NAME from the graphics link file as the pattern that "
     "transition kind 10 blends through, tiled from PX, PY in tiles of TILEWIDTH by TILEHEIGHT."},
    {67, "SetPatternTransition", "V", "on",
     "Makes transition kind 10 blend through the pattern when ON is 1, and a plain copy "
     "otherwise."},
    {68, "SetDisplayMode", "V", "fullScreen",
     "Switches to full screen (non-zero) or to a window (0), as the menu's rows do, when the main "
     "loop next gets to it."},
    {69, "TextToNumber", "S", "text",
     "Sets integer variable 0 to the decimal number TEXT starts with (blanks and a sign allowed; 0 "
     "when there is none)."},
    {70, "FormatNumber", "VVV", "value, width, spacePad",
     "Writes VALUE in decimal into string variable 0, right-aligned to WIDTH characters and padded "
     "with spaces when SPACEPAD is non-zero or zeros when it is 0 (a negative WIDTH aligns left)."},
    {71, "FillTexts", "VVS", "first, last, text",
     "Sets string variables FIRST to LAST (kept within 0 to 20) to TEXT, writing the persistent "
     "ones to the system save."},
    {72, "GetVarAt", "V", "index", "Sets integer variable 0 to integer variable INDEX."},
    {73, "GetTextAt", "V", "index", "Sets string variable 0 to string variable INDEX."},
    {74, "JumpUnless", "VBVA", "a, op, b, target",
     "Jumps to TARGET when A OP B does not hold (OP as for JumpIf); an OP above 5 never jumps."},
    {75, "JumpUnlessText", "SBSA", "a, op, b, target",
     "Jumps to TARGET unless texts A and B are equal (OP 0) or differ (any other OP)."},
    {76, "GetMusicPosition", "", "",
     "Sets integer variable 0 to how far the music has played in milliseconds (0 for MIDI), or -1 "
     "when none plays."},
    {77, "GetVoicePosition", "", "",
     "Sets integer variable 0 to how far the voice has played in milliseconds, or -1 when none "
     "plays."},
    {78, "GetSoundPosition", "V", "number",
     "Sets integer variable 0 to how far effect NUMBER has played in milliseconds, or -1 when it "
     "does not play."},
    {79, "SetMenuItemText", "VS", "row, text", "Sets the caption of menu row ROW to TEXT."},
    {80, "SetMakerPage", "S", "address",
     "Sets the web address (at most 255 bytes) that the menu's maker's page row opens."},
    {81, "SetMessageWindowShown", "V", "show",
     "Shows the message window (non-zero) or hides it (0); a window put aside stays aside."},
    {82, "SetMessageWindowAside", "V", "restore",
     "Puts the message window aside, off the screen with its text kept (0), or brings it back "
     "(non-zero)."},
    {83, "ShowBackgroundPicture", "SVV", "name, kind, duration",
     "Like ShowBackground, except that \"b\" and \"w\" are picture names like any other.",
     "Effect, until the transition ends or the player skips it"},
    {84, "Nop", "", "", "Does nothing."},
    {85, "Nop", "", "", "Does nothing."},
    {86, "DrawPictureInSlot", "VVVVVSVVVV", "slot, x, y, width, height, name, sx, sy, kind, level",
     "Draws picture NAME from SX, SY through its alpha plane over a copy of picture slot SLOT at "
     "X, Y, then puts the rectangle X, Y, WIDTH, HEIGHT of that into the slot by effect KIND at "
     "LEVEL percent."},
    {87, "SetOverlayMode", "V", "on",
     "While ON is non-zero, backgrounds and fades are drawn over the stage without replacing the "
     "recorded background and characters."},
    {88, "RememberMenuSettings", "V", "groups",
     "Remembers the state of the menu settings that the bits of GROUPS choose (1 BGM, 2 voice, 4 "
     "effects, 8 message speed, 16 skip mode, 32 image effects)."},
    {89, "RestoreMenuSettings", "", "", "Puts the remembered menu settings back and forgets them."},
    {90, "ClearKeys", "", "", "Forgets every recorded key and mouse-button state."},
    {91, "Nop", "", "", "Does nothing."},
    {92, "Jump", "A", "target", "Goes on at TARGET, as 18 does."},
    {93, "Nop", "", "", "Does nothing."},
    {128, "ShowMessage", "N", "message",
     "Types message MESSAGE of msg.dat into the message window, showing it or bringing it back, "
     "and acts on the message's escapes; error 18 when there is no message window.",
     "MessageTyping and the message waits, until the whole message has been typed and its waits "
     "passed"},
};

// Starts from every number unassigned and then writes each listed entry over its own slot, so the
// result is indexed directly by command number. Because kTable is constexpr, this runs during
// compilation. No table is built at start-up, and no lookup can see a half-filled table.
constexpr std::array<CommandInfo, kCommandCount> buildTable() {
  // Value-initialising the array gives every entry number 0 and empty views before the loop below
  // numbers them.
  std::array<CommandInfo, kCommandCount> table{};
  // The number is set even for unassigned slots, so commandInfo(n).number equals n for each n from
  // 0 to 255. Name and operands stay empty, and the empty name is what marks the slot as
  // unassigned to commandByName and isSharedName.
  for (int n = 0; n < kCommandCount; ++n) table[n] = {static_cast<std::uint16_t>(n), {}, {}};
  // Entries are placed by their number field, so two entries with one number would leave only the
  // later one. Names may repeat, though: the four Nop entries at 84, 85, 91 and 93 each keep their
  // own slot.
  for (const CommandInfo& info : kAssigned) table[info.number] = info;
  return table;
}

// Built once at compile time and never changed, so the references commandInfo returns stay valid
// for the whole run.
constexpr auto kTable = buildTable();

}  // namespace

// Uses at() rather than indexing, so a number outside 0 to 255 throws std::out_of_range instead of
// reading past the table. A negative n becomes a huge size_t through the cast and throws as well.
// For example, commandInfo(300) throws, while commandInfo(100) returns an entry with number 100
// and an empty name.
const CommandInfo& commandInfo(int n) {
  return kTable.at(static_cast<std::size_t>(n));
}

// Matching is an exact, case-sensitive comparison of the bytes, so "jump" finds nothing while
// "Jump" gives 18. The scan runs in ascending number order and returns at the first hit, so "Nop"
// gives 84 and never 85, 91 or 93, and "Jump" never gives 92.
std::optional<std::uint16_t> commandByName(std::string_view name) {
  // Every unassigned slot has an empty name. Without this check, an empty name would match slot 0
  // and come back as command 0 instead of nullopt.
  if (name.empty()) return std::nullopt;
  for (const CommandInfo& info : kTable) {
    // Returns the entry's number field rather than its position in the loop. The two are the same
    // because buildTable put each entry at its own number.
    if (info.name == name) return info.number;
  }
  // Reached for any name no command carries, such as "Wait" or a name with different letter case.
  return std::nullopt;
}

// Looks the entry's own name up again and compares the lowest number holding it with n. For 92,
// the lookup of "Jump" gives 18, which differs, so the answer is true. For 18, it gives 18 and the
// answer is false. For 85, "Nop" gives 84, so 85, 91 and 93 count as shared but 84 does not. The
// optional compares unequal to n when it is empty or holds another number.
bool isSharedName(int n) {
  const CommandInfo& info = commandInfo(n);
  // The empty-name test comes first because commandByName returns nullopt for an empty name. That
  // nullopt would compare unequal to n and make every unassigned number look shared. With the
  // test, isSharedName(0) and isSharedName(200) are false. As with commandInfo, a number outside 0
  // to 255 throws std::out_of_range.
  return !info.name.empty() && commandByName(info.name) != info.number;
}

}  // namespace morvanta
