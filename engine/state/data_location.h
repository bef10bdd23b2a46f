#pragma once

#include <string>

namespace morvanta {

// Where one kind of data is read from.
struct DataLocation {
  bool scenarioInstalled = true;  // scenario files and the message file
  bool graphicsInstalled = true;  // graphics link files and movies
  bool soundInstalled = true;     // sound link files
  bool musicInstalled = true;     // BGM link files
  char discDrive = 0;             // 0 until determined
  std::string discLabel;
};

}  // namespace morvanta
