/*
 * Writes a starter project for a new game into an empty or absent folder. writeTemplate first
 * checks the folder with refuseUnlessEmpty, then makes the six source subfolders. It then writes a
 * generated title picture and four texts held here as constants: the project description, the
 * first scenario, the messages and a git ignore list. The texts depend on one another: the
 * scenario opens the three link files the description sets up, and its ShowMessage numbers match
 * the @N entries of the messages.
 */
#include "tools/mvtgame/project_template.h"

#include <string_view>
#include <system_error>
#include <vector>

#include "common/file.h"
#include "tools/mvtgame/template_picture.h"

namespace morvanta::mvtgame {
namespace {

namespace fs = std::filesystem;

// The game.toml text; its sources and link folders name the subfolders that writeTemplate makes.
constexpr std::string_view kDescription =
    R"(# What `mvtgame build` makes of this folder: the game's title, where it reads its data,
# its sources, and the folder that fills each link file. Paths are relative to this file.

[game]
title = "My first game"          # the window's caption (CP932 when built, so Japanese is fine)
volume = "MYGAME"                # the disc's label, checked only when data lies on a disc

[data]                           # where the game reads each kind: "installed" or "disc"
scenario = "installed"
graphics = "installed"
sound = "installed"
music = "installed"

[sources]
scenarios = "scenario"           # each NAME.mvs becomes Data/NAME.msd; play starts at Setup
messages = "text/messages.txt"   # becomes Data/msg.dat
movies = "movies"                # movies (.mpg, .avi, ...) are copied into Data/

[link.graphics]                  # Data/graphics.lnk: the scenario asks for "title", not
holds = "pictures"               # "title.png"; a PNG becomes SG (keeping its alpha), a BMP
folder = "art"                   # goes in as it is; aplanes = ["NAME"] makes A-planes

[link.sound]                     # Data/sound.lnk: voices and effects, asked for with their
holds = "sounds"                 # extension ("hello.wav")
folder = "sound"

[link.bgm]                       # Data/bgm.lnk: music (MIDI, Ogg Vorbis, ...)
holds = "sounds"
folder = "music"
)";

// Setup.mvs: left, right and done are jump targets, and each ShowMessage N shows the message that
// kMessages starts with @N.
constexpr std::string_view kScenario =
    R"(# The game starts here: the engine runs Data/Setup.msd first. `mvtasm reference` lists
# every command.

        OpenGraphicLink "graphics.lnk"
        OpenSoundLink "sound.lnk"
        OpenMusicLink "bgm.lnk"
        ShowMainWindow

        # The title picture fades in (kind 0) over 800 ms, under a message window.
        ShowBackground "title", 0, 800
        CreateMessageWindow 40, 330, 560, 120, 64
        SetTextArea 16, 14, 528, 92
        SetMessageFont 0, 20, 0, 0, 1, 6
        ShowMessage 0

        # A question stays on screen while the player picks an answer.
        ShowMessage 1
        AddChoice "Left", left
        AddChoice "Right", right
        ShowChoices
left:   ShowMessage 2
        Jump done
right:  ShowMessage 3
done:   ShowMessage 4
        FadeOut 3, 1000
        Quit
)";

// Five messages, @0 to @4, one for each ShowMessage in kScenario.
constexpr std::string_view kMessages =
    R"(# The game's messages, compiled into Data/msg.dat. A line @N starts message N. \n breaks
# the line, \k waits for a click and clears the window, \sN; inserts string variable N,
# \vNAME; starts the voice NAME from sound.lnk.
@0
My first game\n
Click to begin.\k
@1
A path splits in two. Which way?\n
@2
To the left, the woods are quiet.\k
@3
To the right, a river sings.\k
@4
The end. Thank you for playing!\k
)";

// Keeps a top-level build/ folder out of git.
constexpr std::string_view kIgnore = "/build/\n";

// Writes the text's bytes exactly as they are, with no terminator added.
bool writeText(const fs::path& file, std::string_view text) {
  return replaceWholeFile(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::optional<std::string> refuseUnlessEmpty(const fs::path& folder) {
  std::error_code ec;
  // A missing folder passes here; create_directories makes it afterwards.
  if (!fs::exists(folder, ec)) return std::nullopt;
  if (!fs::is_directory(folder, ec)) return folder.string() + " exists and is not a folder";
  // An error while checking for emptiness also refuses, so a folder that cannot be listed is never
  // written into.
  if (!fs::is_empty(folder, ec) || ec) {
    return folder.string() + " is not empty; a new project goes into a new or empty folder";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> writeTemplate(const fs::path& folder) {
  if (std::optional<std::string> problem = refuseUnlessEmpty(folder)) return problem;
  std::error_code ec;
  for (const char* sub : {"scenario", "text", "art", "sound", "music", "movies"}) {
    fs::create_directories(folder / sub, ec);
    if (ec) return "cannot make " + (folder / sub).string() + ": " + ec.message();
  }
  // The picture is made before any file is written; when it fails, nothing is written, although
  // the subfolders already exist.
  const std::optional<std::vector<std::uint8_t>> title = titlePicturePng();
  // The && chain stops at the first failed write, so files written before it stay on disk, and the
  // message does not say which file failed.
  const bool written = title && replaceWholeFile(folder / "art" / "title.png", *title) &&
                       writeText(folder / "game.toml", kDescription) &&
                       writeText(folder / "scenario" / "Setup.mvs", kScenario) &&
                       writeText(folder / "text" / "messages.txt", kMessages) &&
                       writeText(folder / ".gitignore", kIgnore);
  if (!written) return "cannot write the project's files into " + folder.string();
  return std::nullopt;
}

}  // namespace morvanta::mvtgame
