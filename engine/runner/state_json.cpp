#include "engine/runner/state_json.h"

#include <cstdio>
#include <string_view>

#include "common/cp932.h"
#include "engine/runner/dialog_names.h"
#include "engine/runner/shown_choices.h"
#include "engine/state/engine.h"
#include "platform/headless/headless_platform.h"

namespace morvanta {
namespace {

std::string jsonString(std::string_view utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += char(c);
        }
    }
  }
  return out + "\"";
}

std::string text(std::string_view cp932) {
  return jsonString(cp932ToUtf8Lossy(cp932));
}

std::string answerName(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::Ok:
      return "ok";
    case MessageAnswer::Cancel:
      return "cancel";
    case MessageAnswer::Yes:
      return "yes";
    case MessageAnswer::No:
      return "no";
  }
  return "ok";
}

std::string runState(RunState state) {
  std::string_view name = runStateName(state);
  return name.empty() ? std::to_string(int(state)) : jsonString(name);
}

std::string intVars(const Variables& vars) {
  std::string out = "{";
  for (int i = 0; i < kIntVarCount; ++i) {
    if (vars.ints[std::size_t(i)] == 0) continue;
    if (out.size() > 1) out += ", ";
    out += jsonString(std::to_string(i)) + ": " + std::to_string(vars.ints[std::size_t(i)]);
  }
  return out + "}";
}

std::string strVars(const Variables& vars) {
  std::string out = "{";
  for (int i = 0; i < kStrVarCount; ++i) {
    std::string_view value = vars.strAt(i);
    if (value.empty()) continue;
    if (out.size() > 1) out += ", ";
    out += jsonString(std::to_string(i)) + ": " + text(value);
  }
  return out + "}";
}

std::string messageBoxes(const HeadlessMessageBoxes& boxes) {
  std::string out = "[";
  for (const RecordedMessageBox& box : boxes.shown()) {
    if (out.size() > 1) out += ", ";
    out += "{\"caption\": " + text(box.caption) + ", \"text\": " + text(box.text) +
           ", \"answer\": " + jsonString(answerName(box.answer)) + "}";
  }
  return out + "]";
}

const char* flag(bool on) {
  return on ? "true" : "false";
}

// Every row by identifier, as the player finds it: reachable from the bar, marked, greyed.
std::string menuJson(const MenuModel& menu) {
  std::string out = "{";
  for (int r = 0; r < kMenuRowCount; ++r) {
    const MenuRowIndex row{r};
    const MenuModel::RowView view = menu.rowView(row);
    if (out.size() > 1) out += ", ";
    out += jsonString(std::to_string(menuRow(row).id.value)) +
           ": {\"present\": " + flag(view.present) + ", \"checked\": " + flag(view.checked) +
           ", \"greyed\": " + flag(view.greyed) + "}";
  }
  return out + "}";
}

// Each row's caption as it stands now (empty for a separator), by identifier, so that a
// script can find the ID for `menu`.
std::string menuCaptionsJson(const MenuModel& menu) {
  std::string out = "{";
  for (int r = 0; r < kMenuRowCount; ++r) {
    const MenuRowIndex row{r};
    if (out.size() > 1) out += ", ";
    out += jsonString(std::to_string(menuRow(row).id.value)) + ": " + text(menu.caption(row));
  }
  return out + "}";
}

std::string rectJson(const Rect& r) {
  return "[" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + "]";
}

// The choices of the choice wait, with the rectangles a click picks them in.
std::string choicesJson(const Engine& engine) {
  std::string out = "[";
  for (const ShownChoice& choice : shownChoices(engine)) {
    if (out.size() > 1) out += ", ";
    out += "{\"text\": " + text(choice.text) + ", \"rect\": " + rectJson(choice.rect) + "}";
  }
  return out + "]";
}

// The message the window was last given; none before the scenario made a window.
std::string messageJson(const Engine& engine) {
  if (!engine.text.window) return ", \"message_number\": null, \"message_text\": null";
  const std::string message =
      engine.text.file ? engine.text.file->text(engine.text.number).value_or("") : "";
  return ", \"message_number\": " + std::to_string(engine.text.number) +
         ", \"message_text\": " + text(message);
}

const char* kindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      return "label";
    case ControlKind::DropDownList:
      return "drop_down_list";
    case ControlKind::Button:
      return "button";
    case ControlKind::DefaultButton:
      return "default_button";
    case ControlKind::ListBox:
      return "list_box";
    case ControlKind::Edit:
      return "edit";
    case ControlKind::Slider:
      return "slider";
    case ControlKind::GroupBox:
      return "group_box";
    case ControlKind::CentredLabel:
      return "centred_label";
    case ControlKind::RightLabel:
      return "right_label";
    case ControlKind::ReadOnlyEdit:
      return "read_only_edit";
    case ControlKind::Icon:
      return "icon";
    case ControlKind::Line:
      return "line";
  }
  return "control";
}

// A control with what a script can do to it: its number and name for `dialog text` and
// `dialog slider`, a list's items for `dialog select`, a slider's position and the percent
// the player reads under a named one.
std::string controlJson(const DialogControl& c) {
  std::string out =
      "{\"id\": " + std::to_string(c.id) + ", \"kind\": " + jsonString(kindName(c.kind));
  const std::string_view name = controlName(c.id, c.kind);
  if (!name.empty()) out += ", \"name\": " + jsonString(name);
  // An icon's text is the bytes of its file.
  if (c.kind != ControlKind::Icon) out += ", \"text\": " + text(c.text);
  if (c.kind == ControlKind::DropDownList || c.kind == ControlKind::ListBox) {
    std::string items = "[";
    for (const std::string& item : c.items) items += (items.size() > 1 ? ", " : "") + text(item);
    out += ", \"items\": " + items + "], \"selected\": " + std::to_string(c.selected);
  }
  if (c.kind == ControlKind::Slider) {
    out += ", \"position\": " + std::to_string(c.selected);
    if (!name.empty()) out += ", \"percent\": " + std::to_string(sliderPercentAt(c.selected));
  }
  return out + ", \"enabled\": " + flag(c.enabled) + "}";
}

// Every dialog the run opened, with its controls as they stood when it opened, and the
// queued actions that named a control it lacks.
std::string dialogsJson(const HeadlessDialogs& dialogs) {
  std::string out = "[";
  for (const ShownDialog& dialog : dialogs.shown()) {
    if (out.size() > 1) out += ", ";
    out += "{\"caption\": " + text(dialog.caption) + ", \"controls\": [";
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
      out += (i ? ", " : "") + controlJson(dialog.controls[i]);
    }
    out += "], \"refused\": [";
    for (std::size_t i = 0; i < dialog.refused.size(); ++i) {
      out += (i ? ", " : "") + std::to_string(dialog.refused[i].control);
    }
    out += "]}";
  }
  return out + "]";
}

}  // namespace

std::string engineStateJson(const Engine& engine, HeadlessPlatform& platform) {
  std::string out = "{";
  out += "\"virtual_ms\": " + std::to_string(platform.clock().milliseconds());
  out += ", \"run_state\": " + runState(engine.runState);
  out += ", \"halt_code\": " + std::to_string(engine.haltCode);
  out += ", \"scenario\": " + text(engine.scenario.currentName);
  out += ", \"code_position\": " + std::to_string(engine.scenario.position);
  out += std::string(", \"window_shown\": ") + (platform.mainWindow().visible() ? "true" : "false");
  out += ", \"screen\": [" + std::to_string(engine.screenSize.width) + ", " +
         std::to_string(engine.screenSize.height) + "]";
  out += ", \"int_vars\": " + intVars(engine.vars);
  out += ", \"str_vars\": " + strVars(engine.vars);
  const StageRecord& stage = engine.stage;
  out += ", \"background\": " + text(stage.backgroundName);
  out += ", \"characters\": {\"left\": " + text(stage.leftName) +
         ", \"centre\": " + text(stage.centreName) + ", \"right\": " + text(stage.rightName) + "}";
  out += ", \"music\": " + text(engine.musicName);
  out += ", \"message_boxes\": " + messageBoxes(platform.messageBoxes());
  out += ", \"menu\": " + menuJson(engine.menu);
  out += ", \"menu_captions\": " + menuCaptionsJson(engine.menu);
  out += messageJson(engine);
  out += ", \"choices\": " + choicesJson(engine);
  out += ", \"dialogs\": " + dialogsJson(platform.dialogs());
  // The player's comforts: the marks a desktop window shows in its title.
  out += std::string(", \"comforts\": {\"auto\": ") + (engine.comforts.autoOn ? "true" : "false") +
         ", \"skip\": " + (engine.comforts.skipOn ? "true" : "false") + "}";
  // The message history the player can read back, and whether its view is open.
  out += std::string(", \"history\": {\"open\": ") + (engine.history.view ? "true" : "false") +
         ", \"pages\": " + std::to_string(engine.history.pages.size()) + "}";
  return out + "}\n";
}

}  // namespace morvanta
