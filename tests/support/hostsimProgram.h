// The hostsim program run as a process, as a user runs it: its output into files (a program left
// waiting never blocks on a full pipe), with settings of its own, as another user, under a file-size
// limit; and what such tests ask of the system around it.
#pragma once

#include "prefs/prefsTestSupport.h"
#include "support/otherUserBuild.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace hostsimProgram {

constexpr uid_t kNobody = 65534;

struct Finished
{
  int code = -1;  // the exit status, or -1 when a signal ended it
  int signal = 0; // the signal that ended it
  std::string out, err;
};

struct Options
{
  std::string appData = ""; // its local application data; the test process's when empty
  bool asOtherUser = false; // as root: run as nobody, so that permissions count
  rlim_t fileSizeLimit = RLIM_INFINITY;
  int out = -1;            // its stdout; a file of the scratch folder when none
  std::string folder = ""; // the folder it runs in; the test's when empty
  // As another user: who (its group the same number), and its other groups where any are given.
  uid_t user = kNobody;
  std::vector<gid_t> groups = {};
  bool cacheInScratch = true; // as another user: XDG_CACHE_HOME a folder of scratch (else as it is)
};

// Why no run as another user can be made here, or "" where one can: it takes root, the system's leave to
// become that user, and copies of the program and the plug-in within that user's reach
// (support/otherUserBuild.h: the build itself may lie below a folder only root may enter). Worked out
// once a process; the copies are made then.
inline const std::string& whyNoOtherUser()
{
  static std::vector<std::string> copies;
  static const std::string why =
      otherUserBuild::whyNotAs(kNobody, {QOR_HOSTSIM_PROGRAM, QOR_PLUGIN_MODULE}, copies);
  return why;
}

inline bool otherUserCanRun()
{
  return whyNoOtherUser().empty();
}

// The program and the plug-in as another user runs them: their copies, where those are made (as root),
// else the build's own.
inline std::string otherUsersCopy(const std::string& path)
{
  if (::geteuid() != 0 || !otherUserCanRun() || (path != QOR_HOSTSIM_PROGRAM && path != QOR_PLUGIN_MODULE))
    return path;
  return otherUserBuild::Copies::ofThisRun().of(path);
}

// One run with --quiet. stdout and stderr go to files of scratch; it may take a minute of processor
// time, so that a program that hangs fails its test instead of holding it.
class Program
{
public:
  Program(const std::vector<std::string>& args, const Options& options, const std::string& scratch)
      : outPath_(scratch + "/out.txt"), errPath_(scratch + "/err.txt"), ownOut_(options.out < 0)
  {
    // Another user starts the copies that user may reach; chosen (and made) before the fork.
    const bool other = options.asOtherUser && ::geteuid() == 0;
    const std::string program = other ? otherUsersCopy(QOR_HOSTSIM_PROGRAM) : QOR_HOSTSIM_PROGRAM;
    const std::string module = other ? otherUsersCopy(QOR_PLUGIN_MODULE) : QOR_PLUGIN_MODULE;
    pid_ = fork();
    if (pid_ != 0)
      return;
    const int out = ownOut_ ? ::open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666) : options.out;
    const int err = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (!options.appData.empty())
      ::setenv("LOCALAPPDATA", options.appData.c_str(), 1);
    rlimit minute{60, 60};
    ::setrlimit(RLIMIT_CPU, &minute);
    if (options.fileSizeLimit != RLIM_INFINITY) {
      rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (!options.folder.empty() && ::chdir(options.folder.c_str()) != 0)
      cannot(122, "enter " + options.folder);
    if (other) {
      if (options.cacheInScratch)
        ::setenv("XDG_CACHE_HOME", (scratch + "/cache").c_str(), 1);
      if ((!options.groups.empty() && ::setgroups(options.groups.size(), options.groups.data()) != 0) ||
          ::setgid(options.user) != 0 || ::setuid(options.user) != 0)
        cannot(120, "become user " + std::to_string(options.user));
    }
    std::vector<const char*> argv{program.c_str(), module.c_str(), "--quiet"};
    for (const std::string& a : args)
      argv.push_back(a.c_str());
    argv.push_back(nullptr);
    ::execv(program.c_str(), const_cast<char* const*>(argv.data()));
    cannot(121, "start " + program + " as user " + std::to_string(::geteuid()));
  }

  // A test that ends early, at a failed assertion, ends the program it started too: the program may be
  // waiting for input that now never comes.
  ~Program()
  {
    if (pid_ <= 0)
      return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t pid() const { return pid_; }

  // Whether the program still runs; once it has ended, finish() says how.
  bool running()
  {
    if (pid_ > 0 && ::waitpid(pid_, &status_, WNOHANG) == pid_)
      pid_ = -1;
    return pid_ > 0;
  }

  // Stops the program and waits until it has stopped, so that what it shows now (a file it has not yet
  // renamed) is what it leaves until resume(): the stop signal takes effect only as the program next
  // returns from the system, which may be after another step of its work. False when it ended first;
  // finish() then says how.
  bool stop()
  {
    if (pid_ <= 0 || ::kill(pid_, SIGSTOP) != 0)
      return false;
    return stopped();
  }
  // Waits until the program stops (by a stop signal it sent itself, or another's); false when it ended
  // first.
  bool stopped()
  {
    if (pid_ <= 0)
      return false;
    int status = 0;
    pid_t waited;
    while ((waited = ::waitpid(pid_, &status, WUNTRACED)) < 0 && errno == EINTR) {
    }
    if (waited == pid_ && WIFSTOPPED(status))
      return true;
    if (waited == pid_) {
      status_ = status;
      pid_ = -1;
    }
    return false;
  }
  void resume()
  {
    if (pid_ > 0)
      ::kill(pid_, SIGCONT);
  }

  Finished finish()
  {
    Finished f;
    // A program stopped where it should have ended (a stop knob met twice) fails the test, not hangs it.
    while (pid_ > 0) {
      const pid_t waited = ::waitpid(pid_, &status_, WUNTRACED);
      if (waited < 0 && errno == EINTR)
        continue;
      if (waited != pid_ || !WIFSTOPPED(status_))
        break;
      ADD_FAILURE() << "the program stopped where it should have ended";
      ::kill(pid_, SIGKILL);
    }
    pid_ = -1;
    const int status = status_;
    if (WIFEXITED(status))
      f.code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
      f.signal = WTERMSIG(status);
    f.out = ownOut_ ? prefsTest::readBytes(outPath_) : "";
    f.err = prefsTest::readBytes(errPath_);
    return f;
  }

private:
  // The child's end where it cannot run the program: why, on its stderr (the test shows it), and a code.
  [[noreturn]] static void cannot(int code, const std::string& what)
  {
    const std::string line = "test: cannot " + what + ": " + std::strerror(errno) + "\n";
    if (::write(2, line.data(), line.size()) < 0)
      _exit(code);
    _exit(code);
  }

  pid_t pid_ = -1;
  int status_ = 0;
  std::string outPath_, errPath_;
  bool ownOut_;
};

// A process id that no process has any more.
inline pid_t deadProcess()
{
  const pid_t child = fork();
  if (child == 0)
    _exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

inline std::vector<std::string> filesIn(const std::string& folder)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every name below top with its owner, group, mode and inode, what a link says and what a file holds (a
// large file by its size and a hash): what a run must leave as it was, byte for byte.
inline std::string treeSnapshot(const std::string& top)
{
  namespace fs = std::filesystem;
  std::string all;
  auto add = [&](const fs::path& p) {
    struct stat info = {};
    if (::lstat(p.c_str(), &info) != 0)
      return;
    all += p.string() + " " + std::to_string(info.st_uid) + ":" + std::to_string(info.st_gid) + " " +
           std::to_string(info.st_mode) + " " + std::to_string(info.st_ino);
    if (S_ISLNK(info.st_mode)) {
      std::error_code ec;
      all += " -> " + fs::read_symlink(p, ec).string();
    } else if (S_ISREG(info.st_mode)) {
      const std::string bytes = prefsTest::readBytes(p.string());
      all += bytes.size() <= 256 ? " [" + bytes + "]"
                                 : " " + std::to_string(bytes.size()) + " bytes, " +
                                       std::to_string(std::hash<std::string>()(bytes));
    }
    all += "\n";
  };
  add(top);
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(top, ec))
    add(entry.path());
  return all;
}

// Whether path itself (a link not followed) is owned by user and group uid.
inline ::testing::AssertionResult ownedBy(const std::string& path, uid_t uid)
{
  struct stat info = {};
  if (::lstat(path.c_str(), &info) != 0)
    return ::testing::AssertionFailure() << path << " is missing";
  if (info.st_uid != uid || info.st_gid != uid)
    return ::testing::AssertionFailure() << path << " is " << info.st_uid << ":" << info.st_gid;
  return ::testing::AssertionSuccess();
}

// The drawings written as d0.svg, d1.svg and so on in folder and joined by one run of the program there,
// with options before them, each saved as j0.svg and so on: the saved texts.
inline std::vector<std::string> joinedByTheProgram(const std::vector<std::string>& drawings,
                                                   const std::string& folder,
                                                   std::vector<std::string> args = {})
{
  const auto name = [&](const char* stem, size_t i) {
    return folder + "/" + stem + std::to_string(i) + ".svg";
  };
  for (size_t i = 0; i < drawings.size(); ++i) {
    prefsTest::writeBytes(name("d", i), drawings[i]);
    args.insert(args.end(), {name("d", i), "-o", name("j", i)});
  }
  Options options;
  options.folder = folder;
  const Finished run = Program(args, options, folder).finish();
  EXPECT_EQ(run.code, 0) << run.err;
  std::vector<std::string> saved;
  for (size_t i = 0; i < drawings.size(); ++i)
    saved.push_back(prefsTest::readBytes(name("j", i)));
  return saved;
}

} // namespace hostsimProgram
