/*
 * Builds the version dialog from the engine's caption, info text and stage icon plus a SystemFacts
 * snapshot, gathered once at construction unless the caller passes one in. text() gives each
 * displayed value by control id, and both controls() and clipboardText() read from it, so the
 * dialog and the copied text show the same values. The copy button puts the labelled lines on the
 * clipboard and confirms with a message box, leaving the dialog open; only OK sets finished.
 */
#include "engine/dialogs/system_info_dialog.h"

#include <utility>

#include "common/cp932.h"
#include "engine/dialogs/system_facts.h"
#include "engine/state/engine.h"

#ifndef MORVANTA_LEGAL_NOTICE
// Without a notice defined at build time, the notice field is empty.
#define MORVANTA_LEGAL_NOTICE ""
#endif

namespace morvanta {
namespace {

// The engine is version 2.00 to the games, and reads scenario objects of version 2.00.
constexpr const char* kVersionText = "2.00";
// A value copied for user support is one line of at most this many bytes.
constexpr std::size_t kValueLimit = 255;

std::string firstLine(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  // Cuts at the first CR or LF or at 255 bytes, whichever comes first; text with neither is cut
  // only by length, since npos is larger than the limit.
  return std::string(text.substr(0, std::min(end, kValueLimit)));
}

std::string bootFolderText(const std::filesystem::path& dir) {
  std::string text = dir.string();
  // A trailing slash is added only when missing: /games/x gives /games/x/, and an empty path gives
  // /.
  if (text.empty() || text.back() != '/') text += '/';
  return utf8ToCp932(text).value_or(text);
}

DialogControl control(int id, ControlKind kind, Rect bounds, std::string text = {}) {
  DialogControl c;
  c.id = id;
  c.kind = kind;
  c.bounds = bounds;
  c.text = std::move(text);
  return c;
}

// A label on the left of the facts, right-aligned against its value.
DialogControl factLabel(int id, int top, std::string_view utf8) {
  // The label runs from x 5 to 69 and sits 2 units below its row top: top 95 gives {5, 97, 69,
  // 107}, with its value control starting at x 71.
  return control(id, ControlKind::RightLabel, {5, top + 2, 69, top + 12}, cp932Text(utf8));
}

}  // namespace

SystemFacts gatherSystemFacts(const Engine& engine) {
  SystemFacts facts;
  facts.operatingSystem = currentOperatingSystemLine();
  facts.processor = processorLine(detectProcessor());
  // An unreadable meminfo shows as four 0.0MB figures rather than being left out.
  facts.memory = memoryLine(readMemoryStatus("/proc/meminfo").value_or(MemoryStatus{}));
  facts.drives = driveLines(engine.drives);
  facts.windowsFolder = windowsFolderText(engine.drives);
  facts.bootFolder = bootFolderText(engine.gameDir);
  return facts;
}

SystemInfoDialog::SystemInfoDialog(Engine& engine)
    : SystemInfoDialog(engine, gatherSystemFacts(engine)) {}

SystemInfoDialog::SystemInfoDialog(Engine& engine, SystemFacts facts)
    : engine_(engine), facts_(std::move(facts)) {}

std::string SystemInfoDialog::caption() const {
  return cp932Text("バージョン情報");
}

std::string SystemInfoDialog::text(int controlId) const {
  switch (controlId) {
    case kTitle:
      return engine_.caption;
    case kInfoText:
      return engine_.infoText;
    case kEngineVersion:
      return cp932Text("morvanta　ver. ") + kVersionText;
    case kLegalNotice:
      return cp932Text(MORVANTA_LEGAL_NOTICE);
    case kObjectVersion:
      return kVersionText;
    case kOperatingSystem:
      return facts_.operatingSystem;
    case kProcessor:
      return facts_.processor;
    case kMemory:
      return facts_.memory;
    case kWindowsFolder:
      return facts_.windowsFolder;
    case kBootFolder:
      return facts_.bootFolder;
    default:
      return {};
  }
}

std::vector<DialogControl> SystemInfoDialog::controls() const {
  using K = ControlKind;
  // The stage's icon bytes are carried as the icon control's text.
  const std::string gameIcon(engine_.stage.gameIcon.begin(), engine_.stage.gameIcon.end());
  DialogControl drives = control(kDriveList, K::ListBox, {71, 140, 248, 186});
  // Each drive line is one list item, in the order driveLines gave.
  drives.items = facts_.drives;
  return {
      control(kGameIcon, K::Icon, {7, 7, 27, 27}, gameIcon),
      control(kTitle, K::ReadOnlyEdit, {36, 7, 248, 19}, text(kTitle)),
      control(kInfoText, K::ReadOnlyEdit, {36, 21, 248, 33}, text(kInfoText)),
      control(1027, K::Line, {7, 38, 248, 39}),
      control(kEngineIcon, K::Icon, {7, 44, 27, 64}),
      control(kEngineVersion, K::ReadOnlyEdit, {36, 44, 248, 56}, text(kEngineVersion)),
      control(kLegalNotice, K::ReadOnlyEdit, {36, 58, 248, 70}, text(kLegalNotice)),
      control(1005, K::Label, {36, 76, 150, 86}, cp932Text("シナリオオブジェクトバージョン：")),
      control(kObjectVersion, K::ReadOnlyEdit, {150, 74, 200, 86}, text(kObjectVersion)),
      control(1017, K::Line, {7, 91, 248, 92}),
      factLabel(1010, 95, "OS情報："),
      control(kOperatingSystem, K::ReadOnlyEdit, {71, 95, 248, 107}, text(kOperatingSystem)),
      factLabel(1011, 110, "CPU情報："),
      control(kProcessor, K::ReadOnlyEdit, {71, 110, 248, 122}, text(kProcessor)),
      factLabel(1012, 125, "メモリ情報："),
      control(kMemory, K::ReadOnlyEdit, {71, 125, 248, 137}, text(kMemory)),
      factLabel(1013, 140, "ドライブ情報："),
      drives,
      factLabel(1024, 190, "Windowsフォルダ："),
      control(kWindowsFolder, K::ReadOnlyEdit, {71, 190, 248, 202}, text(kWindowsFolder)),
      factLabel(1014, 205, "起動フォルダ："),
      control(kBootFolder, K::ReadOnlyEdit, {71, 205, 248, 217}, text(kBootFolder)),
      control(-1, K::Line, {7, 223, 248, 224}),
      control(1031, K::Label, {7, 228, 248, 238},
              cp932Text("音声と動画の再生には FFmpeg (LGPL) を使用しています。")),
      control(1032, K::Label, {7, 240, 248, 250},
              cp932Text("MIDI の演奏には FluidSynth (LGPL) を使用しています。")),
      control(kCopyButton, K::Button, {7, 259, 127, 273},
              cp932Text("情報をクリップボードへコピー")),
      control(kOkButton, K::DefaultButton, {198, 259, 248, 273}, "&OK"),
  };
}

void SystemInfoDialog::press(int controlId) {
  if (controlId == kOkButton) finished_ = true;
  // Copying does not end the dialog, so the facts can be copied again before OK.
  if (controlId == kCopyButton || controlId == kActionControl) copyToClipboard();
}

std::string SystemInfoDialog::clipboardText() const {
  std::string out;
  auto row = [&out](std::string_view utf8Label, std::string_view value) {
    // Each row is the CP932 label, then only the first line of the value (at most 255 bytes), then
    // CRLF; labels are padded with spaces so their colons line up.
    out += cp932Text(utf8Label) + firstLine(value) + "\r\n";
  };
  row("              タイトル:", text(kTitle));
  row("                著作権:", text(kInfoText));
  row("オブジェクトバージョン:", text(kObjectVersion));
  row("    システムバージョン:", kVersionText);
  row("                OS情報:", text(kOperatingSystem));
  row("               CPU情報:", text(kProcessor));
  row("            メモリ情報:", text(kMemory));
  for (std::size_t i = 0; i < facts_.drives.size(); ++i) {
    // Only the first drive row carries the label; the others use spaces of the same width so the
    // drives line up beneath it, and no drives give no drive rows.
    row(i == 0 ? "          ドライブ情報:" : "                       ", facts_.drives[i]);
  }
  row("       Windowsフォルダ:", text(kWindowsFolder));
  row("          Bootフォルダ:", text(kBootFolder));
  return out;
}

void SystemInfoDialog::copyToClipboard() {
  // The clipboard is set before the confirmation box is shown.
  engine_.platform.desktop().setClipboardText(clipboardText());
  engine_.platform.messageBoxes().show(
      {engine_.caption,
       cp932Text("情報をクリップボードにコピーしました。\nコピーされた情報はユーザサポート等に"
                 "お使い下さい。"),
       MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok, true});
}

}  // namespace morvanta
