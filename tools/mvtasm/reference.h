#pragma once
// The scenario reference `mvtasm reference` prints and docs/reference.md holds: made from
// the command catalogue and the tables beside it, so that it cannot drift from the engine.

#include <string>

namespace morvanta::mvtasm {

// The whole document, in Markdown.
std::string scenarioReference();

}  // namespace morvanta::mvtasm
