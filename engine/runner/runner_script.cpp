/*
 * Turns the runner's script text into checked ScriptCommand values and writes the script part of
 * --help. parseRunnerScript cuts each '#' comment, splits the line with words, and looks the first
 * word up in syntaxTable to bound the argument count. checkArgs then validates the arguments and
 * fills cmd.numbers, with fieldArg and sliderArgs resolving dialog control names. The first bad
 * line stops parsing with an error that main turns into status 2, and the same table gives each
 * error its expected form and, through wrapped, the help text.
 */
#include "engine/runner/runner_script.h"

#include <charconv>
#include <map>
#include <sstream>

#include "engine/runner/dialog_names.h"
#include "engine/state/run_state.h"
#include "platform/events.h"

namespace morvanta {
namespace {

using Kind = ScriptCommand::Kind;

// minArgs and maxArgs bound the words after the command name; they are checked before checkArgs,
// so it can index args up to minArgs without a size check.
struct Syntax {
  Kind kind;
  int minArgs;
  int maxArgs;
  const char* form;  // what a correct line looks like
  const char* meaning;
};

// Built once on first use; because it is a std::map, the help lists commands in alphabetical order
// of name, not in the order written here.
const std::map<std::string, Syntax>& syntaxTable() {
  static const std::map<std::string, Syntax> table = {
      {"wait-state",
       {Kind::WaitState, 1, 2, "wait-state STATE [TIMEOUT_MS]",
        "run until the run state is STATE (a name below or its number); default timeout "
        "60000 ms, then the run fails with status 3"}},
      {"wait-ms", {Kind::WaitMs, 1, 1, "wait-ms N", "let N ms of virtual time pass"}},
      {"click",
       {Kind::Click, 2, 2, "click X Y",
        "left button down, one pass, up at game pixel (X, Y), the pointer moved there first"}},
      {"rclick", {Kind::RightClick, 2, 2, "rclick X Y", "the same with the right button"}},
      {"press", {Kind::Press, 2, 2, "press X Y", "left button down at (X, Y)"}},
      {"release", {Kind::Release, 2, 2, "release X Y", "left button up at (X, Y)"}},
      {"move", {Kind::Move, 2, 2, "move X Y", "move the pointer"}},
      {"key",
       {Kind::Key, 2, 2, "key NAME down|up|tap",
        "NAME is Enter, Space, Ctrl, Esc or a virtual-key number 0-255; a key held down "
        "repeats after 500 ms, then every 33 ms, until it goes up"}},
      {"wheel",
       {Kind::Wheel, 1, 2, "wheel up|down [N]",
        "N notches (default 1) of the mouse wheel away from (up) or towards (down) the "
        "player, where the pointer is"}},
      {"menu", {Kind::Menu, 1, 1, "menu ID", "the menu command ID, as if chosen from the menu"}},
      {"answer",
       {Kind::Answer, 1, 1, "answer yes|no|ok|cancel", "queue the answer to the next message box"}},
      {"choose",
       {Kind::Choose, 1, 1, "choose N",
        "click the middle of choice N (1 is the first, as shown) of the choice wait; the run "
        "fails with status 3 when no choice wait is on or it has no choice N"}},
      {"dialog",
       {Kind::Dialog, 1, 3,
        "dialog select N | comment TEXT | action | close | text FIELD TEXT | ok | cancel | "
        "slider ID POS",
        "queue the player's work for the next modal dialog (TEXT is UTF-8); FIELD is name (the "
        "name input), first or second (the name in two parts), comment (the save dialog) or a "
        "control number; ID is bgm, voice or se with POS the percent the volume dialog shows, "
        "or a control number with the slider's own position (0 is the top)"}},
      {"screenshot", {Kind::Screenshot, 1, 1, "screenshot FILE", "write the screen as a PNG now"}},
      {"state", {Kind::State, 1, 1, "state FILE", "write the engine state as JSON now"}},
      {"exit", {Kind::Exit, 0, 0, "exit", "end the run"}},
  };
  return table;
}

// Only called with a name already found in the table, so at() does not throw.
std::string expected(const std::string& command) {
  return " (expected: " + std::string(syntaxTable().at(command).form) + ")";
}

// The whole text must be a decimal integer that fits long long: "+5", " 5" and "5x" give nullopt
// while "-3" parses, so callers check ranges themselves.
std::optional<long long> number(const std::string& text) {
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Splits a line into words; the rest of a `dialog comment`/`dialog text` line is one word.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  std::string word;
  while (in >> word) {
    out.push_back(word);
    const bool freeText = out.size() == 2 && out[0] == "dialog" && out[1] == "comment";
    const bool fieldText = out.size() == 3 && out[0] == "dialog" && out[1] == "text";
    // For "dialog comment   Hello  there" the split stops after "comment", and the rest, with
    // leading spaces skipped, becomes the single word "Hello  there" with its inner spaces kept.
    if (freeText || fieldText) {
      std::string rest;
      std::getline(in >> std::ws, rest);
      out.push_back(rest);
      break;
    }
  }
  return out;
}

// `dialog text FIELD TEXT`: the field by name or number.
std::string fieldArg(ScriptCommand& cmd) {
  // A number is taken as the control number as it stands; otherwise namedField maps the name.
  // Either way the control lands in numbers[0], which dialogAction uses as the text control.
  const std::string& field = cmd.args[1];
  if (auto id = number(field)) {
    cmd.numbers.push_back(*id);
  } else if (auto named = namedField(field)) {
    cmd.numbers.push_back(*named);
  } else {
    return "unknown dialog field: " + field + " (" + fieldNames() + " or a control number)";
  }
  return {};
}

// `dialog slider ID POS`: a number with the slider's own position, or a name with the
// percent the dialog shows.
std::string sliderArgs(ScriptCommand& cmd) {
  const std::string& slider = cmd.args[1];
  const std::optional<long long> id = number(slider);
  // A number wins over a name, so namedSlider is asked only about words that are not numbers.
  const std::optional<int> named = id ? std::nullopt : namedSlider(slider);
  if (!id && !named) {
    return "unknown dialog slider: " + slider + " (" + sliderNames() + " or a control number)";
  }
  const std::optional<long long> value = number(cmd.args[2]);
  if (!value) return "not a number: " + cmd.args[2];
  // A numbered slider stores POS as given, as the slider's own position; a named one must be a
  // percent from 0 to 100, which sliderPositionForPercent converts. Both assign numbers whole
  // rather than appending to it.
  if (id) {
    cmd.numbers = {*id, *value};
    return {};
  }
  if (*value < 0 || *value > 100) return "not a percent from 0 to 100: " + cmd.args[2];
  cmd.numbers = {*named, sliderPositionForPercent(int(*value))};
  return {};
}

// Checks the arguments of one command; empty when they are fine.
std::string checkArgs(ScriptCommand& cmd) {
  const auto& a = cmd.args;
  // Appends each argument from index first on, in order; at the first that is not a number it
  // stops with an error, leaving the earlier ones already pushed.
  auto numericFrom = [&](std::size_t first) -> std::string {
    for (std::size_t i = first; i < a.size(); ++i) {
      auto n = number(a[i]);
      if (!n) return "not a number: " + a[i];
      cmd.numbers.push_back(*n);
    }
    return {};
  };
  switch (cmd.kind) {
    case Kind::WaitState:
      // Only the name is checked and nothing is stored for it; execute parses it again and
      // dereferences the result, relying on this check. With no TIMEOUT, numbers stays empty and
      // execute uses its default.
      if (!parseRunState(a[0])) return "unknown run state: " + a[0];
      return numericFrom(1);
    case Kind::WaitMs:
    case Kind::Click:
    case Kind::RightClick:
    case Kind::Press:
    case Kind::Release:
    case Kind::Move:
    case Kind::Menu:
      // Only that the arguments are numbers is checked here, not their range.
      return numericFrom(0);
    case Kind::Key:
      // The key name is checked but not stored in numbers; execute converts it again through
      // keyCodeFromName.
      if (!keyCodeFromName(a[0])) return "unknown key: " + a[0];
      if (a[1] != "down" && a[1] != "up" && a[1] != "tap") return "not down, up or tap: " + a[1];
      return {};
    case Kind::Wheel:
      if (a[0] != "up" && a[0] != "down") return "not up or down: " + a[0];
      if (std::string problem = numericFrom(1); !problem.empty()) return problem;
      // "wheel up" with no count becomes one notch, so execute can always read numbers[0]. The
      // range message reads a[1] only when a count was given, since the default of 1 passes.
      if (cmd.numbers.empty()) cmd.numbers.push_back(1);
      if (cmd.numbers[0] < 1 || cmd.numbers[0] > 1000) {
        return "not a number of notches from 1 to 1000: " + a[1];
      }
      return {};
    case Kind::Choose:
      if (std::string problem = numericFrom(0); !problem.empty()) return problem;
      // Only the lower bound is known here; whether choice N exists is found during the run, where
      // choiceClick fails and the run ends with status 3.
      if (cmd.numbers[0] < 1) return "not a choice number (the first is 1): " + a[0];
      return {};
    case Kind::Dialog: {
      // The counts include the action word itself, so "text" needs the action, FIELD and TEXT.
      // They are stricter than the table's 1 to 3: "dialog ok extra" fails here.
      static const std::map<std::string, std::size_t> argsOf = {
          {"select", 2}, {"comment", 2}, {"action", 1}, {"close", 1},
          {"text", 3},   {"ok", 1},      {"cancel", 1}, {"slider", 3}};
      auto it = argsOf.find(a[0]);
      if (it == argsOf.end()) return "unknown dialog action: " + a[0];
      if (a.size() != it->second) return "wrong number of arguments for dialog " + a[0];
      // "dialog select 2" stores 2 as numbers[0], which dialogAction passes as the selection.
      if (a[0] == "select") return numericFrom(1);
      if (a[0] == "slider") return sliderArgs(cmd);
      if (a[0] == "text") return fieldArg(cmd);
      return {};
    }
    case Kind::Answer:
      if (a[0] != "yes" && a[0] != "no" && a[0] != "ok" && a[0] != "cancel") {
        return "not yes, no, ok or cancel: " + a[0];
      }
      return {};
    // Screenshot, State and Exit need nothing beyond the count check; their file argument is not
    // checked here.
    default:
      return {};
  }
}

// The meaning under its form, in lines that fit a terminal of 80 columns.
std::string wrapped(const std::string& meaning) {
  // Packs words greedily onto lines that, with the six-space indent, stay within 80 columns; a
  // word longer than that sits alone on a line and overflows. An empty meaning still yields one
  // indented line.
  constexpr std::size_t kWidth = 80;
  const std::string indent = "      ";
  std::istringstream in(meaning);
  std::string out, line, word;
  while (in >> word) {
    if (!line.empty() && indent.size() + line.size() + 1 + word.size() > kWidth) {
      out += indent + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return out + indent + line + "\n";
}

}  // namespace

// Names match case-sensitively, so "enter" falls through to the number parse and fails; any number
// from 0 to 255 is taken as a virtual-key code as it stands.
std::optional<int> keyCodeFromName(const std::string& name) {
  static const std::map<std::string, int> names = {
      {"Enter", vk::kEnter}, {"Space", vk::kSpace}, {"Ctrl", vk::kCtrl}, {"Esc", vk::kEsc}};
  if (auto it = names.find(name); it != names.end()) return it->second;
  auto n = number(name);
  if (!n || *n < 0 || *n > 255) return std::nullopt;
  return int(*n);
}

ParsedScript parseRunnerScript(const std::string& text) {
  ParsedScript result;
  std::istringstream in(text);
  std::string line;
  // lineNo counts every line, blank and comment-only ones too, so errors and cmd.line match the
  // file.
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    // A '#' anywhere ends the line, even inside dialog text, because this cut happens before words
    // splits the line.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    auto it = syntaxTable().find(w[0]);
    if (it == syntaxTable().end()) {
      result.error = std::to_string(lineNo) + ": unknown command: " + w[0] +
                     " (morvanta-run --help lists the commands)";
      return result;
    }
    const Syntax& syntax = it->second;
    const int argc = int(w.size()) - 1;
    if (argc < syntax.minArgs || argc > syntax.maxArgs) {
      result.error =
          std::to_string(lineNo) + ": wrong number of arguments for " + w[0] + expected(w[0]);
      return result;
    }
    // The command name is dropped: args start with its first argument, and numbers is left for
    // checkArgs to fill.
    ScriptCommand cmd{syntax.kind, lineNo, {w.begin() + 1, w.end()}, {}};
    if (std::string problem = checkArgs(cmd); !problem.empty()) {
      result.error = std::to_string(lineNo) + ": " + problem + expected(w[0]);
      return result;
    }
    result.commands.push_back(std::move(cmd));
  }
  return result;
}

// Entries come in the map's name order, each form on its own line with its meaning wrapped
// beneath.
std::string scriptLanguageHelp() {
  std::string out;
  for (const auto& [name, syntax] : syntaxTable()) {
    out += "  " + std::string(syntax.form) + "\n" + wrapped(syntax.meaning);
  }
  return out;
}

}  // namespace morvanta
