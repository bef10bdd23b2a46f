/*
 * Turns an error code into its message and reports it. errorMessage finds the code's UTF-8 format
 * in the table, converts it to CP932 and fills it with the error number and either the caption,
 * the error detail, or the offset and code. reportError stores the number as the halt code and
 * halts the run, writes the message to standard error and shows a warning box. If the main window
 * exists but is hidden, it then posts a Close event. The detail overload stores the detail before
 * reporting.
 */
#include "engine/state/error_report.h"

#include <cstdio>
#include <iostream>
#include <string_view>

#include "common/cp932.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

struct ErrorText {
  ErrorCode error;
  std::string_view format;  // UTF-8 here; the box shows it as CP932
};

// errorMessage uses the first entry whose code matches; a value not listed here gives an empty
// message.
constexpr ErrorText kErrors[] = {
    {ErrorCode::AlreadyRunning, "Error:%08x 『%s』は既に起動されています。"},
    {ErrorCode::NoCdRomDrive, "Error:%08x CD-ROMドライブが見つかりません。"},
    {ErrorCode::WindowClassRegistrationFailed, "Error:%08x ウィンドウクラスの登録に失敗しました。"},
    {ErrorCode::WindowCreationFailed, "Error:%08x ウィンドウの作成に失敗しました。"},
    {ErrorCode::BadEnvironmentFile, "Error:%08x 環境設定ファイルが異常です。"},
    {ErrorCode::GraphicsLinkOpenFailed,
     "Error:%08x グラフィックリンクファイルのオープンに失敗しました。"},
    {ErrorCode::SoundLinkOpenFailed, "Error:%08x サウンドリンクファイルのオープンに失敗しました。"},
    {ErrorCode::MusicLinkOpenFailed, "Error:%08x ＢＧＭリンクファイルのオープンに失敗しました。"},
    {ErrorCode::ScenarioOpenFailed, "Error:%08x シナリオファイルのオープンに失敗しました。\n\n%s"},
    {ErrorCode::MessageFileOpenFailed,
     "Error:%08x メッセージファイルのオープンに失敗しました。\n\n%s"},
    {ErrorCode::NotInLinkFile, "Error:%08x リンクファイルにデータが存在しません。\n\n%s"},
    {ErrorCode::ScenarioReadFailed, "Error:%08x MSDファイルの読込みに失敗しました。\n\n%s"},
    {ErrorCode::MessageFileReadFailed,
     "Error:%08x メッセージファイルの読込みに失敗しました。\n\n%s"},
    {ErrorCode::MenuCreationFailed, "Error:%08x メニューの作成に失敗しました。"},
    // The original engine left this one without text; worded like its neighbours.
    {ErrorCode::MoviePlaybackFailed, "Error:%08x ムービーの再生に失敗しました。\n\n%s"},
    {ErrorCode::UnknownEscape, "Error:%08x 不明なエスケープコードが実行されました。\n\n%s"},
    {ErrorCode::EscapeParameterMissing,
     "Error:%08x エスケープコードのパラメータの取得に失敗しました。\n\n%s"},
    {ErrorCode::NoMessageWindow, "Error:%08x メッセージウィンドウがありません。"},
    {ErrorCode::NoGraphicsLink, "Error:%08x グラフィックリンクデータがありません。"},
    {ErrorCode::UnknownCommand,
     "Error:%08x 不明なコードが実行されました。\n\nOffset:%08x Code:%02x"},
};

// The message buffer of the original is 256 bytes; longer details are cut there.
constexpr std::size_t kMessageBufferSize = 256;

// snprintf writes at most 255 bytes and the terminator, so a longer message is cut at 255 bytes.
std::string formatted(const char* format, auto... args) {
  char buffer[kMessageBufferSize] = {};
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

}  // namespace

std::string errorMessage(const Engine& engine, ErrorCode error, std::uint32_t offset,
                         std::uint32_t code) {
  const auto number = std::uint32_t(error);
  for (const ErrorText& entry : kErrors) {
    if (entry.error != error) continue;
    // The format is converted before filling, so the CP932 caption or detail goes in byte for
    // byte, and the 256-byte limit counts CP932 bytes.
    const std::string format = cp932Text(entry.format);
    // Only this message takes two numbers after the error number instead of a string.
    if (error == ErrorCode::UnknownCommand) {
      return formatted(format.c_str(), number, offset, code);
    }
    // Only AlreadyRunning names the caption; every other code is given the error detail, which
    // formats without a %s ignore.
    const std::string& text =
        error == ErrorCode::AlreadyRunning ? engine.caption : engine.errorDetail;
    return formatted(format.c_str(), number, text.c_str());
  }
  return {};
}

void reportError(Engine& engine, ErrorCode error, std::uint32_t offset, std::uint32_t code) {
  const auto number = std::uint32_t(error);
  // The halt code and run state are set before the quietClose check, so a quiet close still halts
  // with this number.
  engine.haltCode = number;
  setRunState(engine, RunState::Halted);
  if (engine.quietClose) return;

  const std::string text = errorMessage(engine, error, offset, code);
  // With no message text the line falls back to the decimal number, e.g. "morvanta: error
  // 268435457" for 0x10000001.
  std::cerr << "morvanta: " << cp932ToUtf8Lossy(text) << (text.empty() ? "error " : "")
            << (text.empty() ? std::to_string(number) : "") << std::endl;

  MainWindow& window = engine.platform.mainWindow();
  MessageBoxRequest box{engine.caption,    text,           MessageIcon::Warning, MessageButtons::Ok,
                        MessageAnswer::Ok, window.exists()};
  engine.platform.messageBoxes().show(box);
  // A missing or visible window leaves the program running in the halted state. A hidden window
  // sets quietClose, which stops any later report from showing a box.
  if (!window.exists() || window.visible()) return;
  engine.quietClose = true;
  engine.platform.events().post({.type = EventType::Close});
}

void reportError(Engine& engine, ErrorCode error, const std::string& detail) {
  // Cut to 255 bytes, the room the 256-byte message buffer has for text.
  engine.errorDetail = detail.substr(0, 255);
  reportError(engine, error);
}

}  // namespace morvanta
