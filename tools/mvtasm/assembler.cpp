// Drives the line-by-line pass, then patches label references and adds the header.

#include <algorithm>

#include "tools/mvtasm/assembly_state.h"
#include "tools/mvtasm/byte_io.h"
#include "tools/mvtasm/mvtasm.h"
#include "tools/mvtasm/scenario_format.h"
#include "tools/mvtasm/text_join.h"

namespace morvanta::mvtasm {
namespace {

// Strips a leading UTF-8 byte order mark, then cuts at each '\n' without keeping it. Text after
// the last newline is always one more line, so "a\nb\n" gives "a", "b" and "", and an empty source
// gives one empty line.
std::vector<std::string_view> splitLines(std::string_view source) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (source.starts_with(kBom)) source.remove_prefix(kBom.size());
  std::vector<std::string_view> lines;
  while (true) {
    std::size_t newline = source.find('\n');
    lines.push_back(source.substr(0, newline));
    if (newline == std::string_view::npos) break;
    source.remove_prefix(newline + 1);
  }
  return lines;
}

// A label's value is the current length of `code`: the offset of the next emitted byte, counted
// from the start of the code without the header. emplace keeps the first definition, so a second
// one only adds an error.
void defineLabel(const std::string& name, int lineNumber, AssemblyState& state) {
  auto [it, inserted] = state.labels.emplace(name, static_cast<std::uint32_t>(state.code.size()));
  if (!inserted) state.error(lineNumber, join({"duplicate label '", name, "'"}));
}

void assembleLine(std::string_view text, int lineNumber, AssemblyState& state) {
  auto parsed = parseSourceLine(text);
  if (!parsed.ok()) return state.error(lineNumber, parsed.error());
  const SourceLine& line = parsed.value();
  // Labels are defined before the statement emits anything, so a label on a command's line gets
  // that command's offset.
  for (const std::string& label : line.labels) defineLabel(label, lineNumber, state);
  if (line.mnemonic.empty()) return;
  if (line.mnemonic.starts_with('.')) {
    assembleDirective(line, lineNumber, state);
  } else {
    assembleCommand(line, lineNumber, state);
  }
}

// Runs after every line has been read, so forward references resolve. Each reference overwrites
// its four placeholder bytes with the label's offset, little-endian. An unknown name is reported
// on the line that used it.
void resolveLabels(AssemblyState& state) {
  for (const LabelReference& ref : state.references) {
    auto it = state.labels.find(ref.name);
    if (it == state.labels.end()) {
      state.error(ref.line, join({"undefined label '", ref.name, "'"}));
      continue;
    }
    storeU32(std::span(state.code).subspan(ref.position, 4), it->second);
  }
}

void checkHeaderSettings(AssemblyState& state) {
  if (!state.noHeaderLine) return;
  if (state.version) {
    state.error(state.version->line, join({".version conflicts with .noheader on line ",
                                           std::to_string(*state.noHeaderLine)}));
  }
  if (state.magic) {
    state.error(state.magic->line, join({".magic conflicts with .noheader on line ",
                                         std::to_string(*state.noHeaderLine)}));
  }
}

std::vector<std::uint8_t> buildFile(const AssemblyState& state) {
  // With .noheader the output is the code bytes alone. Otherwise it is the magic (kMagic unless
  // .magic set one), then a little-endian 16-bit version, then the code.
  if (state.noHeaderLine) return state.code;
  std::vector<std::uint8_t> file;
  file.reserve(kHeaderSize + state.code.size());
  std::string_view magic = state.magic ? std::string_view(state.magic->value) : kMagic;
  file.insert(file.end(), magic.begin(), magic.end());
  appendU16(file, state.version ? state.version->value : kDefaultVersion);
  file.insert(file.end(), state.code.begin(), state.code.end());
  return file;
}

std::vector<std::string> formatErrors(std::vector<Diagnostic> errors, std::string_view fileName) {
  // The stable sort orders by line but keeps the order errors were raised within a line. Label
  // errors, added after the pass, move into place, giving entries such as "a.mvs:7: undefined
  // label 'x'".
  std::stable_sort(errors.begin(), errors.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  std::vector<std::string> out;
  out.reserve(errors.size());
  for (const Diagnostic& d : errors) {
    out.push_back(join({fileName, ":", std::to_string(d.line), ": ", d.message}));
  }
  return out;
}

}  // namespace

AssembleResult assemble(std::string_view source, std::string_view fileName) {
  AssemblyState state;
  int lineNumber = 0;
  for (std::string_view line : splitLines(source)) assembleLine(line, ++lineNumber, state);
  resolveLabels(state);
  checkHeaderSettings(state);

  AssembleResult result;
  // Bytes are built only when nothing failed, so result.bytes stays empty whenever errors is not.
  if (state.errors.empty()) {
    result.bytes = buildFile(state);
  } else {
    result.errors = formatErrors(std::move(state.errors), fileName);
  }
  return result;
}

}  // namespace morvanta::mvtasm
