/*
 * Splits a scenario's code bytes into a list of items, in order. decodeCode reads a 16-bit command
 * number and looks it up with commandInfo. readOperands then reads the catalogue letters one by
 * one through readOperand, following the same layouts operand_encoding writes. A number without a
 * command becomes an item of its own, and decoding goes on. Running out of bytes ends decoding
 * with a tail item that holds every remaining byte, so nothing is dropped and nothing fails.
 */
#include "tools/mvtasm/scenario_decoder.h"

#include <optional>

#include "formats/command_catalogue.h"
#include "tools/mvtasm/byte_io.h"
#include "tools/mvtasm/scenario_format.h"

namespace morvanta::mvtasm {
namespace {

// Kind byte, then an i32 only for the kind that carries one.
std::optional<DecodedOperand> readKindOperand(ByteReader& reader, char letter) {
  auto kind = reader.u8();
  if (!kind) return std::nullopt;
  DecodedOperand op{letter, *kind, 0, {}};
  // V always has an i32 after its kind byte. For R, only kKindVariable has one, so any other bare
  // kind reads as a single byte, matching the encoder.
  bool hasIndex = letter == 'V' || *kind == kKindVariable;
  if (!hasIndex) return op;
  auto value = reader.u32();
  if (!value) return std::nullopt;
  op.value = *value;
  return op;
}

std::optional<DecodedOperand> readStringOperand(ByteReader& reader) {
  // The kind, length and text are read from a copy, and reader moves on only when all three
  // succeed. A kind other than text goes to readKindOperand from the untouched position, which
  // reads the kind byte again.
  ByteReader probe = reader;
  auto kind = probe.u8();
  if (!kind || *kind != kKindText) return readKindOperand(reader, 'S');
  auto length = probe.u16();
  if (!length) return std::nullopt;
  auto text = probe.bytes(*length);
  if (!text) return std::nullopt;
  reader = probe;
  // Text operands leave value at 0 and carry their bytes in text.
  return DecodedOperand{'S', kKindText, 0, std::string(text->begin(), text->end())};
}

std::optional<DecodedOperand> readOperand(ByteReader& reader, char letter) {
  switch (letter) {
    case 'V':
    case 'R':
      return readKindOperand(reader, letter);
    case 'S':
      return readStringOperand(reader);
    case 'B': {
      auto b = reader.u8();
      if (!b) return std::nullopt;
      // B keeps its byte in value, with kind 0.
      return DecodedOperand{letter, 0, *b, {}};
    }
    default: {
      // A, N and any other letter read a plain 32-bit value.
      auto v = reader.u32();
      if (!v) return std::nullopt;
      return DecodedOperand{letter, 0, *v, {}};
    }
  }
}

std::optional<std::vector<DecodedOperand>> readOperands(ByteReader& reader,
                                                        std::string_view letters) {
  std::vector<DecodedOperand> operands;
  for (char letter : letters) {
    auto op = readOperand(reader, letter);
    if (!op) return std::nullopt;
    operands.push_back(std::move(*op));
  }
  return operands;
}

DecodedItem tail(std::span<const std::uint8_t> code, std::size_t from, DecodedItem::Type type) {
  DecodedItem item;
  item.type = type;
  item.offset = from;
  item.bytes.assign(code.begin() + static_cast<std::ptrdiff_t>(from), code.end());
  return item;
}

}  // namespace

std::vector<DecodedItem> decodeCode(std::span<const std::uint8_t> code) {
  std::vector<DecodedItem> items;
  ByteReader reader(code);
  while (!reader.atEnd()) {
    std::size_t offset = reader.position();
    auto number = reader.u16();
    // Fewer than two bytes are left, so the odd trailing byte is kept raw.
    if (!number) {
      items.push_back(tail(code, offset, DecodedItem::Type::RawBytes));
      break;
    }
    DecodedItem item;
    item.offset = offset;
    item.number = *number;
    // An unknown number uses only its two bytes; the loop then tries the next word as a command.
    if (*number >= kCommandCount || commandInfo(*number).name.empty()) {
      item.type = DecodedItem::Type::UnknownWord;
      items.push_back(std::move(item));
      continue;
    }
    auto operands = readOperands(reader, commandInfo(*number).operands);
    if (!operands) {
      // Operands run past the end, so everything from here on belongs to this command.
      items.push_back(tail(code, offset, DecodedItem::Type::Truncated));
      // The truncated item keeps its command number, so the command can still be named beside the
      // raw bytes.
      items.back().number = *number;
      break;
    }
    item.type = DecodedItem::Type::Command;
    item.operands = std::move(*operands);
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace morvanta::mvtasm
