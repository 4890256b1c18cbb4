// What the tests of saves written in place share: drawings of a chosen size, root's drawing that anyone
// may write, saves by another user that go into it in place, and the host program's knobs that stop its
// copy at a chosen byte or shorten its wait for a lock.
#pragma once

#include "prefs/prefsTestSupport.h"
#include "saving/AtomicFile.h"
#include "support/hostsimProgram.h"
#include "win/qorwinFd.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace inPlaceRuns {

namespace fs = std::filesystem;
using prefsTest::readBytes;
using prefsTest::writeBytes;

using hostsimProgram::filesIn;
using hostsimProgram::Finished;
using hostsimProgram::Options;
using hostsimProgram::Program;

// A user no file here belongs to, for the runs where nobody is the one attacked, or the one who attacks.
constexpr uid_t kStranger = 4242;

// The status of what, run in a process of its own as the user uid (its group the same number).
template <typename What> int asUser(uid_t uid, What what)
{
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
      _exit(120);
    _exit(what() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

inline bool succeeded(int status)
{
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A drawing of n short paths: about 40 bytes each.
inline std::string drawingOf(int n, const char* tag)
{
  std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\">\n";
  for (int i = 0; i < n; ++i)
    text += "<path id=\"" + std::string(tag) + std::to_string(i) + "\" d=\"M" + std::to_string(i) +
            " 0 C1 2 3 4 5 " + std::to_string(i) + "\"/>\n";
  return text + "</svg>\n";
}

inline bool isTemporary(const std::string& name)
{
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
}

// Whether the program wrote to err that it waits for another program's lock on the drawing.
inline bool saysItWaits(const std::string& err)
{
  return readBytes(err).find(
             "is locked by another program, which may be reading or saving it: the save waits "
             "for it to let go, for at most 20 seconds") != std::string::npos;
}

inline size_t count(const std::string& text, const std::string& what)
{
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// Environment variables, set for the programs started while a Knobs lives.
using KnobList = std::vector<std::pair<std::string, std::string>>;

class Knobs
{
public:
  explicit Knobs(KnobList set) : set_(std::move(set))
  {
    for (const auto& [name, value] : set_)
      ::setenv(name.c_str(), value.c_str(), 1);
  }
  ~Knobs()
  {
    for (const auto& each : set_)
      ::unsetenv(each.first.c_str());
  }
  Knobs(const Knobs&) = delete;
  Knobs& operator=(const Knobs&) = delete;

private:
  KnobList set_;
};

// Environment variables set (or unset: nullopt) while this lives, and then put back as they were.
class Environment
{
public:
  explicit Environment(const std::vector<std::pair<std::string, std::optional<std::string>>>& values)
  {
    for (const auto& [name, value] : values) {
      const char* was = std::getenv(name.c_str());
      saved_.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
  }
  ~Environment()
  {
    for (const auto& [name, value] : saved_)
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
  }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Saves text over the drawing at path as the host program saves a drawing over itself: the result of that
// file as it is now.
inline bool savedOverItself(const std::string& path, const std::string& text, std::string& error)
{
  const qorwin::Fd drawing(::open(path.c_str(), O_PATH | O_CLOEXEC));
  const hostsim::AtomicFile::ResultOf of{path, hostsim::FileReaders::of(drawing.get())};
  return hostsim::AtomicFile::write(path, text, error, hostsim::AtomicFile::Named::byUser, &of);
}

// The knob that has a copy into a drawing send the program signal once byte bytes of the text are in.
inline std::pair<std::string, std::string> signalAt(int signal, size_t byte)
{
  return {"HOSTSIM_SAVE_SIGNAL", std::to_string(signal) + "@" + std::to_string(byte)};
}

// The knob that has a save send the program signal once byte bytes of its text are in its temporary file.
inline std::pair<std::string, std::string> textSignalAt(int signal, size_t byte)
{
  return {"HOSTSIM_SAVE_SIGNAL", std::to_string(signal) + "@text:" + std::to_string(byte)};
}

// The program started with knobs set for it alone.
inline Program startedWith(const KnobList& knobs, const std::vector<std::string>& args,
                           const Options& options, const std::string& scratch)
{
  const Knobs set(knobs);
  return Program(args, options, scratch);
}

// A folder anyone may write, with folders for the output of two programs at once.
class SaveRuns : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ::chmod(folder.path().c_str(), 0777);
    for (const char* scratch : {"scratch", "scratch-b"}) {
      fs::create_directory(folder.file(scratch));
      ::chmod(folder.file(scratch).c_str(), 0777);
    }
  }
  std::string file(const std::string& name) const { return folder.file(name); }

  prefsTest::TempFolder folder;
};

class InPlaceSaves : public SaveRuns
{
protected:
  void SetUp() override
  {
    if (!hostsimProgram::otherUserCanRun())
      GTEST_SKIP() << "writing another user's drawing in place takes a run as another user: "
                   << hostsimProgram::whyNoOtherUser();
    SaveRuns::SetUp();
  }
  void TearDown() override
  {
    if (mounted_)
      ::umount2(folder.file("small").c_str(), MNT_DETACH);
  }

  // A saver who cannot give a new file root's ownership: the target is written in place.
  Program save(const std::string& drawing, const std::string& target, const char* scratch = "scratch",
               const KnobList& knobs = {})
  {
    return startedWith(knobs, {"--open", drawing, "--save", target}, {file("nobody"), true}, file(scratch));
  }
  // The save sent signal once byte bytes of its new text are in the target.
  Program saveSignalledAt(int signal, size_t byte, const std::string& drawing, const std::string& target,
                          const char* scratch = "scratch")
  {
    return save(drawing, target, scratch, {signalAt(signal, byte)});
  }
  // The text a save of the drawing gives, saved by root where nothing is in place.
  std::string savedText(const std::string& drawing)
  {
    const Finished f =
        Program({"--open", drawing, "--save", file("measured.svg")}, {file("app")}, file("scratch")).finish();
    EXPECT_EQ(f.code, 0) << f.err;
    const std::string text = readBytes(file("measured.svg"));
    fs::remove(file("measured.svg"));
    return text;
  }
  // Root's drawing that anyone may write.
  void putTarget(const std::string& target, const std::string& text)
  {
    writeBytes(target, text);
    ASSERT_EQ(::chown(target.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
  }
  // A file system of the test's own, in a mount namespace of its own, at small/: it goes with the test.
  bool mountOwn(const char* type, const char* options)
  {
    if (::unshare(CLONE_NEWNS) == 0)
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    fs::create_directory(file("small"));
    if (::mount(type, file("small").c_str(), type, 0, options) != 0)
      return false;
    mounted_ = true;
    return true;
  }
  void expectNoTemporaryFile(const std::string& in, const std::string& what)
  {
    for (const std::string& name : filesIn(in))
      EXPECT_FALSE(isTemporary(name) || name.find(".unsaved") != std::string::npos) << what << ": " << name;
  }
  // How many files of the folder are named as kept texts (".unsaved"), each expected to hold text whole.
  size_t keptTexts(const std::string& in, const std::string& text, const std::string& what)
  {
    size_t kept = 0;
    for (const std::string& name : filesIn(in))
      if (name.find(".unsaved") != std::string::npos) {
        ++kept;
        const std::string held = readBytes(in + "/" + name);
        EXPECT_TRUE(held == text) << what << ": " << name << " holds " << held.size() << " bytes";
      }
    return kept;
  }
  // The one file of the folder named as a temporary file or a journal; empty when there is none.
  std::string temporaryIn(const std::string& in)
  {
    std::string found;
    for (const std::string& name : filesIn(in))
      if (isTemporary(name)) {
        EXPECT_TRUE(found.empty()) << "two temporary files: " << found << ", " << name;
        found = in + "/" + name;
      }
    return found;
  }

  bool mounted_ = false;
};

} // namespace inPlaceRuns
