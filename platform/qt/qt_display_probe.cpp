#include "platform/qt/qt_display_probe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/shared_library.h"

namespace morvanta {
namespace {

// A server's reset lasts a moment; a display that is not there fails every try at once,
// so a start without one waits no more than the pauses in between.
constexpr int kX11Attempts = 5;
constexpr auto kX11Pause = std::chrono::milliseconds(20);

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The toolkit's default and its two desktop plugins look for a display; any other plugin
// (offscreen, vnc, eglfs, ...) draws without one.
bool looksForDisplay(std::string_view platform) {
  while (!platform.empty()) {
    const std::size_t end = platform.find(';');
    const std::string_view plugin = platform.substr(0, end);
    if (!plugin.starts_with("xcb") && !plugin.starts_with("wayland")) return false;
    if (end == std::string_view::npos) break;
    platform.remove_prefix(end + 1);
  }
  return true;
}

bool waylandReachable(const DisplayNames& names) {
  if (names.wayland.empty()) return false;
  const bool absolute = names.wayland.front() == '/';
  if (!absolute && names.runtimeDir.empty()) return false;
  const std::string path = absolute ? names.wayland : names.runtimeDir + "/" + names.wayland;
  sockaddr_un address{};
  if (path.size() >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool connected =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return connected;
}

// libxcb, bound only here: the toolkit's X plugin loads it anyway.
struct XcbFunctions {
  void* (*connect)(const char* display, int* screen) = nullptr;
  int (*hasError)(void* connection) = nullptr;
  void (*disconnect)(void* connection) = nullptr;
};

std::optional<XcbFunctions> xcbFunctions() {
  std::string error;
  const std::optional<SharedLibrary> xcb = SharedLibrary::open("libxcb.so.1", error);
  XcbFunctions functions;
  if (!xcb || !xcb->bind(functions.connect, "xcb_connect") ||
      !xcb->bind(functions.hasError, "xcb_connection_has_error") ||
      !xcb->bind(functions.disconnect, "xcb_disconnect")) {
    return std::nullopt;
  }
  // The library is never unloaded, so its functions outlive the handle.
  return functions;
}

}  // namespace

DisplayNames DisplayNames::fromEnvironment() {
  return {environment("QT_QPA_PLATFORM"), environment("DISPLAY"), environment("WAYLAND_DISPLAY"),
          environment("XDG_RUNTIME_DIR")};
}

void X11Disconnect::operator()(void* connection) const {
  if (close != nullptr) close(connection);
}

DisplayProbe::X11Connection DisplayProbe::connectX11(const std::string& display) {
  const std::optional<XcbFunctions> xcb = xcbFunctions();
  if (!xcb) return nullptr;
  for (int attempt = 0; attempt < kX11Attempts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kX11Pause);
    // A connection that failed is still xcb's to free.
    X11Connection connection(xcb->connect(display.c_str(), nullptr), {xcb->disconnect});
    if (connection && xcb->hasError(connection.get()) == 0) return connection;
  }
  return nullptr;
}

DisplayProbe DisplayProbe::open(const DisplayNames& names) {
  DisplayProbe probe;
  if (!looksForDisplay(names.platform)) {
    probe.reachable_ = true;
    return probe;
  }
  if (!names.x11.empty()) probe.x11_ = connectX11(names.x11);
  probe.reachable_ = probe.x11_ != nullptr || waylandReachable(names);
  return probe;
}

}  // namespace morvanta
