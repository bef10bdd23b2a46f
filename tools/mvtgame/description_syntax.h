#pragma once
// The syntax of a game description (game.toml): a small, strict part of TOML.
//
//   # a comment, also after a value
//   [game]                      a section; dotted names ([link.graphics]) name a sub-table
//   title = "My game"           a key, '=', a string in double quotes (\" and \\ inside)
//   aplanes = ["a", "b"]        or a list of strings on one line
//
// Bare names are ASCII letters, digits, '_' and '-'. Every line is one of these, a comment
// or blank; the file is UTF-8 (a leading byte-order mark is skipped, CR LF line ends are
// read as LF). Nothing else of TOML is taken: a number, a multi-line value or a key
// outside a section is an error, so a maker's typo never silently means something.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace morvanta::mvtgame {

struct DescriptionValue {
  int line = 0;
  bool isList = false;
  std::string text;                // when !isList
  std::vector<std::string> items;  // when isList
};

struct DescriptionKey {
  std::string name;
  DescriptionValue value;
};

struct DescriptionSection {
  std::string name;  // "game", "link.graphics"
  int line = 0;
  std::vector<DescriptionKey> keys;  // in file order, each name once
};

// The sections in file order, each name once; or the first error as "FILE:LINE: message".
std::variant<std::vector<DescriptionSection>, std::string> readDescriptionSyntax(
    std::string_view text, std::string_view fileName);

}  // namespace morvanta::mvtgame
