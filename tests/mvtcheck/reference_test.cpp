#include "tools/mvtasm/reference.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/state/menu_table.h"
#include "formats/command_catalogue.h"
#include "formats/message_escape.h"
#include "tools/mvtasm/cli.h"
#include "tools/mvtasm/reference_tables.h"

namespace morvanta::mvtasm {
namespace {

// The reference keeps its own copy of the menu's rows (the assembler cannot reach the
// engine's table); it must say what the engine builds.
TEST(ScenarioReference, MenuRowsAreTheEngines) {
  const auto& rows = menuRows();
  const auto listed = referenceMenuRows();
  ASSERT_EQ(listed.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(listed[i].caption, rows[i].caption) << "row " << i;
    EXPECT_EQ(listed[i].group, rows[i].group) << "row " << i;
    EXPECT_EQ(listed[i].atStart, rows[i].atStart) << "row " << i;
  }
}

// Every escape the reference lists is one the engine acts on, not one it halts at.
TEST(ScenarioReference, EscapesAreTheEngines) {
  for (const ReferenceEscape& escape : referenceEscapes()) {
    const MessageItem item = expandEscape(escape.example);
    EXPECT_EQ(escapeErrorNumber(item.kind), 0) << escape.example;
    EXPECT_EQ(item.consumed, escape.example.size()) << escape.example;
  }
}

TEST(ScenarioReference, DescribesEveryCommand) {
  const std::string text = scenarioReference();
  for (int n = 0; n < kCommandCount; ++n) {
    const CommandInfo& info = commandInfo(n);
    if (info.name.empty()) continue;
    EXPECT_FALSE(info.description.empty()) << n;
    const std::string heading = "### " + std::to_string(n) + " " + std::string(info.name) + "\n";
    EXPECT_NE(text.find(heading), std::string::npos) << heading;
    // One name for each operand letter.
    const auto commas = std::count(info.operandNames.begin(), info.operandNames.end(), ',');
    EXPECT_EQ(info.operands.empty() ? 0u : std::size_t(commas) + 1, info.operands.size()) << n;
    EXPECT_EQ(info.operandNames.empty(), info.operands.empty()) << n;
  }
  EXPECT_NE(text.find("0, 94-127, 129-255"), std::string::npos);
}

TEST(ScenarioReference, PrintedByTheCommandLine) {
  std::ostringstream out, err;
  const std::vector<std::string> args{"reference"};
  EXPECT_EQ(runCli(args, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), scenarioReference());
  std::ostringstream out2, err2;
  const std::vector<std::string> extra{"reference", "in.mvs"};
  EXPECT_EQ(runCli(extra, out2, err2), 2);
}

}  // namespace
}  // namespace morvanta::mvtasm
