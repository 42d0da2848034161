#pragma once
// A private X server (Xvfb) for window tests: started on a display number it picks itself,
// its screen kept in a file that tests read, stopped by its pid. Also the test's handle on a
// program run in the background, and xdotool driving the real mouse on that server.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/RunCommand.h"

extern char** environ;

namespace ts::testing {

// Waits up to `seconds` for `ready` to hold, checking every 20 ms.
template <class F>
bool WaitFor(F ready, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// A child process started with extra environment variables, its output sent to a file.
class Child {
 public:
  Child() = default;
  Child(const std::vector<std::string>& args, const std::vector<std::string>& env,
        const std::string& outputFile, int keepFd = -1) {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    for (const auto& e : env) envText.push_back(e);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    (void)keepFd;  // inherited as it is: not close-on-exec
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  Child(Child&& o) noexcept : pid_(o.pid_), status_(o.status_) { o.pid_ = -1; }
  Child& operator=(Child&& o) noexcept {
    std::swap(pid_, o.pid_);
    std::swap(status_, o.status_);
    return *this;
  }
  ~Child() { Stop(); }

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  bool Running() {
    if (pid_ <= 0 || status_) return false;
    int s = 0;
    if (waitpid(pid_, &s, WNOHANG) == pid_) status_ = s;
    return !status_;
  }
  // Sends `sig` and waits up to `seconds` for the exit; then kills. The exit code, or -1.
  int Signal(int sig, double seconds) {
    if (pid_ <= 0) return -1;
    if (Running()) kill(pid_, sig);
    if (!WaitFor([&] { return !Running(); }, seconds)) {
      kill(pid_, SIGKILL);
      int s = 0;
      waitpid(pid_, &s, 0);
      status_ = s;
      pid_ = -1;
      return -1;
    }
    pid_ = -1;
    return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1;
  }
  int Wait(double seconds) {
    if (pid_ <= 0) return -1;
    if (!WaitFor([&] { return !Running(); }, seconds)) return Signal(SIGKILL, 5);
    pid_ = -1;
    return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1;
  }
  void Stop() {
    if (pid_ > 0) Signal(SIGTERM, 5);
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

inline std::string ReadWhole(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The screen of an X server, read from the file Xvfb keeps it in (XWD, 32 bits a pixel).
struct ScreenImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class Xvfb {
 public:
  // Starts Xvfb on a free display; `Error()` says why when it could not.
  Xvfb(const std::filesystem::path& dir, int width, int height) : dir_(dir) {
    std::filesystem::create_directories(dir_);
    int fds[2];
    if (pipe(fds) != 0) {
      error_ = "no pipe";
      return;
    }
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = Child({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", size, "-fbdir",
                     dir_.string(), "-nolisten", "tcp", "-noreset"},
                    {}, (dir_ / "xvfb.log").string(), fds[1]);
    close(fds[1]);
    if (!server_.Started()) {
      close(fds[0]);
      error_ = "Xvfb is not installed (scripts/setup installs it)";
      return;
    }
    // Xvfb writes its display number to the pipe once it accepts clients.
    std::string number;
    char c = 0;
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    WaitFor(
        [&] {
          while (read(fds[0], &c, 1) == 1) {
            if (c == '\n') return true;
            number += c;
          }
          return !server_.Running();
        },
        30);
    close(fds[0]);
    if (number.empty() || !server_.Running()) {
      error_ = "Xvfb did not start: " + ReadWhole(dir_ / "xvfb.log");
      server_.Stop();
      return;
    }
    display_ = ":" + number;
  }
  ~Xvfb() { server_.Stop(); }

  bool Running() const { return !display_.empty(); }
  const std::string& Error() const { return error_; }
  const std::string& Display() const { return display_; }
  pid_t Pid() const { return server_.Pid(); }

  // Runs xdotool with `args` on this display; its output, and whether it succeeded.
  bool XDo(const std::string& args, std::string* output = nullptr) const {
    const RunResult r = RunCommand("DISPLAY=" + display_ + " timeout 30 xdotool " + args);
    if (output) *output = r.output;
    return r.exitCode == 0;
  }

  ScreenImage Screen() const {
    const std::string data = ReadWhole(dir_ / "Xvfb_screen0");
    ScreenImage img;
    auto field = [&](int i) -> std::uint32_t {
      std::uint32_t v = 0;
      for (int b = 0; b < 4; ++b)
        v = (v << 8) | static_cast<unsigned char>(data[static_cast<std::size_t>(i * 4 + b)]);
      return v;
    };
    if (data.size() < 100) return img;
    const std::uint32_t headerSize = field(0), bitsPerPixel = field(11), bytesPerLine = field(12),
                        ncolors = field(19);
    const std::uint32_t byteOrder = field(7);
    img.width = static_cast<int>(field(4));
    img.height = static_cast<int>(field(5));
    const std::size_t start = headerSize + ncolors * 12;
    if (bitsPerPixel != 32 ||
        data.size() < start + static_cast<std::size_t>(bytesPerLine) * img.height)
      return {};
    img.pixels.resize(static_cast<std::size_t>(img.width) * img.height);
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const auto* p =
            reinterpret_cast<const unsigned char*>(data.data() + start + y * bytesPerLine + x * 4);
        const std::uint32_t v = byteOrder == 0
                                    ? (p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24)
                                    : (p[3] | p[2] << 8 | p[1] << 16 | std::uint32_t{p[0]} << 24);
        img.pixels[static_cast<std::size_t>(y) * img.width + x] = v & 0xffffff;
      }
    return img;
  }

 private:
  std::filesystem::path dir_;
  Child server_;
  std::string display_;
  std::string error_;
};

}  // namespace ts::testing
