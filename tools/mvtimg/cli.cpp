/*
 * Parses and runs the mvtimg command line. parseArguments takes the mode word first, then lets
 * cli::takeArguments pass the rest to the -o and --rows handlers or to the input handler, and
 * checks that both an input and an output were given. runInvocation then reads the whole input,
 * converts it in memory and writes the result. cli::runCommandLine joins the two steps with
 * kTool's name and usage.
 */
#include "tools/mvtimg/cli.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "common/file.h"
#include "tools/mvtimg/convert.h"

namespace morvanta::mvtimg {
namespace {

constexpr cli::Tool kTool{
    .name = "mvtimg",
    .usage =
        "usage: mvtimg sg IN.png|IN.bmp -o OUT.sg [--rows N]     picture to SG (with an A-plane\n"
        "                                                       when IN has alpha)\n"
        "       mvtimg aplane IN.png|IN.bmp -o OUT.a [--rows N]  alpha (or blue) to an A-plane\n"
        "       mvtimg png IN.sg|IN.a|IN.bmp -o OUT.png          back to PNG\n"
        "       mvtimg --help\n"
        "exit status: 0 success, 1 file or format error, 2 usage error\n",
};

struct Invocation {
  std::string mode;
  std::string input;
  std::string output;
  int rows = 0;  // 0: the default
};

// Accepts only a whole decimal number from 1 to 65535: "16" gives 16, while "16x", "0", "-3" and
// "70000" give nothing.
std::optional<int> parseRows(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535) {
    return std::nullopt;
  }
  return value;
}

// Fills `call` or says what is wrong with the arguments.
cli::Problem parseArguments(std::span<const std::string> args, Invocation& call) {
  if (cli::Problem problem = cli::takeCommand(args, {"sg", "aplane", "png"}, call.mode)) {
    return problem;
  }
  const cli::ValueOption options[] = {
      {"-o", "-o needs a value",
       [&](const std::string& value) -> cli::Problem {
         call.output = value;
         return std::nullopt;
       }},
      {"--rows", "--rows needs a value",
       [&](const std::string& value) -> cli::Problem {
         // This check works because takeCommand has already set the mode before any option is
         // read.
         if (call.mode == "png") return "--rows applies to sg and aplane only";
         std::optional<int> rows = parseRows(value);
         if (!rows) return "--rows needs a number from 1 to 65535";
         call.rows = *rows;
         return std::nullopt;
       }},
  };
  const auto input = [&](const std::string& arg) -> cli::Problem {
    // A second bare argument is refused instead of replacing the first.
    if (!call.input.empty()) return "more than one input file";
    call.input = arg;
    return std::nullopt;
  };
  // subspan(1) skips the mode word that takeCommand has already taken.
  if (cli::Problem problem = cli::takeArguments(args.subspan(1), options, input)) return problem;
  if (call.input.empty()) return "missing input file";
  if (call.output.empty()) return "missing -o OUT";
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> convert(const Invocation& call,
                                                 std::span<const std::uint8_t> input) {
  // The sg and aplane modes decode with readPicture, so they accept anything it accepts; a rows
  // value of 0 leaves the choice to the encoder's default.
  if (call.mode == "png") return toPng(input);
  std::optional<Picture> picture = readPicture(input);
  if (!picture) return std::nullopt;
  return call.mode == "sg" ? pictureToSg(*picture, call.rows)
                           : pictureToAPlane(*picture, call.rows);
}

bool writeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  // Opening with WriteTruncate replaces any existing output file.
  std::optional<File> file = File::open(path, File::Mode::WriteTruncate);
  return file && file->writeAll(bytes);
}

// Reading, converting and writing each fail with their own message, in that order, and nothing is
// written unless the conversion succeeded.
int runInvocation(const Invocation& call, std::ostream&, std::ostream& err) {
  std::optional<std::vector<std::uint8_t>> input = readWholeFile(call.input);
  if (!input) return cli::fail(kTool, err, {"cannot read ", call.input});
  std::optional<std::vector<std::uint8_t>> output = convert(call, *input);
  if (!output) {
    return cli::fail(kTool, err, {call.input, ": not a picture this command can convert"});
  }
  if (!writeFile(call.output, *output)) {
    return cli::fail(kTool, err, {"cannot write ", call.output});
  }
  return kExitOk;
}

}  // namespace

int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  return cli::runCommandLine<Invocation>(kTool, args, out, err, parseArguments, runInvocation);
}

}  // namespace morvanta::mvtimg
