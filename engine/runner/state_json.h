#pragma once

#include <string>

namespace morvanta {

struct Engine;
class HeadlessPlatform;

// The engine state as the runner reports it, text converted from CP932 to UTF-8.
std::string engineStateJson(const Engine& engine, HeadlessPlatform& platform);

}  // namespace morvanta
