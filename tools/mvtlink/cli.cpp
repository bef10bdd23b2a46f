#include "tools/mvtlink/cli.h"

#include <iomanip>
#include <optional>
#include <string_view>
#include <vector>

#include "common/cp932.h"
#include "common/file.h"
#include "common/game_path.h"
#include "formats/link_file.h"
#include "tools/mvtlink/link_writer.h"
#include "tools/mvtlink/members.h"

namespace morvanta::mvtlink {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "usage: mvtlink create OUT.lnk FILE... | FOLDER     pack files (names stored as CP932)\n"
    "       mvtlink list FILE.lnk                       offset, size and name of each entry\n"
    "       mvtlink extract FILE.lnk [NAME] [-o DIR]    unpack one entry or all (into DIR)\n"
    "       mvtlink --help\n"
    "exit status: 0 success, 1 file or format error, 2 usage error\n";

struct Invocation {
  std::string mode;
  std::vector<std::string> operands;
  std::optional<std::string> directory;
};

std::optional<std::string> parseArguments(std::span<const std::string> args, Invocation& call) {
  if (args.empty()) return "missing command";
  call.mode = args[0];
  if (call.mode != "create" && call.mode != "list" && call.mode != "extract") {
    return "unknown command '" + call.mode + "'";
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-o" && call.mode == "extract") {
      if (i + 1 >= args.size()) return std::string("-o needs a folder");
      call.directory = args[++i];
    } else if (arg.size() > 1 && arg.front() == '-') {
      return "unknown option '" + arg + "'";
    } else {
      call.operands.push_back(arg);
    }
  }
  const std::size_t n = call.operands.size();
  if (call.mode == "create" && n < 2) return std::string("create needs OUT and files or a folder");
  if (call.mode == "list" && n != 1) return std::string("list needs one link file");
  if (call.mode == "extract" && (n < 1 || n > 2)) return std::string("extract needs FILE [NAME]");
  return std::nullopt;
}

int runCreate(const Invocation& call, std::ostream& err) {
  const fs::path output = call.operands[0];
  auto members = collectMembers(std::span(call.operands).subspan(1), output);
  if (auto* problem = std::get_if<std::string>(&members)) {
    err << "mvtlink: " << *problem << "\n";
    return kExitFailure;
  }
  if (std::optional<std::string> problem =
          writeLinkFile(output, std::get<std::vector<MemberFile>>(members))) {
    err << "mvtlink: " << *problem << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

std::optional<LinkFile> openOrSay(const std::string& path, std::ostream& err) {
  LinkOpenResult result = openLinkFile(path);
  if (!result.file) {
    err << "mvtlink: " << path
        << (result.error == LinkOpenError::CannotOpen ? ": cannot open\n" : ": not a link file\n");
  }
  return std::move(result.file);
}

int runList(const Invocation& call, std::ostream& out, std::ostream& err) {
  std::optional<LinkFile> link = openOrSay(call.operands[0], err);
  if (!link) return kExitFailure;
  for (const LinkEntry& entry : link->entries()) {
    out << std::setw(10) << entry.offset << ' ' << std::setw(10) << entry.size << ' '
        << cp932ToUtf8Lossy(entry.name) << '\n';
  }
  return kExitOk;
}

// Entry names may hold backslashes; resolveGamePath keeps every result inside `folder`.
bool extractEntry(LinkFile& link, const LinkEntry& entry, const fs::path& folder,
                  std::ostream& err) {
  const std::string shown = cp932ToUtf8Lossy(entry.name);
  const fs::path target = resolveGamePath(folder, entry.name);
  std::optional<std::vector<std::uint8_t>> bytes = link.read(entry);
  if (!bytes) {
    err << "mvtlink: " << shown << ": body lies outside the file\n";
    return false;
  }
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  std::optional<File> file =
      target == folder ? std::nullopt : File::open(target, File::Mode::WriteTruncate);
  if (!file || !file->writeAll(*bytes)) {
    err << "mvtlink: cannot write " << shown << "\n";
    return false;
  }
  return true;
}

int runExtract(const Invocation& call, std::ostream& err) {
  std::optional<LinkFile> link = openOrSay(call.operands[0], err);
  if (!link) return kExitFailure;
  const fs::path folder = call.directory.value_or(".");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (call.operands.size() == 2) {
    const std::string& wanted = call.operands[1];
    const LinkEntry* entry = link->find(utf8ToCp932(wanted).value_or(wanted));
    if (!entry) {
      err << "mvtlink: no entry named " << wanted << "\n";
      return kExitFailure;
    }
    return extractEntry(*link, *entry, folder, err) ? kExitOk : kExitFailure;
  }
  bool ok = true;
  for (const LinkEntry& entry : link->entries()) ok = extractEntry(*link, entry, folder, err) && ok;
  return ok ? kExitOk : kExitFailure;
}

}  // namespace

int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return kExitOk;
  }
  Invocation call;
  if (std::optional<std::string> problem = parseArguments(args, call)) {
    err << "mvtlink: " << *problem << "\n" << kUsage;
    return kExitUsage;
  }
  if (call.mode == "create") return runCreate(call, err);
  if (call.mode == "list") return runList(call, out, err);
  return runExtract(call, err);
}

}  // namespace morvanta::mvtlink
