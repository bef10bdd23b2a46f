#include "engine/runner/state_json.h"

#include <cstdio>
#include <string_view>

#include "common/cp932.h"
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
  return out + "}\n";
}

}  // namespace morvanta
