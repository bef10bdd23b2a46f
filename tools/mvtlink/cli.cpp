/*
 * Parses the mvtlink command line into an Invocation and runs create, list or extract. Create
 * collects the members and writes the link file, then reopens the written file to warn about waves
 * the engine cannot play. List prints each entry's offset, size and name. Extract writes one named
 * entry, or every entry, under a folder. Names are converted between UTF-8 and CP932 wherever they
 * cross between the command line and the file, and results map to the exit codes in the usage
 * text.
 */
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
#include "tools/mvtlink/wave_check.h"

namespace morvanta::mvtlink {
namespace {

namespace fs = std::filesystem;

constexpr cli::Tool kTool{
    .name = "mvtlink",
    .usage =
        "usage: mvtlink create OUT.lnk FILE... | FOLDER     pack files (names stored as CP932)\n"
        "       mvtlink list FILE.lnk                       offset, size and name of each entry\n"
        "       mvtlink extract FILE.lnk [NAME] [-o DIR]    unpack one entry or all (into DIR)\n"
        "       mvtlink --help\n"
        "exit status: 0 success, 1 file or format error, 2 usage error\n",
};

// The command word, its positional operands in order, and the folder given with -o.
struct Invocation {
  std::string mode;
  std::vector<std::string> operands;
  std::optional<std::string> directory;
};

cli::Problem parseArguments(std::span<const std::string> args, Invocation& call) {
  if (cli::Problem problem = cli::takeCommand(args, {"create", "list", "extract"}, call.mode)) {
    return problem;
  }
  // Only extract takes a folder to write into; for the other commands -o is unknown.
  const cli::ValueOption directory{"-o", "-o needs a folder",
                                   [&](const std::string& value) -> cli::Problem {
                                     call.directory = value;
                                     return std::nullopt;
                                   }};
  const std::span<const cli::ValueOption> options =
      call.mode == "extract" ? std::span(&directory, 1) : std::span<const cli::ValueOption>();
  const auto operand = [&](const std::string& arg) -> cli::Problem {
    call.operands.push_back(arg);
    return std::nullopt;
  };
  if (cli::Problem problem = cli::takeArguments(args.subspan(1), options, operand)) {
    return problem;
  }
  // Operand counts are checked per command after all options are taken. Example: "create out.lnk"
  // has n = 1 and is refused.
  const std::size_t n = call.operands.size();
  if (call.mode == "create" && n < 2) return std::string("create needs OUT and files or a folder");
  if (call.mode == "list" && n != 1) return std::string("list needs one link file");
  if (call.mode == "extract" && (n < 1 || n > 2)) return std::string("extract needs FILE [NAME]");
  return std::nullopt;
}

// Read back from the file just written, so the header is judged at the very place the
// engine will read it. The pack stands either way; the game would fail to play the sound.
void warnOfUnplayableWaves(const fs::path& output, std::ostream& err) {
  LinkOpenResult written = openLinkFile(output);
  if (!written.file) return;
  for (const UnplayableWave& wave : unplayableWaves(*written.file)) {
    cli::complain(kTool, err,
                  {"warning: ", cp932ToUtf8Lossy(wave.name), ": the engine cannot play this wave (",
                   describeWaveHeaderError(wave.error), ")"});
  }
}

int runCreate(const Invocation& call, std::ostream& err) {
  const fs::path output = call.operands[0];
  // The output path is passed along so that a folder input leaves out the file being written.
  auto members = collectMembers(std::span(call.operands).subspan(1), output);
  if (auto* problem = std::get_if<std::string>(&members)) return cli::fail(kTool, err, {*problem});
  if (std::optional<std::string> problem =
          writeLinkFile(output, std::get<std::vector<MemberFile>>(members))) {
    return cli::fail(kTool, err, {*problem});
  }
  // Warnings never change the exit status; the pack has already been written.
  warnOfUnplayableWaves(output, err);
  return kExitOk;
}

// Reports why the file failed to open and returns an empty optional; callers only test for
// emptiness.
std::optional<LinkFile> openOrSay(const std::string& path, std::ostream& err) {
  LinkOpenResult result = openLinkFile(path);
  if (!result.file) {
    cli::complain(
        kTool, err,
        {path, result.error == LinkOpenError::CannotOpen ? ": cannot open" : ": not a link file"});
  }
  return std::move(result.file);
}

int runList(const Invocation& call, std::ostream& out, std::ostream& err) {
  std::optional<LinkFile> link = openOrSay(call.operands[0], err);
  if (!link) return kExitFailure;
  for (const LinkEntry& entry : link->entries()) {
    // The offset and size are right-aligned in 10-wide columns, and names are shown as UTF-8.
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
    cli::complain(kTool, err, {shown, ": body lies outside the file"});
    return false;
  }
  std::error_code ec;
  // Errors here are ignored; a missing folder shows up as a failed open just below.
  fs::create_directories(target.parent_path(), ec);
  // A name that resolves to the folder itself is not written and counts as a failure.
  std::optional<File> file =
      target == folder ? std::nullopt : File::open(target, File::Mode::WriteTruncate);
  if (!file || !file->writeAll(*bytes)) {
    cli::complain(kTool, err, {"cannot write ", shown});
    return false;
  }
  return true;
}

int runExtract(const Invocation& call, std::ostream& err) {
  std::optional<LinkFile> link = openOrSay(call.operands[0], err);
  if (!link) return kExitFailure;
  const fs::path folder = call.directory.value_or(".");
  std::error_code ec;
  // The error is ignored; if the folder is unusable, each entry's write reports it.
  fs::create_directories(folder, ec);
  if (call.operands.size() == 2) {
    const std::string& wanted = call.operands[1];
    // The name is looked up in its CP932 form; a name with characters outside CP932 is tried as
    // its raw UTF-8 bytes.
    const LinkEntry* entry = link->find(utf8ToCp932(wanted).value_or(wanted));
    if (!entry) return cli::fail(kTool, err, {"no entry named ", wanted});
    return extractEntry(*link, *entry, folder, err) ? kExitOk : kExitFailure;
  }
  bool ok = true;
  // The call comes before && ok so that every entry is attempted even after one fails.
  for (const LinkEntry& entry : link->entries()) ok = extractEntry(*link, entry, folder, err) && ok;
  return ok ? kExitOk : kExitFailure;
}

int runInvocation(const Invocation& call, std::ostream& out, std::ostream& err) {
  if (call.mode == "create") return runCreate(call, err);
  if (call.mode == "list") return runList(call, out, err);
  // Parsing admits only three commands, so anything else reaching here is extract.
  return runExtract(call, err);
}

}  // namespace

int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  return cli::runCommandLine<Invocation>(kTool, args, out, err, parseArguments, runInvocation);
}

}  // namespace morvanta::mvtlink
