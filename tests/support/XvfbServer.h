// XvfbServer: an X server of our own for the windowed tests, on the first free display of a
// range, stopped when the object goes. ok() is false (tests skip) when Xvfb is not installed.
#pragma once

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace vx::test {

class XvfbServer {
 public:
  // Tries displays firstDisplay .. lastDisplay - 1 with a screen of `screen` ("WxHxD").
  XvfbServer(int firstDisplay, int lastDisplay, const std::string& screen) {
    namespace fs = std::filesystem;
    const char* xvfb = "/usr/bin/Xvfb";
    if (access(xvfb, X_OK) != 0) return;
    for (int n = firstDisplay; n < lastDisplay; ++n) {
      const std::string number = std::to_string(n);
      const fs::path socket = fs::path("/tmp/.X11-unix") / ("X" + number);
      if (fs::exists(fs::path("/tmp") / (".X" + number + "-lock")) || fs::exists(socket)) continue;
      const std::string name = ":" + number;
      pid_t child = fork();
      if (child == 0) {
        // -noreset: by default the server starts over each time its last client goes, and a
        // window opened meanwhile (the next test's) finds no display.
        execl(xvfb, "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
              static_cast<char*>(nullptr));
        _exit(127);
      }
      // The socket's file appears before the server listens on it: a window opened in between
      // finds no display. Ready is when a connection is taken.
      bool ready = false;
      for (int i = 0; i < 100 && !ready; ++i) {
        ready = Accepts(socket);
        if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (!ready || waitpid(child, nullptr, WNOHANG) != 0) {  // taken by a server starting at the same time, or failed
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        continue;
      }
      pid_ = child;
      display_ = name;
      return;
    }
  }
  ~XvfbServer() { Stop(); }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  bool ok() const { return pid_ > 0; }
  const std::string& display() const { return display_; }

 private:
  static bool Accepts(const std::filesystem::path& socketPath) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
  }

  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace vx::test
