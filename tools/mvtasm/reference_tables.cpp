/*
 * Holds the constant tables that the reference prints beside the command catalogue. Each accessor
 * returns a span over a static array. Values are stored as text, so numbers such as "10" or the
 * bit values print exactly as written. Row order is the printed order, and for the menu rows a
 * row's position is also its number.
 */
#include "tools/mvtasm/reference_tables.h"

namespace morvanta::mvtasm {
namespace {

// Rows print in this order; the value column is written out, not taken from the row's position.
constexpr NamedValue kTransitionKinds[] = {
    {"0", "cross-fade"},
    {"1", "saw-tooth wipe from the left"},
    {"2", "saw-tooth wipe from the right"},
    {"3", "saw-tooth wipe from the top"},
    {"4", "saw-tooth wipe from the bottom"},
    {"5", "blinds from the left"},
    {"6", "blinds from the right"},
    {"7", "blinds from the top"},
    {"8", "blinds from the bottom"},
    {"9", "dissolve"},
    {"10",
     "pattern fade through the pattern of LoadTransitionPattern (a plain copy unless "
     "SetPatternTransition 1)"},
    {"11", "brightness: brightened or darkened by the level (slot effects)"},
    {"12", "blend: over what is there, at the level"},
    {"13", "quake: the screen shakes"},
    {"14", "negative"},
};

// Three positions, 0 to 2, printed as listed.
constexpr NamedValue kPositions[] = {
    {"0", "left: centred in the screen's left half, standing on its bottom edge"},
    {"1", "right: centred in the right half"},
    {"2", "centre: centred on the screen, in place of every other character"},
};

// The slots are not contiguous (0-2 and 10-12), which is why each value is written rather than
// implied by its place.
constexpr NamedValue kColourSlots[] = {
    {"0", "text (white at first)"},
    {"1", "highlighted choice (white at first)"},
    {"2", "choice (white at first)"},
    {"10", "text's shadow (black at first)"},
    {"11", "highlighted choice's shadow (black at first)"},
    {"12", "choice's shadow (black at first)"},
};

// Modes 0 to 2, printed as listed.
constexpr NamedValue kMenuRowModes[] = {
    {"0", "shown"},
    {"1", "removed"},
    {"2", "shown greyed"},
};

// The values are powers of two, so they can be combined as bits. The row numbers refer to
// positions in kMenuRows: rows 9, 10 and 27 there have group 1, rows 13-16 group 2, rows 25-26
// group 4 and rows 31-34 group 5.
constexpr NamedValue kMenuSettingGroups[] = {
    {"1", "BGM switch (row 9)"},      {"2", "voice switch (row 10)"},
    {"4", "effect switch (row 27)"},  {"8", "message speed (rows 13-16)"},
    {"16", "skip mode (rows 25-26)"}, {"32", "image effects (rows 31-34)"},
};

// Entry i names group i, because appendMenuRows indexes this table with a row's group.
constexpr NamedValue kMenuGroupNames[] = {
    {"0", "plain"},
    {"1", "switch"},
    {"2", "radio: message speed"},
    {"3", "radio: display mode"},
    {"4", "radio: skip mode"},
    {"5", "radio: image effects"},
};

// A row's position is its number. An empty caption prints as "(separator)". Rows with false in the
// last field start hidden. Group values stay within 0-5, the range kMenuGroupNames covers.
constexpr ReferenceMenuRow kMenuRows[] = {
    {"ファイル(&F)", 0, true},
    {"メッセージ設定(&M)", 0, true},
    {"サウンド設定(&S)", 0, true},
    {"ディスプレイモード(&D)", 0, true},
    {"ヘルプ(&H)", 0, true},
    {"ロード(&L)...", 0, true},
    {"", 0, true},
    {"タイトルに戻る(&T)", 0, true},
    {"終了(&X)", 0, true},
    {"BGM(&B)", 1, true},
    {"キャラクターボイス(&V)", 1, true},
    {"", 0, true},
    {"ボリュームバランス調整(&A)...", 0, true},
    {"ノーウェイト(&N)", 2, true},
    {"速い(&F)", 2, true},
    {"普通(&M)", 2, true},
    {"遅い(&S)", 2, true},
    {"ウィンドウモード(&W)", 3, true},
    {"フルスクリーンモード(&F)", 3, true},
    {"バージョン情報(&V)...", 0, true},
    {"", 0, false},
    {"メーカー Webページ", 0, false},
    {"morvanta サポートWebページ", 0, false},
    {"メッセージ速度(&M)", 0, true},
    {"スキップモード(&S)", 0, true},
    {"既読のみスキップ(&R)", 4, true},
    {"未読もスキップ(&A)", 4, true},
    {"効果音(&S)", 1, true},
    {"Webページ(&W)", 1, false},
    {"オプション(&O)", 0, true},
    {"画像効果設定(&E)", 0, true},
    {"画像効果なし(&A)", 5, true},
    {"クリック時／メッセージスキップ時スキップ(&M)", 5, true},
    {"クリック時のみスキップ(&S)", 5, true},
    {"スキップしない(&N)", 5, true},
    {"", 0, true},
};

// The first column is the form as written in message source and the second a complete use of it.
// The string-variable range of 0 to 20 matches the one given for `$N` in the source syntax.
constexpr ReferenceEscape kEscapes[] = {
    {"\\n", "\\n", "breaks the line"},
    {"\\k", "\\k", "waits for the player, then clears the whole window"},
    {"\\r", "\\r", "waits for the player, then clears the text area"},
    {"\\i", "\\i", "waits for the player and goes on where it was"},
    {"\\sN;", "\\s10;", "inserts string variable N (0 to 20)"},
    {"\\vNAME;", "\\vaoi_1.wav;", "plays voice NAME from the sound link file"},
};

// Section, key and value text, printed one row each in this order.
constexpr EnvironmentKey kEnvironmentKeys[] = {
    {"Environment", "Title", "the game's title, at most 60 bytes (Empty when missing)"},
    {"Environment", "Volume",
     "the disc's volume label, at most 60 bytes; the disc check "
     "looks for it"},
    {"Environment", "MSD",
     "I: the scenarios and msg.dat are installed in Data/; C: they are "
     "on the disc in SetupData\\Data\\; anything else or missing: error 5"},
    {"Environment", "MVG", "I or C, as MSD, for the graphics link files and the movies"},
    {"Environment", "MVS", "I or C, as MSD, for the sound link files"},
    {"Environment", "MVM", "I or C, as MSD, for the music link files"},
    {"UserSetting", "CDDrive",
     "the disc's drive letter, or Empty for the last CD-ROM drive "
     "there is (read only when a location is C)"},
    {"UserSetting", "BGMVolume", "music volume 0-100, default 50"},
    {"UserSetting", "VoiceVolume", "voice volume 0-100, default 50"},
    {"UserSetting", "SEVolume", "effect volume 0-100, default 50"},
    {"UserSetting", "BGM", "1 music on, 0 off; default 1"},
    {"UserSetting", "Voice", "1 voices on, 0 off; default 1"},
    {"UserSetting", "SE", "1 effects on, 0 off; default 1"},
    {"UserSetting", "MessageSpeed", "0 no wait, 1 fast, 2 normal, 3 slow; default 2"},
    {"UserSetting", "DisplayMode", "0 window, 1 full screen; default 0"},
    {"UserSetting", "MsgSkip",
     "1 Ctrl skips read messages only, any other value unread ones "
     "too; default 1"},
    {"UserSetting", "GEffSkip",
     "0 no transitions, 1 a click or Ctrl skips them, 2 only a "
     "click, 3 nothing; default 1"},
    {"UserSetting", "X", "the window's left edge, written by the engine"},
    {"UserSetting", "Y", "the window's top edge, written by the engine"},
    {"Morvanta", "WrapAtSpaces",
     "1: messages wrap at spaces, a word that does not fit moving whole to the next line (for a "
     "translation into a language written with spaces; Japanese text is laid out as always); "
     "0 or missing: a line breaks before whichever character does not fit, as the games were "
     "made. Only this engine reads [Morvanta]"},
};

// Paths are relative to the game folder; a trailing `/` marks a folder.
constexpr NamedValue kGameFolderFiles[] = {
    {"morvanta.env",
     "the environment file: an INI file in CP932 (or UTF-8 or UTF-16 with a "
     "byte-order mark), its keys below"},
    {"Data/Setup.msd",
     "the scenario the game starts with (`mvtasm asm`); other scenarios lie "
     "beside it, named by LoadScenario and SetTitleScenario"},
    {"Data/msg.dat", "every message, by number (`mvtmsg compile`)"},
    {"Data/*.lnk",
     "link files (`mvtlink create`) of any name, opened by OpenGraphicLink, "
     "OpenSoundLink and OpenMusicLink"},
    {"Data/MOVIE", "each movie a file of its own, named by StartMovie"},
    {"SaveData/", "made by the engine: the system save and the numbered saves"},
};

// Each row names a kind of link-file content and the formats it may take.
constexpr NamedValue kLinkEntryForms[] = {
    {"pictures",
     "SG images (`mvtimg sg`), with an alpha plane when the picture has one, or "
     "Windows bitmaps (BM) of 1, 4, 8, 16, 24 or 32 bits per pixel; a background is "
     "as large as the screen (SetScreenSize)"},
    {"patterns", "A-planes (`mvtimg aplane`) or bitmaps, for LoadTransitionPattern"},
    {"icon", "a Windows icon file, for SetWindowIcon; its first image is used"},
    {"voices and effects",
     "RIFF WAVE in PCM (format tag 1; chunks other than the format and "
     "the data, such as LIST, are skipped), or compressed audio that "
     "FFmpeg decodes (Ogg Vorbis, MP3, ...)"},
    {"music",
     "names ending in mid: standard MIDI files (MThd), played through a SoundFont; "
     "any other name: a wave or compressed audio, as for voices"},
    {"movies", "not in a link file: files FFmpeg decodes (MPEG-1 in the sample game)"},
};

}  // namespace

// The arrays have static storage, so every returned span stays valid for the whole program; each
// span takes its size from its array's type.
std::span<const NamedValue> transitionKinds() {
  return kTransitionKinds;
}
std::span<const NamedValue> characterPositions() {
  return kPositions;
}
std::span<const NamedValue> colourSlots() {
  return kColourSlots;
}
std::span<const NamedValue> menuRowModes() {
  return kMenuRowModes;
}
std::span<const NamedValue> menuSettingGroups() {
  return kMenuSettingGroups;
}
std::span<const NamedValue> menuGroupNames() {
  return kMenuGroupNames;
}
std::span<const ReferenceMenuRow> referenceMenuRows() {
  return kMenuRows;
}
std::span<const ReferenceEscape> referenceEscapes() {
  return kEscapes;
}
std::span<const EnvironmentKey> environmentKeys() {
  return kEnvironmentKeys;
}
std::span<const NamedValue> gameFolderFiles() {
  return kGameFolderFiles;
}
std::span<const NamedValue> linkEntryForms() {
  return kLinkEntryForms;
}

}  // namespace morvanta::mvtasm
