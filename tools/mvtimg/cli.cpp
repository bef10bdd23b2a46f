#include "tools/mvtimg/cli.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "common/file.h"
#include "tools/mvtimg/convert.h"

namespace morvanta::mvtimg {
namespace {

constexpr std::string_view kUsage =
    "usage: mvtimg sg IN.png|IN.bmp -o OUT.sg [--rows N]     picture to SG (with an A-plane\n"
    "                                                       when IN has alpha)\n"
    "       mvtimg aplane IN.png|IN.bmp -o OUT.a [--rows N]  alpha (or blue) to an A-plane\n"
    "       mvtimg png IN.sg|IN.a|IN.bmp -o OUT.png          back to PNG\n"
    "       mvtimg --help\n"
    "exit status: 0 success, 1 file or format error, 2 usage error\n";

struct Invocation {
  std::string mode;
  std::string input;
  std::string output;
  int rows = 0;  // 0: the default
};

std::optional<int> parseRows(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535) {
    return std::nullopt;
  }
  return value;
}

// Fills `call` or says what is wrong with the arguments.
std::optional<std::string> parseArguments(std::span<const std::string> args, Invocation& call) {
  if (args.empty()) return "missing command";
  call.mode = args[0];
  if (call.mode != "sg" && call.mode != "aplane" && call.mode != "png") {
    return "unknown command '" + call.mode + "'";
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-o" || arg == "--rows") {
      if (i + 1 >= args.size()) return arg + " needs a value";
      const std::string& value = args[++i];
      if (arg == "-o") {
        call.output = value;
      } else if (call.mode == "png") {
        return "--rows applies to sg and aplane only";
      } else if (std::optional<int> rows = parseRows(value)) {
        call.rows = *rows;
      } else {
        return "--rows needs a number from 1 to 65535";
      }
    } else if (arg.size() > 1 && arg.front() == '-') {
      return "unknown option '" + arg + "'";
    } else if (!call.input.empty()) {
      return "more than one input file";
    } else {
      call.input = arg;
    }
  }
  if (call.input.empty()) return "missing input file";
  if (call.output.empty()) return "missing -o OUT";
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> convert(const Invocation& call,
                                                 std::span<const std::uint8_t> input) {
  if (call.mode == "png") return toPng(input);
  std::optional<Picture> picture = readPicture(input);
  if (!picture) return std::nullopt;
  return call.mode == "sg" ? pictureToSg(*picture, call.rows)
                           : pictureToAPlane(*picture, call.rows);
}

bool writeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::optional<File> file = File::open(path, File::Mode::WriteTruncate);
  return file && file->writeAll(bytes);
}

}  // namespace

int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return kExitOk;
  }
  Invocation call;
  if (std::optional<std::string> problem = parseArguments(args, call)) {
    err << "mvtimg: " << *problem << "\n" << kUsage;
    return kExitUsage;
  }
  std::optional<std::vector<std::uint8_t>> input = readWholeFile(call.input);
  if (!input) {
    err << "mvtimg: cannot read " << call.input << "\n";
    return kExitFailure;
  }
  std::optional<std::vector<std::uint8_t>> output = convert(call, *input);
  if (!output) {
    err << "mvtimg: " << call.input << ": not a picture this command can convert\n";
    return kExitFailure;
  }
  if (!writeFile(call.output, *output)) {
    err << "mvtimg: cannot write " << call.output << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace morvanta::mvtimg
