/*
 * Builds one quoted shell command, runs it to its end and keeps its output and exit code, then
 * parses JSON files the program left in the same temporary directory. Names given to the readers
 * resolve through PathOf, so hand the program paths from PathOf and run it before reading.
 * FindComponent returns a pointer into the dump, valid only while that dump lives unchanged.
 */
#pragma once
// Runs the tumblestack executable in a fresh data directory and reads what it wrote.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace ts::testing {

struct RunResult {
  int exitCode = -1;
  std::string output;  // standard error and output together
};

// Nothing is special inside single quotes except the quote itself, so each one closes the string,
// adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class GameRun {
 public:
  TempDir dir;
  RunResult Exec(const std::vector<std::string>& args, bool withDataDir = true) const {
    std::string cmd = ShellQuote(TS_EXECUTABLE);
    if (withDataDir) cmd += " --data-dir " + ShellQuote((dir.Path() / "data").string());
    for (auto& a : args) cmd += " " + ShellQuote(a);
    cmd += " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    // The pipe is drained first, since closing it early would lose output and could end the
    // program with SIGPIPE.
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  std::string PathOf(const std::string& name) const { return (dir.Path() / name).string(); }
  nlohmann::json ReadJson(const std::string& name) const {
    std::ifstream in(PathOf(name));
    return nlohmann::json::parse(in);
  }
  // A missing file gives an empty list here, while ReadJson throws on one; a malformed line throws
  // in both.
  std::vector<nlohmann::json> ReadJsonLines(const std::string& name) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(PathOf(name));
    std::string line;
    while (std::getline(in, line))
      if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

// The first component of `type` in a dump, depth first over every scene.
inline const nlohmann::json* FindComponent(const nlohmann::json& dump, const std::string& type) {
  std::function<const nlohmann::json*(const nlohmann::json&)> walk =
      [&](const nlohmann::json& objs) -> const nlohmann::json* {
    for (auto& o : objs) {
      for (auto& c : o["components"])
        if (c["type"] == type) return &c;
      if (auto* f = walk(o["children"])) return f;
    }
    return nullptr;
  };
  for (auto& s : dump["scenes"])
    if (auto* f = walk(s["objects"])) return f;
  return nullptr;
}

}  // namespace ts::testing
