// Writes source that assembles back to the input bytes, whatever those bytes are.

#include <cstdio>
#include <string_view>

#include "formats/command_catalogue.h"
#include "tools/mvtasm/byte_io.h"
#include "tools/mvtasm/mvtasm.h"
#include "tools/mvtasm/operand_text.h"
#include "tools/mvtasm/scenario_decoder.h"
#include "tools/mvtasm/scenario_format.h"
#include "tools/mvtasm/text_join.h"

namespace morvanta::mvtasm {
namespace {

constexpr std::string_view kIndent = "    ";
constexpr std::size_t kBytesPerLine = 16;

// The name goes into a comment, which a line break would end early.
std::string headerComment(std::string_view sourceName) {
  std::string line = "# mvtasm disassembly";
  if (sourceName.empty()) return line += '\n';
  line += " of ";
  for (char c : sourceName) {
    auto b = static_cast<unsigned char>(c);
    line += (b < 0x20 || b == 0x7F) ? '?' : c;
  }
  return line += '\n';
}

// Writes one .byte line per 16 bytes, the last one shorter: 20 bytes give a line of 16 then a line
// of 4, and an empty span writes nothing.
void writeByteLines(std::string& out, std::span<const std::uint8_t> bytes) {
  for (std::size_t i = 0; i < bytes.size(); i += kBytesPerLine) {
    out += kIndent;
    out += ".byte ";
    for (std::size_t j = i; j < bytes.size() && j < i + kBytesPerLine; ++j) {
      char buf[8];
      // Hex with a leading 0x, which parseInteger reads back; the buffer holds ", 0x", two digits
      // and the terminator.
      std::snprintf(buf, sizeof buf, j == i ? "0x%02x" : ", 0x%02x", bytes[j]);
      out += buf;
    }
    out += '\n';
  }
}

// Only targets that start a decoded command get a name; any other stays a number, since
// a label there could not be placed without splitting a line.
LabelNames collectLabels(const std::vector<DecodedItem>& items) {
  // The first pass gathers the offsets where decoded commands begin; the second names each 'A'
  // operand target found among them.
  LabelNames commandStarts;
  for (const DecodedItem& item : items) {
    if (item.type == DecodedItem::Type::Command) {
      commandStarts.emplace(static_cast<std::uint32_t>(item.offset), std::string());
    }
  }
  LabelNames labels;
  for (const DecodedItem& item : items) {
    for (const DecodedOperand& op : item.operands) {
      if (op.letter == 'A' && commandStarts.contains(op.value)) {
        labels.emplace(op.value, labelName(op.value));
      }
    }
  }
  return labels;
}

std::string commandName(std::uint16_t number) {
  const CommandInfo& info = commandInfo(number);
  std::string name(info.name);
  // Shared names get their number appended, so resolveCommand picks the same number on reassembly.
  if (isSharedName(number)) name += join({"#", std::to_string(number)});
  return name;
}

void writeCommand(std::string& out, const DecodedItem& item, const LabelNames& labels) {
  const CommandInfo& info = commandInfo(item.number);
  out += kIndent;
  out += commandName(item.number);
  for (std::size_t i = 0; i < item.operands.size(); ++i) {
    out += i == 0 ? " " : ", ";
    out += formatOperand(item.operands[i], info, labels);
  }
  out += '\n';
}

void writeItem(std::string& out, const DecodedItem& item, const LabelNames& labels) {
  auto label = labels.find(static_cast<std::uint32_t>(item.offset));
  // Only Command items get a label line, matching collectLabels, which names only command starts.
  if (label != labels.end() && item.type == DecodedItem::Type::Command) {
    out += label->second;
    out += ":\n";
  }
  switch (item.type) {
    case DecodedItem::Type::Command:
      return writeCommand(out, item, labels);
    case DecodedItem::Type::UnknownWord:
      // A word that names no command is kept as a .word of its value rather than a command.
      out += join({kIndent, ".word ", std::to_string(item.number), "  # not a command number\n"});
      return;
    case DecodedItem::Type::Truncated:
      // A command whose operands run past the end keeps a comment naming it, followed by its bytes
      // as raw data.
      out += join({kIndent, "# ", commandName(item.number), " cut short by the end of the file\n"});
      return writeByteLines(out, item.bytes);
    case DecodedItem::Type::RawBytes:
      return writeByteLines(out, item.bytes);
  }
}

std::string_view notAScenario(std::span<const std::uint8_t> file) {
  // An empty view means the file is a scenario; any other text is the reason it is not.
  if (file.size() < kHeaderSize) return "shorter than the 6-byte header";
  std::string_view magic(reinterpret_cast<const char*>(file.data()), kMagicSize);
  if (magic != kMagic) return "no MSRC magic";
  return {};
}

}  // namespace

std::string disassemble(std::span<const std::uint8_t> file, std::string_view sourceName) {
  std::string out = headerComment(sourceName);
  if (std::string_view reason = notAScenario(file); !reason.empty()) {
    // Files without the right header are written under .noheader as raw bytes, so assembling the
    // result gives back exactly those bytes with no header added.
    out += join({"# not a scenario (", reason, "); kept as raw bytes\n.noheader\n"});
    writeByteLines(out, file);
    return out;
  }
  // The version is the 16-bit little-endian value just after the magic.
  ByteReader header(file.subspan(kMagicSize, 2));
  std::uint16_t version = header.u16().value_or(kDefaultVersion);
  out += join({".version ", std::to_string(version)});
  // A version above kNewestVersion is still emitted as it is, with only a note, so the bytes stay
  // the same.
  out += version > kNewestVersion ? "  # newer than the engine reads\n\n" : "\n\n";

  // Offsets in the decoded items count from the end of the header, the same base the assembler
  // uses for label values.
  std::vector<DecodedItem> items = decodeCode(file.subspan(kHeaderSize));
  LabelNames labels = collectLabels(items);
  for (const DecodedItem& item : items) writeItem(out, item, labels);
  return out;
}

}  // namespace morvanta::mvtasm
