#pragma once
// What the checker found, each with the file and the place in it (a line, an offset, a
// message number) where the game maker can look.

#include <ostream>
#include <string>
#include <vector>

namespace morvanta::mvtcheck {

enum class Severity { Error, Warning };

struct Finding {
  Severity severity = Severity::Error;
  std::string where;  // "Data/Setup.msd:0x0042", "morvanta.env:3", "Data/msg.dat: message 7"
  std::string what;
};

class Findings {
 public:
  // An error: the game halts, or a thing it asks for is not there.
  void error(std::string where, std::string what);
  // A warning: the game goes on, but not as the maker most likely meant.
  void warning(std::string where, std::string what);

  const std::vector<Finding>& all() const { return all_; }
  bool anyError() const;

  // One line each: "WHERE: error: WHAT".
  void print(std::ostream& out) const;

 private:
  std::vector<Finding> all_;
};

}  // namespace morvanta::mvtcheck
