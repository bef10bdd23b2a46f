#include "platform/qt/qt_desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>

#include "common/cp932.h"
#include "platform/qt/qt_text.h"

namespace morvanta {
namespace {

// xdg-open that finds no browser says so within a fraction of a second.
constexpr int kLauncherAnswerMs = 1500;

// Runs `argv` and writes its exit status (127 when it could not be run) into `pipe`, from a
// process that waits for it. This process, the engine's child, leaves at once for the
// caller to reap, so the one that waits is no child of the engine's: nothing is left for
// the engine to reap, and a browser the launcher starts outlives the engine. Runs in the
// child of a fork: only calls that are safe there.
[[noreturn]] void runAndReport(char* const argv[], int pipe) {
  const pid_t between = ::fork();
  if (between != 0) ::_exit(between < 0 ? 1 : 0);
  const pid_t launcher = ::fork();
  if (launcher == 0) {
    ::execv(argv[0], argv);
    ::_exit(127);
  }
  int status = 0;
  unsigned char answer = 127;
  if (launcher > 0 && ::waitpid(launcher, &status, 0) == launcher && WIFEXITED(status)) {
    answer = static_cast<unsigned char>(WEXITSTATUS(status));
  }
  [[maybe_unused]] const ssize_t written = ::write(pipe, &answer, 1);
  ::_exit(0);
}

// Qt hands a web address to xdg-open when there is one, and counts it opened once xdg-open
// has started, though without a browser xdg-open then fails at once: the player clicked and
// nothing came. So xdg-open is run here and given a moment to fail; one still running then
// has found its browser (it waits for some of them to close).
bool launchAndWatch(const QByteArray& program, const QByteArray& argument) {
  QByteArray programText = program;
  QByteArray argumentText = argument;
  char* const argv[] = {programText.data(), argumentText.data(), nullptr};
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    runAndReport(argv, ends[1]);
  }
  ::close(ends[1]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    ::close(ends[0]);
    return false;
  }
  pollfd answerReady{ends[0], POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&answerReady, 1, kLauncherAnswerMs);
  } while (ready < 0 && errno == EINTR);
  unsigned char answer = 0;
  // No answer in time: still running, so it has taken the address.
  const bool taken = ready == 0 || (::read(ends[0], &answer, 1) == 1 && answer == 0);
  ::close(ends[0]);
  return taken;
}

}  // namespace

void QtDesktop::setClipboardText(const std::string& cp932) {
  // Kept with its CR LF line ends: the text is meant to be pasted into mail as it is.
  const QString text = QString::fromStdString(cp932ToUtf8Lossy(cp932));
  QGuiApplication::clipboard()->setText(text);
}

bool QtDesktop::openAddress(const std::string& cp932) {
  const QUrl address = QUrl::fromUserInput(qtTextFromCp932(cp932));
  if (!address.isValid()) return false;
  // In a sandbox the desktop portal opens it, and answers for it.
  const bool sandboxed =
      QFile::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP");
  const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (sandboxed || launcher.isEmpty()) return QDesktopServices::openUrl(address);
  return launchAndWatch(QFile::encodeName(launcher), address.toEncoded());
}

}  // namespace morvanta
