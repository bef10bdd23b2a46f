/*
 * Walks a scenario file's bytes command by command, reading each command's operands by the letters
 * the command catalogue gives. A CodeReader moves forward from just past the six-byte header, and
 * every read reports whether enough bytes remained. walkScenario rejects files with the wrong
 * magic or too new a version. Otherwise it returns every command it could read in full, and on an
 * unknown number or cut-short operands it records where and why it stopped.
 */
#include "tools/mvtcheck/scenario_walk.h"

#include <cstring>

#include "formats/command_catalogue.h"

namespace morvanta::mvtcheck {
namespace {

// The header is "MSRC" followed by a 16-bit little-endian version; code starts right after it.
constexpr std::size_t kHeaderSize = 6;
constexpr unsigned kNewestVersion = 200;
constexpr std::uint8_t kKindText = 1;
constexpr std::uint8_t kKindVariable = 2;

// Reads forward over the code; every read says whether the bytes were there.
class CodeReader {
 public:
  // Starts past the header; walkScenario checks first that the file is at least that long.
  explicit CodeReader(std::span<const std::uint8_t> file) : file_(file), at_(kHeaderSize) {}

  bool atEnd() const { return at_ >= file_.size(); }
  std::size_t position() const { return at_; }

  std::optional<std::uint32_t> unsignedOf(std::size_t size) {
    // at_ never moves past the end, so the subtraction cannot wrap.
    if (file_.size() - at_ < size) return std::nullopt;
    std::uint32_t value = 0;
    // Little-endian: the bytes 0x34 0x12 give 0x1234.
    for (std::size_t i = 0; i < size; ++i) value |= std::uint32_t(file_[at_ + i]) << (8 * i);
    at_ += size;
    return value;
  }

  std::optional<std::string> text(std::size_t size) {
    if (file_.size() - at_ < size) return std::nullopt;
    std::string out(reinterpret_cast<const char*>(file_.data() + at_), size);
    at_ += size;
    return out;
  }

 private:
  std::span<const std::uint8_t> file_;
  std::size_t at_;
};

// A value always takes five bytes; a string or variable operand only its kind byte unless
// the kind carries more, as the engine's readers take them.
std::optional<WalkedOperand> readOperand(CodeReader& in, char letter) {
  WalkedOperand op;
  op.letter = letter;
  // B reads one byte, A and N read four; these are always literal numbers.
  if (letter == 'B' || letter == 'A' || letter == 'N') {
    const auto value = in.unsignedOf(letter == 'B' ? 1 : 4);
    if (!value) return std::nullopt;
    op.literal = true;
    op.number = *value;
    return op;
  }
  const auto kind = in.unsignedOf(1);
  if (!kind) return std::nullopt;
  // Literal text is a two-byte length followed by that many bytes. A missing length or short text
  // fails the whole operand.
  if (letter == 'S' && *kind == kKindText) {
    const auto length = in.unsignedOf(2);
    auto text = length ? in.text(*length) : std::nullopt;
    if (!text) return std::nullopt;
    op.literal = true;
    op.text = std::move(*text);
    return op;
  }
  // A V operand, or any operand whose kind is variable, carries four more bytes. A V with any
  // other kind is a literal number. Other kinds take only their kind byte and stay non-literal.
  if (letter == 'V' || *kind == kKindVariable) {
    const auto value = in.unsignedOf(4);
    if (!value) return std::nullopt;
    // Reinterpreted as signed, so 0xFFFFFFFF becomes -1.
    op.number = std::int32_t(*value);
    op.literal = letter == 'V' && *kind != kKindVariable;
  }
  return op;
}

}  // namespace

std::optional<ScenarioWalk> walkScenario(std::span<const std::uint8_t> file) {
  if (file.size() < kHeaderSize || std::memcmp(file.data(), "MSRC", 4) != 0) return std::nullopt;
  if (unsigned(file[4] | file[5] << 8) > kNewestVersion) return std::nullopt;
  ScenarioWalk walk;
  CodeReader in(file);
  while (!in.atEnd()) {
    WalkedCommand command;
    command.fileOffset = in.position();
    const auto number = in.unsignedOf(2);
    // A number at or beyond the catalogue's size, or one whose catalogue entry has no name, ends
    // the walk. The commands read so far are kept.
    if (!number || *number >= unsigned(kCommandCount) || commandInfo(int(*number)).name.empty()) {
      walk.stopOffset = command.fileOffset;
      walk.stopReason = number ? "unknown command " + std::to_string(*number)
                               : "a command number cut short at the end";
      return walk;
    }
    command.number = std::uint16_t(*number);
    // Operands are read in the order the catalogue's letters list them.
    for (char letter : commandInfo(command.number).operands) {
      std::optional<WalkedOperand> op = readOperand(in, letter);
      if (!op) {
        // The stop offset is the command's start, and the partly read command is not added to the
        // list.
        walk.stopOffset = command.fileOffset;
        walk.stopReason = "the operands of " + std::string(commandInfo(command.number).name) +
                          " run past the end of the file";
        return walk;
      }
      command.operands.push_back(std::move(*op));
    }
    walk.commands.push_back(std::move(command));
  }
  return walk;
}

}  // namespace morvanta::mvtcheck
