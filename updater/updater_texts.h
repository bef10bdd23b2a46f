/*
 * Holds the updater's fixed strings as UTF-8 constants, with updaterText, which converts a pattern
 * to CP932 and fills its %s slots in order from arguments already in CP932. Each %s takes the next
 * argument; extra arguments are ignored and a %s with none left is dropped from the output. The
 * constants that splice in MORVANTA_ENGINE_FILE need it to expand to a string literal.
 */
#pragma once
// The updater's own texts, written here in UTF-8 and turned into CP932 where they are used.

#include <initializer_list>
#include <string>
#include <string_view>

#include "formats/version_record.h"

namespace morvanta::updater_text {

inline constexpr std::string_view kCaption = "morvanta update";
inline constexpr std::string_view kToolVersion = "morvanta updater\u3000ver.1.01";
inline constexpr std::string_view kPublisher = "Copyright (C) Quorbel";
// The & before a letter marks the button's keyboard accelerator, as in Qt labels.
inline constexpr std::string_view kNext = "次へ(&N)";
inline constexpr std::string_view kExit = "終了(&X)";

inline constexpr std::string_view kIntroLead = "「morvanta」を";
// Takes one argument, the version text placed after "ver.".
inline constexpr std::string_view kVersionFormat = "ver.%s";
inline constexpr std::string_view kIntroTail = "にアップデートします。";
inline constexpr std::string_view kChanges = "変更内容等：";
inline constexpr std::string_view kSearchLead = "「morvanta」を使用しているゲームを検索します。";
inline constexpr std::string_view kAutomatic = "自動検索(推奨）";
inline constexpr std::string_view kManual = "手動で指定";
inline constexpr std::string_view kResults = "検索結果：";
inline constexpr std::string_view kSetupFolder = "セットアップフォルダ：";

inline constexpr std::string_view kSearching =
    "セットアップされている「morvanta」を検索しています。しばらくお待ちください...";
// Takes one argument, the drive letter placed before the colon.
inline constexpr std::string_view kSearchingDrive = "%s:ドライブを検索しています...";
// Two arguments in order: the game first, then its engine version.
inline constexpr std::string_view kGameLine = "%s (morvanta ver.%s)";
inline constexpr std::string_view kChooseGame = "アップデートするゲームを選択して下さい。";
inline constexpr std::string_view kNoneUsed = "「morvanta」は使用されていません。";
inline constexpr std::string_view kNoneFound =
    "「morvanta」を使用しているゲームは見つかりませんでした。";
inline constexpr std::string_view kBrowseTitle =
    "「morvanta」をアップデートするゲームがセットアップされているフォルダを選択して下さい。";

inline constexpr std::string_view kNotInstalled =
    "指定されたフォルダに「morvanta」を使用したゲームはインストールされていません。";
// The first %s is the major version updated from and the second the one updated to, as the text
// reads "from ... to".
inline constexpr std::string_view kMajorDiffers =
    "「morvanta」のメジャーバージョンが違います。\n"
    "        morvanta ver.%s.xx から\n"
    "        morvanta ver.%s.xx への\n"
    "アップデートは出来ません。\n";
// Three arguments in order: the game's title, the engine version in use, then the new one.
inline constexpr std::string_view kConfirm =
    "『%s』で現在使われている\n\n"
    "        morvanta ver.%s を\n"
    "        morvanta ver.%s へ\n\n"
    "アップデートしてよろしいですか？";
// The one %s names the file about to be replaced; MORVANTA_ENGINE_FILE is joined by literal
// concatenation, so it is converted to CP932 with the rest.
inline constexpr std::string_view kDowngrade =
    "アップデート対象の\n\n%s\n\n"
    "はアップデートしようとしているファイルよりも新しいバージョンです。\n"
    "このままアップデートを行うと古いバージョンの" MORVANTA_ENGINE_FILE
    "に置き換わります。\n"
    "古いバージョンに置き換えるとゲームが正しく動作しなくなる可能性もあります。\n\n"
    "アップデートを続行しますか？(いいえの選択を推奨します)";
inline constexpr std::string_view kCancelled = "アップデートを中止しました。";
inline constexpr std::string_view kUpdating = "アップデートを行っています...";
inline constexpr std::string_view kSucceeded = "アップデートは正常に終了しました。";
inline constexpr std::string_view kFailed =
    "アップデートに失敗しました。" MORVANTA_ENGINE_FILE "が使用中の可能性があります。";
inline constexpr std::string_view kNoNewEngine =
    "アップデートする" MORVANTA_ENGINE_FILE "が見つかりません。\nアップデートを開始できません。";

inline constexpr std::string_view kMediaBuildMark =
    "Portions utilize Microsoft Windows Media Technologies.";

}  // namespace morvanta::updater_text

namespace morvanta {

// `pattern` (UTF-8) in CP932 with each "%s" replaced by the next CP932 argument in turn.
std::string updaterText(std::string_view pattern,
                        std::initializer_list<std::string_view> args = {});

}  // namespace morvanta
