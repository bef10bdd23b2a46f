#include "tools/mvtmsg/cli.h"

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "common/file.h"
#include "formats/message_file.h"
#include "tools/mvtmsg/message_source.h"
#include "tools/mvtmsg/message_writer.h"

namespace morvanta::mvtmsg {
namespace {

constexpr std::string_view kUsage =
    "usage: mvtmsg compile SOURCE.txt -o msg.dat     build a message file from UTF-8 text\n"
    "       mvtmsg dump msg.dat [-o SOURCE.txt]       write a message file back as text\n"
    "       mvtmsg --help\n"
    "source: a line '@N' starts message N; the lines after it are its text, joined with\n"
    "nothing between; escape codes as in the games; '\\\\xHH' is the byte HH; '#' comments\n"
    "exit status: 0 success, 1 source or file error, 2 usage error\n";

struct Invocation {
  std::string mode;
  std::string input;
  std::optional<std::string> output;
};

std::optional<std::string> parseArguments(std::span<const std::string> args, Invocation& call) {
  if (args.empty()) return "missing command";
  call.mode = args[0];
  if (call.mode != "compile" && call.mode != "dump") return "unknown command '" + call.mode + "'";
  std::vector<std::string> operands;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "-o") {
      if (i + 1 >= args.size()) return std::string("-o needs a file");
      call.output = args[++i];
    } else if (args[i].size() > 1 && args[i].front() == '-') {
      return "unknown option '" + args[i] + "'";
    } else {
      operands.push_back(args[i]);
    }
  }
  if (operands.size() != 1) return call.mode + " needs one input file";
  if (call.mode == "compile" && !call.output) return std::string("compile needs -o msg.dat");
  call.input = operands[0];
  return std::nullopt;
}

bool writeFile(const std::string& path, std::span<const std::uint8_t> bytes, std::ostream& err) {
  std::optional<File> file = File::open(path, File::Mode::WriteTruncate);
  if (!file || !file->writeAll(bytes)) {
    err << "mvtmsg: " << path << ": cannot write\n";
    return false;
  }
  return true;
}

int runCompile(const Invocation& call, std::ostream& err) {
  const std::optional<std::vector<std::uint8_t>> source = readWholeFile(call.input);
  if (!source) {
    err << "mvtmsg: " << call.input << ": cannot read\n";
    return kExitFailure;
  }
  auto parsed = parseMessageSource({reinterpret_cast<const char*>(source->data()), source->size()},
                                   call.input);
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    err << *problem << "\n";
    return kExitFailure;
  }
  const auto bytes = encodeMessageFile(std::get<std::vector<std::string>>(parsed));
  if (!bytes) {
    err << "mvtmsg: " << call.input << ": the texts exceed the 4 GiB a message file can hold\n";
    return kExitFailure;
  }
  return writeFile(*call.output, *bytes, err) ? kExitOk : kExitFailure;
}

int runDump(const Invocation& call, std::ostream& out, std::ostream& err) {
  MessageFileLoad load = MessageFile::load(call.input);
  if (!load.file) {
    err << "mvtmsg: " << call.input
        << (load.error == MessageFileError::CannotOpen ? ": cannot open\n"
                                                       : ": not a message file\n");
    return kExitFailure;
  }
  std::vector<std::string> messages;
  for (std::uint32_t i = 0; i < load.file->count(); ++i) {
    std::optional<std::string> text = load.file->record(i);
    if (!text) {
      err << "mvtmsg: " << call.input << ": message " << i << " lies outside the text block\n";
      return kExitFailure;
    }
    messages.push_back(std::move(*text));
  }
  const std::string source = writeMessageSource(messages);
  if (!call.output) {
    out << source;
    return kExitOk;
  }
  return writeFile(*call.output,
                   {reinterpret_cast<const std::uint8_t*>(source.data()), source.size()}, err)
             ? kExitOk
             : kExitFailure;
}

}  // namespace

int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return kExitOk;
  }
  Invocation call;
  if (std::optional<std::string> problem = parseArguments(args, call)) {
    err << "mvtmsg: " << *problem << "\n" << kUsage;
    return kExitUsage;
  }
  return call.mode == "compile" ? runCompile(call, err) : runDump(call, out, err);
}

}  // namespace morvanta::mvtmsg
