// The hostsim program and ./run run as processes, as a user runs them: stdout on a file, stderr on a file
// (a log) or a terminal, with the exit code; and the fixture that runs them in a folder of the test's own.
#pragma once

#include "prefs/prefsTestSupport.h"
#include "support/hostsimProgram.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace cliprocess {

using prefsTest::readBytes;

struct Ran
{
  int code = -1;
  std::string out, err;
};

struct Launch
{
  std::string folder;           // the working folder
  bool terminal = false;        // stderr on a terminal, else on a file (a log)
  std::vector<std::string> env; // NAME=VALUE added to the environment
  bool asNobody = false;        // as root: run as nobody, so that permissions count
  std::vector<int> closed;      // standard streams the program is started without (a shell's >&-)
};

// Runs a program as a process: stdout on a file, stderr on a file or a terminal (or either closed).
inline Ran runProcess(const std::string& program, const std::vector<std::string>& args, const Launch& launch)
{
  char outPattern[] = "/tmp/qor-cli-out-XXXXXX", errPattern[] = "/tmp/qor-cli-err-XXXXXX";
  const int outFd = mkstemp(outPattern), errFd = mkstemp(errPattern);
  int master = -1, slave = -1;
  if (launch.terminal && openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
    return {};
  // Nobody starts the copies of the build's program and plug-in that nobody may reach.
  const bool asNobody = launch.asNobody && geteuid() == 0;
  const std::string started = asNobody ? hostsimProgram::otherUsersCopy(program) : program;
  std::vector<std::string> given = args;
  for (std::string& arg : given)
    arg = asNobody ? hostsimProgram::otherUsersCopy(arg) : arg;
  const pid_t child = fork();
  if (child == 0) {
    if (!launch.folder.empty() && chdir(launch.folder.c_str()) != 0)
      _exit(126);
    for (const std::string& pair : launch.env)
      putenv(const_cast<char*>(pair.c_str()));
    if (asNobody && (setgid(65534) != 0 || setuid(65534) != 0))
      _exit(125);
    dup2(outFd, 1);
    dup2(launch.terminal ? slave : errFd, 2);
    for (const int fd : launch.closed)
      close(fd);
    std::vector<char*> argv;
    for (const std::string& arg : given)
      argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(started.c_str(), argv.data());
    _exit(127);
  }
  Ran ran;
  if (launch.terminal) {
    close(slave);
    char buffer[4096];
    for (;;) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 100) > 0) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n > 0) {
          ran.err.append(buffer, size_t(n));
          continue;
        }
        if (n < 0 && errno == EINTR)
          continue;
        break; // EIO: the program has closed its end
      }
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) {
        ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
    }
    close(master);
  }
  if (ran.code < 0) {
    int status = 0;
    waitpid(child, &status, 0);
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  close(outFd);
  close(errFd);
  ran.out = readBytes(outPattern);
  if (!launch.terminal)
    ran.err = readBytes(errPattern);
  unlink(outPattern);
  unlink(errPattern);
  return ran;
}

inline std::vector<std::string> lines(const std::string& text)
{
  std::vector<std::string> all;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    all.push_back(line);
  return all;
}

inline std::string lastLine(const std::string& text)
{
  const std::vector<std::string> all = lines(text);
  return all.empty() ? std::string() : all.back();
}

// What a shell command prints on stdout; its exit status in code (-1 when a signal ended it).
inline std::string readCommand(const std::string& command, int& code)
{
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
    output.append(buffer, n);
  const int status = pclose(pipe);
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

// Two strokes 0.2 apart: joined at a distance of 0.3, not at the default 0.05.
inline const char* const kNear =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 10'>"
    "<path id='a' d='M0 5 L10 5' stroke='black' fill='none'/><path id='b' d='M10.2 5 L20 5' stroke='black' "
    "fill='none'/></svg>";

// The hostsim program as ./run starts it, run in a folder of the test's own. Its preferences are the
// test process's unless appData names a folder for them.
class ProgramInFolder : public ::testing::Test
{
protected:
  Ran run(std::vector<std::string> args, Launch launch = {})
  {
    args.insert(args.begin(), {"./run", QOR_PLUGIN_MODULE});
    if (launch.folder.empty())
      launch.folder = folder.path();
    if (!appData.empty())
      launch.env.push_back("LOCALAPPDATA=" + appData);
    return runProcess(QOR_HOSTSIM_PROGRAM, args, launch);
  }
  // Past the first run's welcome alert.
  void firstRun() { run({"--help"}); }
  void write(const std::string& name, const std::string& text)
  {
    prefsTest::writeBytes(folder.file(name), text);
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(folder.file(name)); }
  std::string copyExample(const std::string& name)
  {
    std::filesystem::copy_file(std::string(QOR_SOURCE_DIR "/examples/") + name, folder.file(name));
    return name;
  }
  std::string preferenceFile() const
  {
    return (appData.empty() ? std::string(std::getenv("LOCALAPPDATA")) : appData) +
           "/Tessfold/Junctate 16/Preferences";
  }

  prefsTest::TempFolder folder;
  std::string appData;
};

// The same, with a preference file of the test's own, past the first run's welcome alert.
class ProgramWithOwnPreferences : public ProgramInFolder
{
protected:
  void SetUp() override
  {
    appData = folder.file("appdata");
    firstRun();
  }
};

} // namespace cliprocess
