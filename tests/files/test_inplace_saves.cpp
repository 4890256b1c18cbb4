// The hostsim program run as a user runs it where a save cannot replace its target: another user's
// drawing written in place on a full file system, under signals, by two savers at once and with its new
// text lost half-way; a save whose folder is moved; the mode a save keeps under a umask; and preference
// files that are pipes, devices, too large, or links to nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sched.h>
#include <sstream>
#include <string>
#include <tuple>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/AtomicFile.h"
#include "prefs/prefsTestSupport.h"
#include "support/hostsimProgram.h"

namespace inPlaceSavesTest {

namespace fs = std::filesystem;
using prefsTest::readBytes;
using prefsTest::writeBytes;

using hostsimProgram::filesIn;
using hostsimProgram::Finished;
using hostsimProgram::Options;
using hostsimProgram::Program;

// A drawing of n short paths: about 40 bytes each.
std::string drawingOf(int n, const char* tag)
{
  std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\">\n";
  for (int i = 0; i < n; ++i)
    text += "<path id=\"" + std::string(tag) + std::to_string(i) + "\" d=\"M" + std::to_string(i) + " 0 C1 2 3 4 5 " +
            std::to_string(i) + "\"/>\n";
  return text + "</svg>\n";
}

bool isTemporary(const std::string& name)
{
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
}

// Whether the program wrote to err that it waits for another program's lock on the drawing.
bool saysItWaits(const std::string& err)
{
  return readBytes(err).find("is locked by another program, which may be reading or saving it: the save waits "
                             "for it to let go, for at most 20 seconds") != std::string::npos;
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
      GTEST_SKIP() << "writing another user's drawing in place takes a run as another user, which takes root";
    SaveRuns::SetUp();
  }
  void TearDown() override
  {
    if (mounted_)
      ::umount2(folder.file("small").c_str(), MNT_DETACH);
  }

  // A saver who cannot give a new file root's ownership: the target is written in place.
  Program save(const std::string& drawing, const std::string& target, const char* scratch = "scratch")
  {
    return Program({"--open", drawing, "--save", target}, {file("nobody"), true}, file(scratch));
  }
  // The text a save of the drawing gives, saved by root where nothing is in place.
  std::string savedText(const std::string& drawing)
  {
    const Finished f = Program({"--open", drawing, "--save", file("measured.svg")}, {file("app")}, file("scratch")).finish();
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

  // Stops the program while it copies into the target: its temporary file still there, the target no
  // longer the old text nor yet the new. False when it ended first or was stopped outside the copy (it
  // then runs on).
  // With a share, it stops once at least that share of the new text is in.
  bool stoppedInTheCopy(Program& program, const std::string& target, const std::string& old, const std::string& now,
                        double share = 0)
  {
    struct stat last{};
    ::stat(target.c_str(), &last);
    const std::string folderOf = fs::path(target).parent_path().string();
    for (;;) {
      struct stat seen{};
      if (::stat(target.c_str(), &seen) == 0 &&
          (seen.st_size != last.st_size || seen.st_mtim.tv_nsec != last.st_mtim.tv_nsec ||
           seen.st_mtim.tv_sec != last.st_mtim.tv_sec)) {
        last = seen;
        if (double(seen.st_size) < share * double(now.size()))
          continue;
        if (!program.stop())
          return false;
        bool temporary = false;
        for (const std::string& name : filesIn(folderOf))
          temporary |= isTemporary(name);
        const std::string text = readBytes(target);
        if (temporary && text != old && text != now)
          return true;
        program.resume();
        // Changed, but not by the copy yet (room set aside): it goes on.
        if (!temporary || text != old)
          return false;
      }
      if (!program.running())
        return false;
      // Give the saver the core back between looks: on a busy machine the poll would otherwise slow it.
      ::sched_yield();
    }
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

  bool mounted_ = false;
};

// A file system with room for the new text once but not twice refuses the save before the drawing
// changes; with room enough it saves.
TEST_F(InPlaceSaves, AFullFileSystemRefusesTheSaveAndLeavesTheDrawingAsItWas)
{
  // A small file system of the test's own, in a mount namespace of its own: it goes with the test.
  if (::unshare(CLONE_NEWNS) == 0)
    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
  fs::create_directory(file("small"));
  if (::mount("tmpfs", file("small").c_str(), "tmpfs", 0, "size=8m,mode=0777") != 0)
    GTEST_SKIP() << "a small file system cannot be mounted here: " << std::strerror(errno);
  mounted_ = true;
  writeBytes(file("a.svg"), drawingOf(20000, "a"));
  const std::string now = savedText(file("a.svg"));
  const std::string old = drawingOf(20, "old");
  const std::string target = file("small/roots.svg");
  const long page = ::sysconf(_SC_PAGESIZE);
  const long newPages = long(now.size() + size_t(page) - 1) / page;
  const long oldPages = long(old.size() + size_t(page) - 1) / page;
  ASSERT_GT(newPages, 4 * oldPages);
  struct Case
  {
    const char* what;
    long freePages; // before the save
    bool saved;
  } cases[] = {
      {"room for the new text once, not twice", newPages + (newPages - oldPages) / 2, false},
      {"room for it twice", 2 * newPages + 16, true},
  };
  for (const Case& c : cases) {
    fs::remove(file("small/filler"));
    putTarget(target, old);
    struct statvfs room{};
    ASSERT_EQ(::statvfs(target.c_str(), &room), 0);
    const long freePages = long(room.f_bavail * room.f_frsize / size_t(page));
    ASSERT_GT(freePages, c.freePages) << c.what;
    writeBytes(file("small/filler"), std::string(size_t((freePages - c.freePages) * page), 'f'));
    const Finished f = save(file("a.svg"), target).finish();
    if (c.saved) {
      EXPECT_EQ(f.code, 0) << c.what << ": " << f.err;
      EXPECT_TRUE(readBytes(target) == now) << c.what << ": the new text whole";
    } else {
      EXPECT_EQ(f.code, 1) << c.what;
      EXPECT_NE(f.err.find("cannot write " + target + ": No space left on device (it is written in place, and no "
                           "room could be set aside for its new text: it is as it was)"),
                std::string::npos)
          << c.what << ": " << f.err;
      EXPECT_TRUE(readBytes(target) == old) << c.what << ": the old text whole";
    }
    struct stat info{};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u) << c.what;
    expectNoTemporaryFile(file("small"), c.what);
  }
}

// Any signal another process may send that would end the program (but SIGKILL), sent at a point of the
// copy into the target, ends it once the copy is whole: the drawing is the new one, never a part of it,
// and no temporary file is left.
TEST_F(InPlaceSaves, ASignalDuringTheCopyWaitsUntilTheNewTextIsWhole)
{
  // Signals that dump core would leave their cores about.
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  writeBytes(file("a.svg"), drawingOf(120000, "a"));
  const std::string now = savedText(file("a.svg"));
  const std::string old = drawingOf(20, "old");
  const std::string target = file("roots.svg");
  struct Case
  {
    int signal;
    double share; // of the new text in when it is sent
  } cases[] = {
      {SIGTERM, 0},   {SIGXCPU, 0.3}, {SIGVTALRM, 0.6}, {SIGPROF, 0},     {SIGPWR, 0.3},       {SIGIO, 0.6},
      {SIGSTKFLT, 0}, {SIGSYS, 0.3},  {SIGTRAP, 0.6},   {SIGRTMIN, 0},    {SIGRTMIN + 5, 0.3}, {SIGRTMAX, 0.6},
  };
  for (const Case& c : cases) {
    const int signal = c.signal;
    int caught = 0;
    for (int attempt = 0; attempt < 12 && caught == 0; ++attempt) {
      putTarget(target, old);
      Program program = save(file("a.svg"), target);
      const bool inTheCopy = stoppedInTheCopy(program, target, old, now, c.share);
      if (inTheCopy) {
        ::kill(program.pid(), signal);
        program.resume();
        ++caught;
      }
      const Finished f = program.finish();
      const std::string text = readBytes(target);
      EXPECT_TRUE(text == now || (!inTheCopy && text == old)) << "signal " << signal << ": torn at " << text.size();
      if (inTheCopy) {
        EXPECT_EQ(f.signal, signal) << f.err;
        EXPECT_TRUE(text == now) << "signal " << signal << ": the copy was whole before the program ended";
      }
      expectNoTemporaryFile(folder.path(), "signal " + std::to_string(signal));
    }
    EXPECT_GT(caught, 0) << "no copy to interrupt with signal " << signal;
  }
}

// A second in-place save of the same target waits for the first: the drawing ends as one of them whole.
TEST_F(InPlaceSaves, TwoSavesIntoOneTargetTakeTurns)
{
  writeBytes(file("a.svg"), drawingOf(120000, "a"));
  writeBytes(file("b.svg"), drawingOf(90000, "b"));
  const std::string nowA = savedText(file("a.svg"));
  const std::string nowB = savedText(file("b.svg"));
  const std::string old = drawingOf(20, "old");
  const std::string target = file("roots.svg");
  bool caught = false;
  for (int attempt = 0; attempt < 12 && !caught; ++attempt) {
    putTarget(target, old);
    Program a = save(file("a.svg"), target);
    if (!stoppedInTheCopy(a, target, old, nowA)) {
      a.finish();
      continue;
    }
    caught = true;
    // B reaches the copy while A is held in the middle of its own: it waits for A's lock, saying so, or
    // (without one) writes over A's half-copied text.
    Program b = save(file("b.svg"), target, "scratch-b");
    while (b.running() && !saysItWaits(file("scratch-b/err.txt"))) {
      ::sched_yield();
    }
    a.resume();
    const Finished fa = a.finish();
    const Finished fb = b.finish();
    EXPECT_EQ(fa.code, 0) << fa.err;
    EXPECT_EQ(fb.code, 0) << fb.err;
    const std::string text = readBytes(target);
    EXPECT_TRUE(text == nowB) << "B saved last, whole; the drawing is " << text.size() << " bytes, B's text "
                              << nowB.size() << (text == nowA ? ": A's" : ": a mixture");
  }
  EXPECT_TRUE(caught) << "no copy to hold";
  expectNoTemporaryFile(folder.path(), "two saves");
}

// A copy that fails half-way (its new text cut short from outside) puts the old text back and keeps
// what it had of the new in a file the message names.
TEST_F(InPlaceSaves, ACopyThatFailsPutsTheOldTextBackAndKeepsTheNew)
{
  writeBytes(file("a.svg"), drawingOf(120000, "a"));
  const std::string now = savedText(file("a.svg"));
  const std::string old = drawingOf(20, "old");
  const std::string target = file("roots.svg");
  bool caught = false;
  for (int attempt = 0; attempt < 12 && !caught; ++attempt) {
    putTarget(target, old);
    Program program = save(file("a.svg"), target);
    if (!stoppedInTheCopy(program, target, old, now)) {
      program.finish();
      continue;
    }
    caught = true;
    for (const std::string& name : filesIn(folder.path())) {
      if (isTemporary(name)) {
        ASSERT_EQ(::truncate(file(name).c_str(), 0), 0);
      }
    }
    program.resume();
    const Finished f = program.finish();
    EXPECT_EQ(f.code, 1);
    EXPECT_NE(f.err.find("cannot write " + target + ": Input/output error (it was being written in place: its old "
                         "text is put back, and its new text is kept in " +
                         file("roots.unsaved.svg") + ")"),
              std::string::npos)
        << f.err;
    EXPECT_TRUE(readBytes(target) == old) << "the old text whole: " << readBytes(target).size() << " bytes";
    struct stat kept{};
    ASSERT_EQ(::stat(file("roots.unsaved.svg").c_str(), &kept), 0);
    EXPECT_EQ(kept.st_mode & 077, 0u) << "the new text is the saver's alone, as its temporary file was";
    for (const std::string& name : filesIn(folder.path()))
      EXPECT_FALSE(isTemporary(name)) << name;
  }
  EXPECT_TRUE(caught) << "no copy to break";
}

// A save killed (SIGKILL, as a power cut) during its copy leaves the drawing cut short and its whole new
// text as the copy's journal, which no later save removes as litter: the next open of the drawing, or the
// next save into its folder, by a user who may write it finishes the copy and says so; with the drawing
// gone, the text is kept under its kept name.
TEST_F(InPlaceSaves, ACopyKilledHalfWayIsFinishedByTheNextRun)
{
  writeBytes(file("a.svg"), drawingOf(120000, "a"));
  writeBytes(file("b.svg"), drawingOf(10, "b"));
  const std::string now = savedText(file("a.svg"));
  const std::string old = drawingOf(20, "old");
  const std::string target = file("roots.svg");
  enum Next
  {
    openIt,
    saveAnother,
    openAsReaderThenAsRoot,
    replaceThenSaveAnother,
    overwriteThenSaveAnother,
  };
  struct Case
  {
    const char* what;
    double share;
    Next next;
  } cases[] = {
      {"the drawing opened by its saver", 0, openIt},
      {"another drawing saved into its folder", 0.5, saveAnother},
      {"opened by a user who may not write it, then by one who may", 0.2, openAsReaderThenAsRoot},
      {"another file put in its place, then another drawing saved into its folder", 0.7, replaceThenSaveAnother},
      {"written over by another program, then another drawing saved into its folder", 0.4,
       overwriteThenSaveAnother},
  };
  for (const Case& c : cases) {
    bool caught = false;
    for (int attempt = 0; attempt < 12 && !caught; ++attempt) {
      fs::remove(file("roots.unsaved.svg"));
      fs::remove(file("other.svg"));
      putTarget(target, old);
      Program program = save(file("a.svg"), target);
      if (!stoppedInTheCopy(program, target, old, now, c.share)) {
        program.finish();
        continue;
      }
      caught = true;
      ::kill(program.pid(), SIGKILL);
      program.resume();
      EXPECT_EQ(program.finish().signal, SIGKILL) << c.what;
      const std::string torn = readBytes(target);
      ASSERT_TRUE(torn != old && torn != now) << c.what;
      Finished f;
      switch (c.next) {
      case openIt:
        f = Program({"--open", target}, {file("nobody"), true}, file("scratch")).finish();
        break;
      case saveAnother:
        f = save(file("b.svg"), file("other.svg")).finish();
        break;
      case openAsReaderThenAsRoot: {
        ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
        f = Program({"--open", target}, {file("nobody"), true}, file("scratch")).finish();
        EXPECT_NE(f.err.find("a save that was stopped while it wrote " + target +
                             " in place left its whole new text in " + folder.path() + "/.roots.svg.~copy-"),
                  std::string::npos)
            << c.what << ": " << f.err;
        EXPECT_NE(f.err.find(", which a user who may write the drawing puts in place"), std::string::npos) << f.err;
        EXPECT_TRUE(readBytes(target) == torn) << c.what << ": left for a user who may write it";
        f = Program({"--open", target}, {file("app")}, file("scratch")).finish();
        break;
      }
      case replaceThenSaveAnother:
      case overwriteThenSaveAnother:
        if (c.next == replaceThenSaveAnother)
          fs::remove(target);
        writeBytes(target, "their own");
        f = save(file("b.svg"), file("other.svg")).finish();
        break;
      }
      EXPECT_EQ(f.code, 0) << c.what << ": " << f.err;
      if (c.next == replaceThenSaveAnother || c.next == overwriteThenSaveAnother) {
        EXPECT_NE(f.err.find(c.next == replaceThenSaveAnother
                                 ? "left its whole new text, and the drawing is gone: "
                                 : "left its whole new text, and the drawing holds none of it (it was written "
                                   "since, or the copy never began): "),
                  std::string::npos)
            << c.what << ": " << f.err;
        EXPECT_NE(f.err.find("the text is kept in " + file("roots.unsaved.svg")), std::string::npos)
            << c.what << ": " << f.err;
        EXPECT_EQ(readBytes(target), "their own") << c.what;
        EXPECT_TRUE(readBytes(file("roots.unsaved.svg")) == now) << c.what << ": the new text whole";
        fs::remove(file("roots.unsaved.svg"));
      } else {
        EXPECT_NE(f.err.find("in place left its whole new text: the copy is finished, and the drawing holds it"),
                  std::string::npos)
            << c.what << ": " << f.err;
        EXPECT_TRUE(readBytes(target) == now) << c.what << ": the new text whole, " << readBytes(target).size();
      }
      ::chmod(target.c_str(), 0666);
      fs::remove(file("other.svg"));
      expectNoTemporaryFile(folder.path(), c.what);
    }
    EXPECT_TRUE(caught) << c.what << ": no copy to kill";
  }
}

// On a file system that cannot set room aside (ramfs), a drawing its saver may write but not read is not
// written in place, since a copy that ran out of room would leave neither text: it stays as it was, and
// the new text is kept beside it under a free name that fits the folder (cut where a character starts),
// never over a text an earlier save kept. One it may read is written, its old text kept to put back.
TEST_F(InPlaceSaves, WithoutRoomSetAsideNorTheOldTextReadBackTheNewTextIsKeptBeside)
{
  if (!mountOwn("ramfs", "mode=0777"))
    GTEST_SKIP() << "a file system without room set aside cannot be mounted here: " << std::strerror(errno);
  writeBytes(file("a.svg"), drawingOf(3000, "a"));
  writeBytes(file("b.svg"), drawingOf(2000, "b"));
  const std::string nowA = savedText(file("a.svg"));
  const std::string nowB = savedText(file("b.svg"));
  const std::string old = drawingOf(20, "old");
  std::string e124, e121, e120;
  for (int i = 0; i < 124; ++i)
    e124 += "\xc3\xa9"; // é
  e121 = e124.substr(0, 242);
  e120 = e124.substr(0, 240);
  struct Case
  {
    std::string name, kept, keptAgain;
  } cases[] = {
      {"roots.svg", "roots.unsaved.svg", "roots.unsaved-2.svg"},
      // 252 bytes: the kept names are cut to 255 and 254 bytes, where a character starts.
      {e124 + ".svg", e121 + ".unsaved.svg", e120 + ".unsaved-2.svg"},
      // 255 bytes, as long as a name may be.
      {std::string(251, 'n') + ".svg", std::string(243, 'n') + ".unsaved.svg",
       std::string(241, 'n') + ".unsaved-2.svg"},
  };
  for (const Case& c : cases) {
    const std::string target = file("small/" + c.name);
    putTarget(target, old);
    ASSERT_EQ(::chmod(target.c_str(), 0622), 0);
    for (const auto& [drawing, kept, text] :
         {std::make_tuple("a.svg", c.kept, &nowA), std::make_tuple("b.svg", c.keptAgain, &nowB)}) {
      const Finished f = save(file(drawing), target).finish();
      EXPECT_EQ(f.code, 1) << c.name;
      EXPECT_NE(f.err.find("cannot write " + target + ": Operation not supported (it is written in place, and neither "
                           "can room be set aside for its new text nor its old text be read back to put back should "
                           "the room run out: it is as it was, and its new text is kept in " +
                           file("small/" + kept) + ")"),
                std::string::npos)
          << c.name << ": " << f.err;
      EXPECT_TRUE(readBytes(target) == old) << c.name << ": the old text whole";
      EXPECT_TRUE(readBytes(file("small/" + kept)) == *text) << c.name << ": " << kept;
    }
    EXPECT_TRUE(readBytes(file("small/" + c.kept)) == nowA) << c.name << ": the first kept text as it was";
    for (const std::string& name : filesIn(file("small")))
      EXPECT_FALSE(isTemporary(name)) << name;
    fs::remove(target);
    fs::remove(file("small/" + c.kept));
    fs::remove(file("small/" + c.keptAgain));
  }
  // One its saver may read too: written without room set aside.
  const std::string target = file("small/readable.svg");
  putTarget(target, old);
  const Finished f = save(file("a.svg"), target).finish();
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_TRUE(readBytes(target) == nowA);
  expectNoTemporaryFile(file("small"), "readable");
}

// A lock another program holds on the drawing (an exclusive one, or a reader's shared one) is waited for,
// saying so, for at most 20 seconds: then the save gives up, the drawing as it was and the new text kept
// beside it. One let go meanwhile lets the save go on.
TEST_F(InPlaceSaves, ALockHeldByAnotherProgramIsWaitedForAWhileThenTheNewTextIsKept)
{
  writeBytes(file("a.svg"), drawingOf(2000, "a"));
  const std::string now = savedText(file("a.svg"));
  const std::string old = drawingOf(20, "old");
  struct Case
  {
    const char* what;
    int lock, access;
    bool letGo;
  } cases[] = {
      {"an exclusive lock", LOCK_EX, O_RDWR, false},
      {"a reader's shared lock", LOCK_SH, O_RDONLY, false},
      {"a lock let go during the wait", LOCK_EX, O_RDWR, true},
  };
  // The saves run side by side: each waits out its lock at the same time.
  std::vector<std::unique_ptr<Program>> programs;
  std::vector<int> held;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string target = file("t" + std::to_string(i) + ".svg");
    putTarget(target, old);
    held.push_back(::open(target.c_str(), cases[i].access | O_CLOEXEC));
    ASSERT_EQ(::flock(held.back(), cases[i].lock), 0) << cases[i].what;
    const std::string scratch = "scratch-" + std::to_string(i);
    fs::create_directory(file(scratch));
    ::chmod(file(scratch).c_str(), 0777);
    programs.push_back(std::make_unique<Program>(std::vector<std::string>{"--open", file("a.svg"), "--save", target},
                                                 Options{file("nobody"), true}, file(scratch)));
  }
  for (size_t i = 0; i < std::size(cases); ++i) {
    while (programs[i]->running() && !saysItWaits(file("scratch-" + std::to_string(i) + "/err.txt")))
      ::sched_yield();
    if (cases[i].letGo)
      ::close(held[i]);
  }
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string target = file("t" + std::to_string(i) + ".svg");
    const Finished f = programs[i]->finish();
    EXPECT_TRUE(saysItWaits(file("scratch-" + std::to_string(i) + "/err.txt"))) << c.what << ": " << f.err;
    if (c.letGo) {
      EXPECT_EQ(f.code, 0) << c.what << ": " << f.err;
      EXPECT_TRUE(readBytes(target) == now) << c.what;
      continue;
    }
    ::close(held[i]);
    EXPECT_EQ(f.code, 1) << c.what;
    EXPECT_NE(f.err.find("cannot write " + target + ": Resource temporarily unavailable (it is written in place, and "
                         "another program held a lock on it for 20 seconds: it is as it was, and its new text is "
                         "kept in " + file("t" + std::to_string(i) + ".unsaved.svg") + ")"),
              std::string::npos)
        << c.what << ": " << f.err;
    EXPECT_TRUE(readBytes(target) == old) << c.what;
    EXPECT_TRUE(readBytes(file("t" + std::to_string(i) + ".unsaved.svg")) == now) << c.what;
  }
  for (const std::string& name : filesIn(folder.path()))
    EXPECT_FALSE(isTemporary(name)) << name;
}

// A drawing that another program replaces during the save (a new file, or a link to another file, put
// under its name) is not said to be saved: the new text, which went into a file no name gives, is kept
// beside it, and what was put in its place is left as it is.
TEST_F(InPlaceSaves, ADrawingReplacedDuringTheSaveKeepsTheNewTextBesideIt)
{
  writeBytes(file("a.svg"), drawingOf(120000, "a"));
  const std::string now = savedText(file("a.svg"));
  const std::string old = drawingOf(20, "old");
  const std::string target = file("roots.svg");
  writeBytes(file("other.svg"), "another file");
  struct Case
  {
    const char* what;
    bool inTheCopy; // else while the save waits for a lock on it
    bool link;
  } cases[] = {
      {"a new file put in its place as the save waits for its lock", false, false},
      {"a new file put in its place during the copy", true, false},
      {"a link to another file put in its place during the copy", true, true},
  };
  for (const Case& c : cases) {
    bool caught = false;
    for (int attempt = 0; attempt < 12 && !caught; ++attempt) {
      putTarget(target, old);
      int lock = -1;
      if (!c.inTheCopy) {
        lock = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
      }
      Program program = save(file("a.svg"), target);
      if (c.inTheCopy) {
        if (!stoppedInTheCopy(program, target, old, now)) {
          program.finish();
          continue;
        }
      } else {
        while (program.running() && !saysItWaits(file("scratch/err.txt")))
          ::sched_yield();
      }
      caught = true;
      const std::string put = file("put.svg");
      if (c.link)
        fs::create_symlink(file("other.svg"), put);
      else
        writeBytes(put, "their own");
      fs::rename(put, target);
      if (lock >= 0)
        ::close(lock);
      program.resume();
      const Finished f = program.finish();
      EXPECT_EQ(f.code, 1) << c.what << ": " << f.err;
      EXPECT_NE(f.err.find("cannot write " + target + ": another file was put in its place while it was saved (that "
                           "file is left as it is), and its new text is kept in " +
                           file("roots.unsaved.svg")),
                std::string::npos)
          << c.what << ": " << f.err;
      EXPECT_EQ(readBytes(target), c.link ? "another file" : "their own") << c.what;
      EXPECT_EQ(readBytes(file("other.svg")), "another file") << c.what;
      EXPECT_TRUE(readBytes(file("roots.unsaved.svg")) == now) << c.what << ": the new text whole";
      fs::remove(target);
      fs::remove(file("roots.unsaved.svg"));
      for (const std::string& name : filesIn(folder.path()))
        EXPECT_FALSE(isTemporary(name)) << c.what << ": " << name;
    }
    EXPECT_TRUE(caught) << c.what << ": no save to catch";
  }
}

// A signal another thread of the program takes during the copy is acted on once the copy is whole: the
// program ends by it then, the drawing holding the new text. (The host program runs one thread; a
// program of two is made here, its saver another user so that the drawing is written in place.)
TEST_F(InPlaceSaves, ASignalAnotherThreadTakesDuringTheCopyIsActedOnOnceTheCopyIsWhole)
{
  const std::string target = file("roots.svg");
  const std::string old = drawingOf(20, "old");
  const std::string now = drawingOf(400000, "n");
  const std::string taken = file("scratch/taken");
  bool caught = false;
  for (int attempt = 0; attempt < 12 && !caught; ++attempt) {
    putTarget(target, old);
    fs::remove(taken);
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgid(hostsimProgram::kNobody) != 0 || ::setuid(hostsimProgram::kNobody) != 0)
        _exit(120);
      hostsim::AtomicFile::removeTemporaryFilesOnSignals();
      // Takes the signal as soon as the copy has changed the drawing, noting how far the copy was.
      std::atomic<bool> done{false};
      std::thread other([&] {
        struct stat seen{};
        while (!done.load() && ::stat(target.c_str(), &seen) == 0 && size_t(seen.st_size) == old.size()) {
        }
        if (done.load())
          return;
        writeBytes(taken, std::to_string(seen.st_size));
        ::raise(SIGUSR1);
      });
      std::string error;
      const bool saved = hostsim::AtomicFile::write(target, now, error);
      done.store(true);
      other.join();
      _exit(saved ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Taken once the copy was done, the signal ends the program at once: another try.
    if (!fs::exists(taken) || std::stoull(readBytes(taken)) >= now.size())
      continue;
    caught = true;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGUSR1)
        << "the held signal was never acted on: " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_TRUE(readBytes(target) == now) << "the new text whole";
    for (const std::string& name : filesIn(folder.path()))
      EXPECT_FALSE(isTemporary(name)) << name;
  }
  EXPECT_TRUE(caught) << "no copy to signal";
}

// A drawing whose folder is renamed away during its save (an empty folder put in its place), the moment
// its temporary file appears or once the program is held after that: the save fails (or a signal ends
// it), and its temporary file goes from the folder it was made in, every time.
TEST_F(SaveRuns, TheTemporaryFileGoesFromTheFolderItWasMadeInWhenThatFolderMoves)
{
  writeBytes(file("d.svg"), drawingOf(120000, "d"));
  for (const int way : {0, 1, 2}) {
    const bool held = way > 0, signalled = way == 2;
    const std::string how = way == 0 ? "at once" : way == 1 ? "held" : "held, then ended by a signal";
    int caught = 0;
    for (int attempt = 0; attempt < 16 && caught < 4; ++attempt) {
      fs::remove_all(file("d"));
      fs::remove_all(file("moved"));
      fs::create_directory(file("d"));
      fs::copy_file(file("d.svg"), file("d/d.svg"));
      const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
      ASSERT_GE(watch, 0);
      ASSERT_GE(::inotify_add_watch(watch, file("d").c_str(), IN_CREATE), 0);
      Program program({"--open", "d/d.svg", "--save", "d/d.svg"},
                      {file("app"), false, RLIM_INFINITY, -1, folder.path()}, file("scratch"));
      // Waits for the file to be made, looking at each name the folder is told of.
      bool made = false;
      while (!made && program.running()) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 10) <= 0)
          continue;
        alignas(inotify_event) char events[4096];
        const ssize_t n = ::read(watch, events, sizeof events);
        for (ssize_t at = 0; at < n;) {
          const auto* event = reinterpret_cast<const inotify_event*>(events + at);
          made |= event->len > 0 && isTemporary(event->name);
          at += ssize_t(sizeof(inotify_event) + event->len);
        }
      }
      ::close(watch);
      if (!made || (held && !program.stop()))
        continue;
      ++caught;
      fs::rename(file("d"), file("moved"));
      fs::create_directory(file("d"));
      if (signalled)
        ::kill(program.pid(), SIGTERM);
      program.resume();
      const Finished f = program.finish();
      const std::string run = how + ", run " + std::to_string(caught);
      for (const std::string& name : filesIn(file("moved")))
        EXPECT_FALSE(isTemporary(name)) << run << ": " << name;
      // On a busy machine the save may be done before the folder moves: that run does not count.
      if (!held && f.code == 0) {
        --caught;
        continue;
      }
      if (signalled) {
        EXPECT_EQ(f.signal, SIGTERM) << run << ": " << f.err;
      } else {
        EXPECT_EQ(f.code, 1) << run << ": " << f.err;
        EXPECT_NE(f.err.find("cannot write d/d.svg: No such file or directory"), std::string::npos)
            << run << ": " << f.err;
      }
      EXPECT_EQ(filesIn(file("moved")), std::vector<std::string>{"d.svg"}) << run;
      EXPECT_TRUE(filesIn(file("d")).empty()) << run;
    }
    EXPECT_EQ(caught, 4) << how << ": saves to catch";
  }
}

// A drawing anyone may write comes back so, whatever the saver's umask.
TEST_F(SaveRuns, ASavedDrawingKeepsItsModeUnderAUmask)
{
  writeBytes(file("open.svg"), drawingOf(10, "o"));
  ASSERT_EQ(::chmod(file("open.svg").c_str(), 0666), 0);
  const mode_t previous = ::umask(022);
  const Finished f = Program({"--open", file("open.svg"), "--save", file("open.svg")}, {file("app")}, file("scratch")).finish();
  ::umask(previous);
  EXPECT_EQ(f.code, 0) << f.err;
  struct stat info{};
  ASSERT_EQ(::stat(file("open.svg").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0666u);
}

// The preference file's place holding no plain file it can read: the run goes on with the defaults and
// says why, the thing there set aside; a link to nothing is written through.
class PreferencePlaces : public ::testing::Test
{
protected:
  void SetUp() override { fs::create_directories(prefsFolder()); }
  std::string appData() const { return folder.file("app"); }
  std::string prefsFolder() const { return appData() + "/Tessfold/Junctate 16"; }
  std::string prefsFile() const { return prefsFolder() + "/Preferences"; }
  Finished run() { return Program({}, {appData()}, folder.path()).finish(); }

  prefsTest::TempFolder folder;
};

TEST_F(PreferencePlaces, APipeADeviceOrAHugeFileIsSetAsideAndTheDefaultsRun)
{
  struct Case
  {
    const char* what;
    bool (*make)(const std::string&);
    mode_t type;
  } cases[] = {
      {"a pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0; }, S_IFIFO},
      // An endless device of the test's own (as root, the system's would be at stake).
      {"a device", [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0; },
       S_IFCHR},
      {"a file of more than 16 MB",
       [](const std::string& p) {
         // Good JSON but for its size: read whole, its distance would count.
         writeBytes(p, "{\"Prefs\":{\"pDist\":0.3}}" + std::string((16 << 20) + 1, ' '));
         return true;
       },
       S_IFREG},
  };
  for (const Case& c : cases) {
    fs::remove(prefsFile());
    fs::remove(prefsFile() + ".unreadable");
    if (!c.make(prefsFile())) {
      ADD_FAILURE() << c.what << " cannot be made here: " << std::strerror(errno);
      continue;
    }
    const Finished f = run();
    EXPECT_EQ(f.code, 0) << c.what << ": " << f.err;
    EXPECT_NE(f.err.find("could not be read. It was set aside as "), std::string::npos) << c.what << ": " << f.err;
    EXPECT_NE(f.err.find("Preferences.unreadable, and Junctate runs on its default options"), std::string::npos)
        << c.what << ": " << f.err;
    struct stat aside{};
    ASSERT_EQ(::lstat((prefsFile() + ".unreadable").c_str(), &aside), 0) << c.what;
    EXPECT_EQ(aside.st_mode & S_IFMT, c.type) << c.what;
    EXPECT_NE(readBytes(prefsFile()).find("\"pDist\":0.05,"), std::string::npos) << c.what << ": the defaults";
  }
}

TEST_F(PreferencePlaces, ALinkToNothingIsWrittenThrough)
{
  fs::create_directory(folder.file("real"));
  fs::create_symlink("../../../real/Preferences", prefsFile());
  const Finished f = run();
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_TRUE(fs::is_symlink(prefsFile())) << "the link was replaced";
  EXPECT_NE(readBytes(folder.file("real/Preferences")).find("\"pDist\":0.05,"), std::string::npos);

  // A link into no folder: the settings cannot be kept there, the user is told, and the link stays.
  fs::remove(prefsFile());
  fs::create_symlink(folder.file("gone/Preferences"), prefsFile());
  const Finished nowhere = run();
  EXPECT_EQ(nowhere.code, 0) << nowhere.err;
  EXPECT_NE(nowhere.err.find("Junctate could not save its settings in"), std::string::npos) << nowhere.err;
  EXPECT_TRUE(fs::is_symlink(prefsFile())) << "the link was replaced";
  EXPECT_FALSE(fs::exists(folder.file("gone")));

  // Links that name each other: likewise.
  fs::remove(prefsFile());
  fs::create_symlink("Preferences-2", prefsFile());
  fs::create_symlink("Preferences", prefsFile() + "-2");
  const Finished looped = run();
  EXPECT_EQ(looped.code, 0) << looped.err;
  EXPECT_NE(looped.err.find("Junctate could not save its settings in"), std::string::npos) << looped.err;
  EXPECT_TRUE(fs::is_symlink(prefsFile()) && fs::is_symlink(prefsFile() + "-2")) << "a link was replaced";
}

} // namespace inPlaceSavesTest
