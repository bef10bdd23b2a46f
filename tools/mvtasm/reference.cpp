/*
 * Builds the Markdown scenario reference as a single string. scenarioReference appends the
 * sections in a fixed order: introduction, game folder, environment file, source syntax, commands,
 * value tables and message escapes. Each helper appends to the same output string. Prose comes
 * from constants here. Tables come from the spans of reference_tables and from commandInfo, read
 * for every command number. Editing those tables or the catalogue therefore changes the printed
 * text directly.
 */
#include "tools/mvtasm/reference.h"

#include <span>
#include <string_view>

#include "formats/command_catalogue.h"
#include "tools/mvtasm/operand_encoding.h"
#include "tools/mvtasm/reference_tables.h"

namespace morvanta::mvtasm {
namespace {

constexpr std::string_view kIntroduction =
    "# Scenario reference\n"
    "\n"
    "What a game folder holds, the environment file, the scenario source that `mvtasm asm`\n"
    "assembles, every scenario command, the values the commands take and the escapes of the\n"
    "message source. Printed by `mvtasm reference` from the command catalogue; the same text\n"
    "is kept as `docs/reference.md`, and a test fails when the two differ.\n";

constexpr std::string_view kFolderNotes =
    "\n"
    "With a location key set to C (below), the scenarios, link files and movies of that kind\n"
    "are looked for on the disc, under `SetupData\\Data\\`, instead of in `Data/`. Names are\n"
    "found without regard to the case of ASCII letters. Check a whole game with\n"
    "`mvtcheck GAME_DIR`.\n";

// Backslashes are doubled for C++, so the string-operand row prints `\"`, `\\`, `\n`, `\t` and
// `\xNN` as a scenario source writes them.
constexpr std::string_view kSourceSyntax =
    "\n"
    "## Scenario source\n"
    "\n"
    "`mvtasm asm IN.mvs -o OUT.msd` assembles a UTF-8 source into a scenario file;\n"
    "`mvtasm disasm` writes any scenario file back as source that assembles to the same "
    "bytes.\n"
    "\n"
    "- One command per line: its name, then its operands separated by commas:\n"
    "  `ShowBackground \"bg_room\", 0, 800`.\n"
    "- `label:` before a command names its place; jump targets may be labels or numbers (an\n"
    "  offset into the code). Names are letters, digits and `_`, not starting with a digit.\n"
    "- `#` or `;` starts a comment that runs to the end of the line (outside text).\n"
    "- `Name#Number` picks one of the numbers that share a name (`Nop#85`, `Jump#92`).\n"
    "- Directives: `.version N` (the header's version, 100 by default, at most 200),\n"
    "  `.magic \"MSRC\"`, `.noheader` (no header at all), `.byte`, `.word` and `.dword` lists\n"
    "  of numbers, `.ascii \"text\"` (raw bytes in the code).\n"
    "\n"
    "### Operands\n"
    "\n"
    "| kind | written as |\n"
    "|---|---|\n"
    "| value | a number (`12`, `-3`, `0x1F`); `@N` the value of integer variable N (0-1000); "
    "`kN:X` kind byte N with the 32-bit X (kind 2 reads variable X, any other the number X) |\n"
    "| string | `\"text\"` (UTF-8 in the source, CP932 in the file; escapes `\\\"` `\\\\` `\\n` "
    "`\\t` and `\\xNN` for one raw byte); `$N` a copy of string variable N (0-20); `kN` a "
    "bare kind byte other than 1 and 2, which leaves the command's text as it was |\n"
    "| variable | `@N` or `$N`, the variable the command writes (integer or string, by "
    "command); `kN` a bare kind byte other than 2 |\n"
    "| byte | a number 0-255; for the jumps' comparison one of `==` `>` `<` `>=` `<=` `!=` "
    "(bytes 0 to 5) |\n"
    "| jump target | a label, or an offset into the code |\n"
    "| message number | a number 0-4294967295: the message of `msg.dat` |\n"
    "\n"
    "Where a command keeps only the low byte of a value (slots, modes, levels, colours), 257\n"
    "acts as 1. Integer variable 0 receives the answer of every query command, string\n"
    "variable 0 that of FormatNumber and GetTextAt.\n";

// The literal's four backslashes print as two, giving the `\\xHH` the message source uses for one
// raw byte.
constexpr std::string_view kMessageSource =
    "\n"
    "## Message source\n"
    "\n"
    "`mvtmsg compile SOURCE.txt -o msg.dat` builds the message file from UTF-8 text; `mvtmsg\n"
    "dump` writes one back. A line `@N` starts message N (numbers rise; skipped numbers are\n"
    "empty messages); the lines after it are its text, joined with nothing between them; a\n"
    "line starting with `#` is a comment; `\\\\xHH` (two backslashes) is the one byte HH.\n"
    "Every other character must exist in CP932. The escapes:\n"
    "\n"
    "| escape | example | meaning |\n"
    "|---|---|---|\n";

constexpr std::string_view kEscapeNotes =
    "\n"
    "Any other backslash (`\\q`, a backslash at the end of a message) halts the game with\n"
    "error 16, and `\\s` or `\\v` without its `;` with error 17, when the message is shown;\n"
    "`mvtmsg compile` refuses both. A backslash written as `\\\\x5C` is kept as it is (as\n"
    "`mvtmsg dump` writes one).\n";

// Each row becomes `| value | meaning |`. `head` must already hold the section heading, the column
// header and the separator row, as every caller passes.
void appendTable(std::string& out, std::string_view head, std::span<const NamedValue> rows) {
  out += head;
  for (const NamedValue& row : rows) {
    out.append("| ").append(row.value).append(" | ").append(row.meaning).append(" |\n");
  }
}

void appendFolder(std::string& out) {
  // The folder table, its notes and the link-entry table are printed in that order, with the notes
  // between the two tables.
  appendTable(out, "\n## A game folder\n\n| file | holds |\n|---|---|\n", gameFolderFiles());
  out += kFolderNotes;
  appendTable(out, "\n### What link-file entries may hold\n\n| entries | forms |\n|---|---|\n",
              linkEntryForms());
}

void appendEnvironment(std::string& out) {
  out +=
      "\n## The environment file\n\n"
      "`morvanta.env` in the game folder, read as Windows reads an INI file (section and key\n"
      "names in any case, the first section of a name). The engine writes the player's\n"
      "settings back into `[UserSetting]`.\n\n"
      "| section | key | values |\n|---|---|---|\n";
  // One row per key, in table order, with the section repeated on every row.
  for (const EnvironmentKey& key : environmentKeys()) {
    out.append("| ").append(key.section).append(" | ").append(key.key).append(" | ");
    out.append(key.values).append(" |\n");
  }
}

// "name (value), target (jump target)" for the letters and names of an entry.
std::string operandList(const CommandInfo& info) {
  // Pairs each operand letter with the next comma-space separated name. Letters "SV" with names
  // "file, x" give `` `file` (string), `x` (value) ``: the first find cuts "file", and the rest
  // becomes "x". When the names run out, later letters get empty backticks. With no letters the
  // result is "none".
  std::string out;
  std::string_view names = info.operandNames;
  for (char letter : info.operands) {
    const std::size_t comma = names.find(", ");
    if (!out.empty()) out += ", ";
    out.append("`").append(names.substr(0, comma)).append("` (");
    out.append(operandKindName(letter)).append(")");
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 2);
  }
  return out.empty() ? "none" : out;
}

std::string usageLine(const CommandInfo& info) {
  std::string line(info.name);
  std::string_view names = info.operandNames;
  // The usage line is the name followed by the catalogue's operand names as written; a command
  // without names shows its name alone.
  if (!names.empty()) line.append(" ").append(names);
  return line;
}

void appendCommand(std::string& out, const CommandInfo& info) {
  // Each heading is "### " then the command's number and name, so the numbers appear in the text
  // beside the names.
  out.append("\n### ").append(std::to_string(info.number)).append(" ").append(info.name);
  out.append("\n\n`").append(usageLine(info)).append("`\n\n");
  out.append("Operands: ").append(operandList(info)).append(".\n\n");
  out.append(info.description).append("\n");
  // The run-state line is printed only for commands whose waits text is set.
  if (!info.waits.empty()) out.append("\nRun state: ").append(info.waits).append(".\n");
}

// "0, 94-127, 129-255": the numbers without a command.
std::string unassignedNumbers() {
  std::string out;
  // When n has no command, `last` is extended over the unnamed numbers that follow. The run prints
  // as one number or as "n-last", and n jumps to last so the loop's ++n steps past it. Unnamed 94
  // to 127 print as "94-127" and come out as one entry.
  for (int n = 0; n < kCommandCount; ++n) {
    if (!commandInfo(n).name.empty()) continue;
    int last = n;
    while (last + 1 < kCommandCount && commandInfo(last + 1).name.empty()) ++last;
    if (!out.empty()) out += ", ";
    out += std::to_string(n);
    if (last > n) out.append("-").append(std::to_string(last));
    n = last;
  }
  return out;
}

void appendCommands(std::string& out) {
  out +=
      "\n## Commands\n\n"
      "Each command is its 16-bit number followed by its operands. A command that names a "
      "run state leaves the interpreter waiting in it; every other command finishes in the "
      "step that runs it. SaveDialog, LoadDialog, InputName and InputFullName return when "
      "their dialog closes.\n";
  // Commands are listed in ascending number order; unnamed numbers are skipped here and summed up
  // after the list.
  for (int n = 0; n < kCommandCount; ++n) {
    if (!commandInfo(n).name.empty()) appendCommand(out, commandInfo(n));
  }
  out.append("\n### Numbers without a command\n\n").append(unassignedNumbers());
  // The sentence continues the list of unassigned numbers above, so it starts with a colon.
  out += ": the engine halts with error 0x10000001 (an unknown command) and its offset.\n";
}

void appendMenuRows(std::string& out) {
  out +=
      "\n### Menu rows\n\n"
      "The rows SetMenuItemState, SetMenuItemText, SetMenuSwitch, SelectMenuOption,\n"
      "GetMenuSwitch and GetMenuOption name, by number.\n\n"
      "| row | caption | kind | at start |\n|---|---|---|---|\n";
  const std::span<const ReferenceMenuRow> rows = referenceMenuRows();
  // The row's index is the number the menu commands use, so the order of kMenuRows is the
  // numbering printed.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ReferenceMenuRow& row = rows[i];
    out.append("| ").append(std::to_string(i)).append(" | ");
    out.append(row.caption.empty() ? "(separator)" : row.caption).append(" | ");
    // row.group indexes menuGroupNames directly, so every row's group must be less than that
    // table's size.
    out.append(menuGroupNames()[std::size_t(row.group)].meaning).append(" | ");
    out.append(row.atStart ? "shown" : "hidden").append(" |\n");
  }
}

void appendValues(std::string& out) {
  out += "\n## Values\n";
  // The value tables print in this order, with the menu rows placed between colour slots and row
  // modes.
  appendTable(out, "\n### Transition kinds\n\n| kind | effect |\n|---|---|\n", transitionKinds());
  appendTable(out, "\n### Character positions\n\n| position | place |\n|---|---|\n",
              characterPositions());
  appendTable(out, "\n### Colour slots (SetTextColour)\n\n| slot | colour of |\n|---|---|\n",
              colourSlots());
  appendMenuRows(out);
  appendTable(out, "\n### Menu row modes (SetMenuItemState)\n\n| mode | row |\n|---|---|\n",
              menuRowModes());
  appendTable(out, "\n### Setting groups (RememberMenuSettings)\n\n| bit | settings |\n|---|---|\n",
              menuSettingGroups());
}

void appendEscapes(std::string& out) {
  out += kMessageSource;
  // Both the written form and the example are put in backticks, so their backslashes show
  // literally.
  for (const ReferenceEscape& escape : referenceEscapes()) {
    out.append("| `").append(escape.written).append("` | `").append(escape.example);
    out.append("` | ").append(escape.meaning).append(" |\n");
  }
  out += kEscapeNotes;
}

}  // namespace

// Section order is fixed here; any reordering changes the output document.
std::string scenarioReference() {
  std::string out(kIntroduction);
  appendFolder(out);
  appendEnvironment(out);
  out += kSourceSyntax;
  appendCommands(out);
  appendValues(out);
  appendEscapes(out);
  return out;
}

}  // namespace morvanta::mvtasm
