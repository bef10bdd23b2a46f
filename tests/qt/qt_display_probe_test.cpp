// Whether a display answers, asked before the toolkit asks: over a stand-in X server on an
// abstract socket (the first place libxcb looks) and a stand-in Wayland socket.

#include "platform/qt/qt_display_probe.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace morvanta {
namespace {

// A listening Unix socket, closed with the object; `abstractName` without the leading NUL.
class Listener {
 public:
  explicit Listener(const std::string& path, bool abstract = false) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + abstract);
    listening_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                 ::listen(fd_, 4) == 0;
  }
  ~Listener() {
    if (fd_ >= 0) ::close(fd_);
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  bool listening() const { return listening_; }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  bool listening_ = false;
};

// An X server that, like one resetting as its last client leaves, drops the first
// connection in the middle of its set-up, then accepts the next and serves it until the
// client goes.
class ResettingXServer {
 public:
  explicit ResettingXServer(int display)
      : listener_("/tmp/.X11-unix/X" + std::to_string(display), true),
        thread_([this] { serve(); }) {}
  ~ResettingXServer() {
    stop_ = true;
    thread_.join();
  }
  ResettingXServer(const ResettingXServer&) = delete;
  ResettingXServer& operator=(const ResettingXServer&) = delete;

  bool listening() const { return listener_.listening(); }
  int connections() const { return connections_; }
  bool clientLeft() const { return clientLeft_; }

 private:
  // Waits until `fd` can be read, or the server is stopped.
  bool readable(int fd) {
    pollfd wanted{fd, POLLIN, 0};
    while (!stop_) {
      if (::poll(&wanted, 1, 10) > 0) return true;
    }
    return false;
  }
  void serve() {
    if (!listener_.listening()) return;
    std::array<char, 4096> request{};
    for (int served = 0; served < 2; ++served) {
      if (!readable(listener_.fd())) return;
      const int client = ::accept(listener_.fd(), nullptr, nullptr);
      if (client < 0) return;
      ++connections_;
      if (readable(client) && ::read(client, request.data(), request.size()) > 0 && served == 1) {
        // Accepted: protocol 11.0, and no screens, formats or vendor to speak of.
        std::array<unsigned char, 40> setup{};
        setup[0] = 1;
        setup[2] = 11;
        setup[6] = (setup.size() - 8) / 4;
        if (::write(client, setup.data(), setup.size()) == ssize_t(setup.size())) {
          while (readable(client) && ::read(client, request.data(), request.size()) > 0) {
          }
          clientLeft_ = !stop_;
        }
      }
      ::close(client);
    }
  }

  Listener listener_;
  std::atomic<bool> stop_ = false;
  std::atomic<int> connections_ = 0;
  std::atomic<bool> clientLeft_ = false;
  std::thread thread_;
};

// A display number nobody serves in this test's run.
int unusedDisplay(int from) {
  for (int display = from;; ++display) {
    const Listener probe("/tmp/.X11-unix/X" + std::to_string(display), true);
    if (probe.listening()) return display;
  }
}

TEST(DisplayProbe, NoDisplayOnlyWhenNoneAnswers) {
  const std::filesystem::path runtime = testing::TempDir() + "display_probe_runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::remove(runtime / "wayland-test");  // left by an earlier run
  const Listener compositor((runtime / "wayland-test").string());
  ASSERT_TRUE(compositor.listening());
  const std::string nowhere = ":" + std::to_string(unusedDisplay(4000 + getpid() % 1000));
  struct Case {
    const char* what;
    DisplayNames names;
    bool reachable;
  };
  const Case cases[] = {
      {"nothing named", {}, false},
      {"an X server that is not there", {"", nowhere, "", ""}, false},
      {"the same through the X plugin", {"xcb", nowhere, "", ""}, false},
      {"a Wayland socket nobody listens on", {"", "", "wayland-gone", runtime.string()}, false},
      {"a Wayland compositor", {"", nowhere, "wayland-test", runtime.string()}, true},
      {"a compositor by its full path", {"", "", (runtime / "wayland-test").string(), ""}, true},
      {"a plugin that needs no display", {"offscreen", "", "", ""}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DisplayProbe probe = DisplayProbe::open(c.names);
    EXPECT_EQ(probe.reachable(), c.reachable);
    EXPECT_FALSE(probe.holdsX11());
  }
}

// A server reset while the connection was being set up is not the end: the probe tries
// again, and stays connected so that the server cannot reset under the toolkit's own
// connection; it lets go when it ends.
TEST(DisplayProbe, ReachesAnXServerThatResetAndHoldsItUntilItEnds) {
  const int display = unusedDisplay(5000 + getpid() % 1000);
  const ResettingXServer server(display);
  ASSERT_TRUE(server.listening());
  DisplayNames names;
  names.x11 = ":" + std::to_string(display);
  {
    const DisplayProbe probe = DisplayProbe::open(names);
    EXPECT_TRUE(probe.reachable());
    EXPECT_TRUE(probe.holdsX11());
    EXPECT_EQ(server.connections(), 2);
    EXPECT_FALSE(server.clientLeft());
  }
  for (int wait = 0; wait < 500 && !server.clientLeft(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(server.clientLeft());
}

}  // namespace
}  // namespace morvanta
