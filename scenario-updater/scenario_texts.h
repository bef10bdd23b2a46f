/*
 * Fixed texts for the scenario wizard and its window; the wizard joins most of them with CP932
 * text taken from Update.inf, such as the game's title and the listed file names.
 */
#pragma once
// The scenario updater's own texts, written here in UTF-8 and turned into CP932 where they
// are used.

#include <string_view>

namespace morvanta::scenario_text {

// kToolVersion and kPublisher are passed to arrange as they stand, in UTF-8, and are not turned
// into CP932 first.
inline constexpr std::string_view kToolVersion = "morvanta scenario updater\u3000ver.1.01";
inline constexpr std::string_view kPublisher = "Copyright (C) Quorbel";
// This is appended to the title from Update.inf to form the window caption and the application
// display name, and its leading space separates the two.
inline constexpr std::string_view kCaptionTail = " シナリオアップデータ";
// This is the default title when Update.inf gives no Title, so a missing or faulty file shows up
// in the title itself.
inline constexpr std::string_view kTitleMissing = "INF記述ミス";
inline constexpr std::string_view kIntroTail = "のシナリオのアップデートを行います。";
inline constexpr std::string_view kChanges = "変更内容等：";
inline constexpr std::string_view kStart = "アップデート開始(&U)";
inline constexpr std::string_view kExit = "終了(&X)";

// This is appended directly to the game's title when the registry yields no usable installation
// path.
inline constexpr std::string_view kNotSetUp = "はセットアップされていません。";
inline constexpr std::string_view kEnvironmentBroken = "環境ファイルが異常です。";
inline constexpr std::string_view kEnvironmentUnwritable = "環境ファイルの書き込みに失敗しました。";
inline constexpr std::string_view kMaybeNotSetUp =
    "正しくセットアップされていない可能性があります。";
inline constexpr std::string_view kSetUpAgain =
    "再度セットアップを行った後、アップデートして下さい。";
inline constexpr std::string_view kNoSetupLog = "セットアップログが見つかりません。";
inline constexpr std::string_view kNoDataFolder = "データフォルダが見つかりません。";
inline constexpr std::string_view kScenarioNotSetUp =
    "シナリオがセットアップされていない可能性があります。";
inline constexpr std::string_view kCustomSetup =
    "セットアップでカスタムセットアップを行なった場合は、";
inline constexpr std::string_view kSetUpScenario = "シナリオをセットアップするようにして下さい。";
// kUpdating follows a listed file name on a new log line, and kUpdated later replaces that whole
// line once the copy succeeds, so both begin with a space.
inline constexpr std::string_view kUpdating = " アップデート中...";
inline constexpr std::string_view kUpdated = " アップデート完了.";
inline constexpr std::string_view kLogWriteFailed = "ログファイルの書き込みに失敗しました。";
// The listed file name goes between kCopyFailed and kCopyFailedTail, hence the trailing space;
// kBadName likewise ends in a space because the name follows it.
inline constexpr std::string_view kCopyFailed = "アップデートに失敗しました。 ";
inline constexpr std::string_view kCopyFailedTail = " が使用中の可能性があります。";
inline constexpr std::string_view kBadName = "アップデートできないファイル名です。 ";
inline constexpr std::string_view kSucceeded = "アップデートは正常終了しました。";

}  // namespace morvanta::scenario_text
