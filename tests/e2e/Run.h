/*
 * Turns an argument list into one quoted shell command, runs it, and parses JSON files that the
 * run left in the object's own directory.
 */
#pragma once
// Runs the tumblestack executable in a fresh data directory and reads what it wrote.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/DumpWalk.h"
#include "tests/e2e/RunCommand.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {

class GameRun {
 public:
  // Repeated Exec calls on one object share this directory, so a later run starts with the data an
  // earlier one left.
  TempDir dir;
  RunResult Exec(const std::vector<std::string>& args, bool withDataDir = true) const {
    std::string cmd = ShellQuote(TS_EXECUTABLE);
    if (withDataDir) cmd += " --data-dir " + ShellQuote((dir.Path() / "data").string());
    for (auto& a : args) cmd += " " + ShellQuote(a);
    return RunCommand(cmd);
  }
  std::string PathOf(const std::string& name) const { return (dir.Path() / name).string(); }
  nlohmann::json ReadJson(const std::string& name) const {
    std::ifstream in(PathOf(name));
    return nlohmann::json::parse(in);
  }
  // A file that cannot be opened gives an empty vector here, while ReadJson throws a parse error.
  std::vector<nlohmann::json> ReadJsonLines(const std::string& name) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(PathOf(name));
    std::string line;
    while (std::getline(in, line))
      if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

}  // namespace ts::testing
