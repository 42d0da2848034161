#pragma once
// Runs a shell command and reads what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace ts::testing {

struct RunResult {
  int exitCode = -1;   // -1 when the command could not start or did not exit by itself
  std::string output;  // standard error and output together
};

inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// `cmd` runs under /bin/sh with its standard error joined to its output.
inline RunResult RunCommand(const std::string& cmd) {
  RunResult r;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace ts::testing
