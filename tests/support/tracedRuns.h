// The hostsim program run under the system call tracer, as a chosen user with chosen settings: what the
// libraries it starts open, make or change by name is read from the trace, not from what the run says.
#pragma once

#include "prefs/prefsTestSupport.h"
#include "support/hostsimProgram.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tracedRuns {

constexpr char kTracer[] = "/usr/bin/strace";

inline bool tracerFound()
{
  return ::access(kTracer, X_OK) == 0;
}

struct Traced
{
  int code = -1; // the exit status, or -1 when a signal ended it
  std::string out, err, trace;
};

using Settings = std::vector<std::pair<std::string, std::optional<std::string>>>;

// One run of `hostsim MODULE --quiet args` in folder, as uid (its group the same number; root's run when
// 0), with settings set (or unset: nullopt) over the test's own environment, every process it starts traced:
// each call that takes a file's name, with the names its descriptors stand for. Its output and trace go to
// files of scratch, which must be a folder uid may enter.
inline Traced run(const std::vector<std::string>& args, const std::string& folder, uid_t uid,
                  const Settings& settings, const std::string& scratch)
{
  const std::string out = scratch + "/traced-out.txt", err = scratch + "/traced-err.txt",
                    trace = scratch + "/traced.txt";
  for (const std::string& file : {out, err, trace}) {
    ::unlink(file.c_str());
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      if (::fchown(fd, uid, uid) != 0) {
      }
      ::close(fd);
    }
  }
  // Another user starts the copies that user may reach; chosen (and made) before the fork.
  const std::string program = uid != 0 ? hostsimProgram::otherUsersCopy(QOR_HOSTSIM_PROGRAM) : QOR_HOSTSIM_PROGRAM;
  const std::string module = uid != 0 ? hostsimProgram::otherUsersCopy(QOR_PLUGIN_MODULE) : QOR_PLUGIN_MODULE;
  const pid_t child = ::fork();
  if (child == 0) {
    const int o = ::open(out.c_str(), O_WRONLY | O_TRUNC);
    const int e = ::open(err.c_str(), O_WRONLY | O_TRUNC);
    ::dup2(o, 1);
    ::dup2(e, 2);
    for (const auto& [name, value] : settings) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    // The leak checker cannot run under the tracer.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", ((sanitizer ? std::string(sanitizer) + ":" : "") + "detect_leaks=0").c_str(), 1);
    rlimit minutes{180, 180};
    ::setrlimit(RLIMIT_CPU, &minutes);
    if (::chdir(folder.c_str()) != 0)
      _exit(122);
    if (uid != 0 && (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0))
      _exit(120);
    std::vector<const char*> argv{kTracer,
                                  "-f",
                                  "-qq",
                                  "-y",
                                  "-s",
                                  "4096",
                                  "-e",
                                  "trace=%file",
                                  "-o",
                                  trace.c_str(),
                                  "--",
                                  program.c_str(),
                                  module.c_str(),
                                  "--quiet"};
    for (const std::string& a : args)
      argv.push_back(a.c_str());
    argv.push_back(nullptr);
    ::execv(kTracer, const_cast<char* const*>(argv.data()));
    _exit(121);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  Traced t;
  t.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  t.out = prefsTest::readBytes(out);
  t.err = prefsTest::readBytes(err);
  t.trace = prefsTest::readBytes(trace);
  return t;
}

// The trace's lines where a call opens, makes, renames, links, removes or changes the mode, owner or times of
// a name (or of what a descriptor it is given stands for) whose text holds marker: what was read or written
// there. Looks are left out: the calls that only look at a name (stat, access, readlink) and opens for a
// place alone (O_PATH), which is how the run's own checks go.
inline std::vector<std::string> touched(const std::string& trace, const std::string& marker)
{
  static const char* const kCalls[] = {"open",    "openat",   "openat2",   "creat",     "mkdir",
                                       "mkdirat", "rename",   "renameat",  "renameat2", "link",
                                       "linkat",  "symlink",  "symlinkat", "unlink",    "unlinkat",
                                       "rmdir",   "truncate", "chmod",     "fchmodat",  "chown",
                                       "lchown",  "fchownat", "utimensat", "mknod",     "mknodat"};
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < trace.size();) {
    const std::size_t end = std::min(trace.find('\n', at), trace.size());
    const std::string line = trace.substr(at, end - at);
    at = end + 1;
    if (line.find(marker) == std::string::npos || line.find("O_PATH") != std::string::npos)
      continue;
    // "PID call(" (or "call(" with one process)
    std::size_t name = line.find_first_not_of("0123456789 ");
    const std::size_t paren = line.find('(', name);
    if (name == std::string::npos || paren == std::string::npos)
      continue;
    const std::string call = line.substr(name, paren - name);
    for (const char* each : kCalls)
      if (call == each) {
        lines.push_back(line);
        break;
      }
  }
  return lines;
}

} // namespace tracedRuns
