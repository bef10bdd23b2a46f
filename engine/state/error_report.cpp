#include "engine/state/error_report.h"

#include <cstdio>
#include <iostream>
#include <string_view>

#include "common/cp932.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

struct ErrorText {
  std::uint32_t number;
  std::string_view format;  // UTF-8 here; the box shows it as CP932
};

constexpr ErrorText kErrors[] = {
    {1, "Error:%08x 『%s』は既に起動されています。"},
    {2, "Error:%08x CD-ROMドライブが見つかりません。"},
    {3, "Error:%08x ウィンドウクラスの登録に失敗しました。"},
    {4, "Error:%08x ウィンドウの作成に失敗しました。"},
    {5, "Error:%08x 環境設定ファイルが異常です。"},
    {6, "Error:%08x グラフィックリンクファイルのオープンに失敗しました。"},
    {7, "Error:%08x サウンドリンクファイルのオープンに失敗しました。"},
    {8, "Error:%08x ＢＧＭリンクファイルのオープンに失敗しました。"},
    {9, "Error:%08x シナリオファイルのオープンに失敗しました。\n\n%s"},
    {10, "Error:%08x メッセージファイルのオープンに失敗しました。\n\n%s"},
    {11, "Error:%08x リンクファイルにデータが存在しません。\n\n%s"},
    {12, "Error:%08x MSDファイルの読込みに失敗しました。\n\n%s"},
    {13, "Error:%08x メッセージファイルの読込みに失敗しました。\n\n%s"},
    {14, "Error:%08x メニューの作成に失敗しました。"},
    // The original engine left this one without text; worded like its neighbours.
    {15, "Error:%08x ムービーの再生に失敗しました。\n\n%s"},
    {16, "Error:%08x 不明なエスケープコードが実行されました。\n\n%s"},
    {17, "Error:%08x エスケープコードのパラメータの取得に失敗しました。\n\n%s"},
    {18, "Error:%08x メッセージウィンドウがありません。"},
    {19, "Error:%08x グラフィックリンクデータがありません。"},
    {kErrorUnknownCommand, "Error:%08x 不明なコードが実行されました。\n\nOffset:%08x Code:%02x"},
};

// The message buffer of the original is 256 bytes; longer details are cut there.
constexpr std::size_t kMessageBufferSize = 256;

std::string formatted(const char* format, auto... args) {
  char buffer[kMessageBufferSize] = {};
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

}  // namespace

std::string errorMessage(const Engine& engine, std::uint32_t number, std::uint32_t offset,
                         std::uint32_t code) {
  for (const ErrorText& entry : kErrors) {
    if (entry.number != number) continue;
    const std::string format = cp932Text(entry.format);
    if (number == kErrorUnknownCommand) return formatted(format.c_str(), number, offset, code);
    const std::string& text = number == 1 ? engine.caption : engine.errorDetail;
    return formatted(format.c_str(), number, text.c_str());
  }
  return {};
}

void reportError(Engine& engine, std::uint32_t number, std::uint32_t offset, std::uint32_t code) {
  if (number == 0) return;
  engine.haltCode = number;
  engine.runState = RunState::Halted;
  if (engine.quietClose) return;

  const std::string text = errorMessage(engine, number, offset, code);
  std::cerr << "morvanta: " << cp932ToUtf8Lossy(text) << (text.empty() ? "error " : "")
            << (text.empty() ? std::to_string(number) : "") << std::endl;

  MainWindow& window = engine.platform.mainWindow();
  MessageBoxRequest box{engine.caption,    text,           MessageIcon::Warning, MessageButtons::Ok,
                        MessageAnswer::Ok, window.exists()};
  engine.platform.messageBoxes().show(box);
  if (!window.exists() || window.visible()) return;
  engine.quietClose = true;
  engine.platform.events().post({.type = EventType::Close});
}

void reportError(Engine& engine, std::uint32_t number, const std::string& detail) {
  engine.errorDetail = detail.substr(0, 255);
  reportError(engine, number);
}

}  // namespace morvanta
