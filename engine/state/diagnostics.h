#pragma once
// Failures the games pass over in silence (a picture that does not decode is simply not
// shown) still get one line on standard error, so that a game maker learns which file is
// broken. Never a box, never a change of what the game does.

#include <filesystem>
#include <string>
#include <unordered_set>

namespace morvanta {

// "morvanta: " and the line (UTF-8) on standard error.
void diagnose(const std::string& utf8Line);

// An entry of a link file that is there but cannot be used: names are CP932.
void diagnoseEntry(const std::filesystem::path& linkFile, const std::string& cp932Entry,
                   const std::string& why);

// The lines already said in this run, for causes that come back again and again (a voice
// missing from its link file, played in a loop): each such line is said once. Nothing of
// the game reads or saves it.
class DiagnosedOnce {
 public:
  // Says the line as diagnose() does, unless it was said before.
  void say(const std::string& utf8Line);

 private:
  std::unordered_set<std::string> said_;
};

}  // namespace morvanta
