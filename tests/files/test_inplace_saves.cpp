// The hostsim program run as a user runs it where a save cannot replace its target: another user's
// drawing written in place on a full file system, under signals, by two savers at once, with its journal
// changed during the copy, and with the drawing or its new text replaced; a save whose folder is moved; the
// mode a save keeps under a umask; and preference files that are pipes, devices, too large, or links to
// nothing. The copy is stopped at a chosen byte by the host program's knob (inPlaceRuns.h).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "files/inPlaceRuns.h"
#include "saving/AtomicFile.h"

namespace inPlaceSavesTest {

using namespace inPlaceRuns;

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
      EXPECT_NE(f.err.find("cannot write " + target +
                           ": No space left on device (it is written in place, and no "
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
// copy into the target (by the program itself at that byte, or from outside while it is stopped there),
// ends it once the copy is whole: the drawing is the new one, never a part of it, and no temporary file is
// left.
TEST_F(InPlaceSaves, ASignalDuringTheCopyWaitsUntilTheNewTextIsWhole)
{
  // Signals that dump core would leave their cores about.
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  writeBytes(file("a.svg"), drawingOf(1600, "a"));
  const std::string now = savedText(file("a.svg"));
  const std::string old = drawingOf(20, "old");
  const std::string target = file("roots.svg");
  ASSERT_GT(now.size(), size_t(1) << 16) << "a copy of more than one chunk";
  struct Case
  {
    int signal;
    double share; // of the new text in when it is sent
    bool fromOutside;
  } cases[] = {
      {SIGTERM, 0.3, true},  {SIGXCPU, 0.3, false}, {SIGVTALRM, 0.6, false},   {SIGPROF, 1, false},
      {SIGPWR, 0.3, false},  {SIGIO, 0.6, false},   {SIGSTKFLT, 0, false},     {SIGSYS, 0.3, false},
      {SIGTRAP, 0.6, false}, {SIGRTMIN, 0, false},  {SIGRTMIN + 5, 0.6, true}, {SIGRTMAX, 1, false},
  };
  for (const Case& c : cases) {
    putTarget(target, old);
    const size_t byte = size_t(c.share * double(now.size()));
    Program program = saveSignalledAt(c.fromOutside ? SIGSTOP : c.signal, byte, file("a.svg"), target);
    if (c.fromOutside) {
      ASSERT_TRUE(program.stopped()) << c.signal;
      const std::string torn = readBytes(target);
      EXPECT_TRUE(torn != old && torn != now) << "signal " << c.signal << ": stopped in the copy";
      ::kill(program.pid(), c.signal);
      program.resume();
    }
    const Finished f = program.finish();
    EXPECT_EQ(f.signal, c.signal) << f.err;
    EXPECT_TRUE(readBytes(target) == now)
        << "signal " << c.signal << " at " << byte << ": torn at " << readBytes(target).size();
    expectNoTemporaryFile(folder.path(), "signal " + std::to_string(c.signal));
  }
}

// A second in-place save of the same target waits for the first: the drawing ends as one of them whole.
TEST_F(InPlaceSaves, TwoSavesIntoOneTargetTakeTurns)
{
  writeBytes(file("a.svg"), drawingOf(300, "a"));
  writeBytes(file("b.svg"), drawingOf(200, "b"));
  const std::string nowA = savedText(file("a.svg"));
  const std::string nowB = savedText(file("b.svg"));
  const std::string old = drawingOf(20, "old");
  const std::string target = file("roots.svg");
  putTarget(target, old);
  Program a = saveSignalledAt(SIGSTOP, nowA.size() / 2, file("a.svg"), target);
  ASSERT_TRUE(a.stopped());
  // B reaches the copy while A is held in the middle of its own: it waits for A's lock, saying so, or
  // (without one) writes over A's half-copied text.
  Program b = save(file("b.svg"), target, "scratch-b");
  while (b.running() && !saysItWaits(file("scratch-b/err.txt")))
    ::sched_yield();
  a.resume();
  const Finished fa = a.finish();
  const Finished fb = b.finish();
  EXPECT_EQ(fa.code, 0) << fa.err;
  EXPECT_EQ(fb.code, 0) << fb.err;
  const std::string text = readBytes(target);
  EXPECT_TRUE(text == nowB) << "B saved last, whole; the drawing is " << text.size() << " bytes, B's text "
                            << nowB.size() << (text == nowA ? ": A's" : ": a mixture");
  expectNoTemporaryFile(folder.path(), "two saves");
}

// A copy whose journal another program cuts short, or changes, during the copy fails: the old text is
// put back and what the journal holds is kept in a file the message names, the saver's alone.
TEST_F(InPlaceSaves, ACopyThatFailsPutsTheOldTextBackAndKeepsTheNew)
{
  writeBytes(file("a.svg"), drawingOf(3000, "a"));
  const std::string now = savedText(file("a.svg"));
  const std::string old = drawingOf(20, "old");
  const std::string target = file("roots.svg");
  struct Case
  {
    const char* what;
    bool cut;         // else a byte of the text the copy has not reached yet is changed
    size_t cutTo = 0; // where it is cut
  } cases[] = {
      {"its journal cut to nothing", true},
      // The next chunk is still there to read: the journal cut short, not made long again with nothing.
      {"its journal cut after the copy's next chunk", true, 2 << 16},
      {"a byte of its journal's text changed", false},
  };
  ASSERT_GT(now.size(), size_t(2) << 16);
  for (const Case& c : cases) {
    putTarget(target, old);
    Program program = saveSignalledAt(SIGSTOP, now.size() / 3, file("a.svg"), target);
    ASSERT_TRUE(program.stopped()) << c.what;
    const std::string journal = temporaryIn(folder.path());
    ASSERT_FALSE(journal.empty()) << c.what;
    if (c.cut) {
      ASSERT_EQ(::truncate(journal.c_str(), off_t(c.cutTo)), 0);
    } else {
      const int fd = ::open(journal.c_str(), O_WRONLY | O_CLOEXEC);
      ASSERT_EQ(::pwrite(fd, "X", 1, off_t(now.size() * 2 / 3)), 1);
      ::close(fd);
    }
    program.resume();
    const Finished f = program.finish();
    EXPECT_EQ(f.code, 1) << c.what;
    EXPECT_NE(f.err.find("cannot write " + target +
                         ": Input/output error (it was being written in place: its old "
                         "text is put back, and its new text is kept in " +
                         file("roots.unsaved.svg") + ")"),
              std::string::npos)
        << c.what << ": " << f.err;
    EXPECT_TRUE(readBytes(target) == old)
        << c.what << ": the old text whole: " << readBytes(target).size() << " bytes";
    struct stat kept{};
    ASSERT_EQ(::stat(file("roots.unsaved.svg").c_str(), &kept), 0) << c.what;
    EXPECT_EQ(kept.st_mode & 077, 0u)
        << c.what << ": the new text is the saver's alone, as its temporary file was";
    // What the journal held, and nothing after: never filled up with zeros to the text's length.
    std::string held = now;
    held[now.size() * 2 / 3] = 'X';
    EXPECT_TRUE(readBytes(file("roots.unsaved.svg")) == (c.cut ? now.substr(0, c.cutTo) : held)) << c.what;
    fs::remove(file("roots.unsaved.svg"));
    for (const std::string& name : filesIn(folder.path()))
      EXPECT_FALSE(isTemporary(name)) << c.what << ": " << name;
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
  writeBytes(file("a.svg"), drawingOf(300, "a"));
  writeBytes(file("b.svg"), drawingOf(200, "b"));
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
      // 247 bytes: the first kept name is 255 bytes uncut, the second one past it, cut.
      {std::string(243, 'n') + ".svg", std::string(243, 'n') + ".unsaved.svg",
       std::string(241, 'n') + ".unsaved-2.svg"},
      // An extension of 246 bytes fits beside the first mark, the stem cut to one byte; not beside the
      // second, where it is cut as a part of the stem. One of 247 bytes, with the first mark 255 bytes,
      // fits beside neither.
      {"x." + std::string(245, 'e'), "x.unsaved." + std::string(245, 'e'),
       "x." + std::string(243, 'e') + ".unsaved-2"},
      {"x." + std::string(246, 'e'), "x." + std::string(245, 'e') + ".unsaved",
       "x." + std::string(243, 'e') + ".unsaved-2"},
  };
  for (const Case& c : cases) {
    const std::string target = file("small/" + c.name);
    putTarget(target, old);
    ASSERT_EQ(::chmod(target.c_str(), 0622), 0);
    for (const auto& [drawing, kept, text] :
         {std::make_tuple("a.svg", c.kept, &nowA), std::make_tuple("b.svg", c.keptAgain, &nowB)}) {
      const Finished f = save(file(drawing), target).finish();
      EXPECT_EQ(f.code, 1) << c.name;
      EXPECT_NE(f.err.find(
                    "cannot write " + target +
                    ": Operation not supported (it is written in place, and neither "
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

// A drawing moved away during its copy, on a file system too full for a second copy of the new text: the
// save's own file is kept as the text, cut to it before it is named, and nothing of the save's ending
// empties it after. The kept file holds the new text whole and alone, never a part of a copy, nor the text
// followed by the old one and the copy's record.
TEST_F(InPlaceSaves, ATextKeptWhereNoCopyFitsIsTheWholeTextAlone)
{
  if (!mountOwn("tmpfs", "size=8m,mode=0777"))
    GTEST_SKIP() << "a small file system cannot be mounted here: " << std::strerror(errno);
  writeBytes(file("a.svg"), drawingOf(10000, "a"));
  const std::string now = savedText(file("a.svg"));
  const std::string old = drawingOf(20, "old");
  const std::string target = file("small/roots.svg");
  putTarget(target, old);
  const long page = ::sysconf(_SC_PAGESIZE);
  const auto pages = [&](size_t bytes) { return long(bytes + size_t(page) - 1) / page; };
  // The save's file holds the new text, the old one and a record (less than a page); the drawing gets
  // room for the new text. Then half of a copy fits.
  const long needed = pages(now.size() + old.size()) + 1 + pages(now.size()) - pages(old.size());
  const long freeThen = needed + pages(now.size()) / 2;
  struct statvfs room{};
  ASSERT_EQ(::statvfs(target.c_str(), &room), 0);
  const long freePages = long(room.f_bavail * room.f_frsize / size_t(page));
  ASSERT_GT(freePages, freeThen);
  writeBytes(file("small/filler"), std::string(size_t((freePages - freeThen) * page), 'f'));

  Program program = saveSignalledAt(SIGSTOP, now.size() / 2, file("a.svg"), target);
  ASSERT_TRUE(program.stopped());
  fs::rename(target, file("small/moved.svg"));
  program.resume();
  const Finished f = program.finish();
  EXPECT_EQ(f.code, 1) << f.err;
  EXPECT_NE(f.err.find("cannot write " + target +
                       ": it was renamed or removed while it was saved, and its new text is kept in " +
                       file("small/roots.unsaved.svg")),
            std::string::npos)
      << f.err;
  const std::string kept = readBytes(file("small/roots.unsaved.svg"));
  EXPECT_TRUE(kept == now) << "the kept file holds " << kept.size() << " bytes of the text's " << now.size();
  EXPECT_TRUE(readBytes(file("small/moved.svg")) == now);
  for (const std::string& name : filesIn(file("small")))
    EXPECT_FALSE(isTemporary(name)) << name;
}

// A lock another program holds on the drawing (an exclusive one, or a reader's shared one) is waited for,
// saying so, for at most 20 seconds: then the save gives up, the drawing as it was and the new text kept
// beside it. One let go meanwhile, at once or some seconds into the wait, lets the save go on. The program's
// looks at the lock come ten times as fast here (the knob), the 400 of them as many: its 20 seconds last
// two, its five half a second.
TEST_F(InPlaceSaves, ALockHeldByAnotherProgramIsWaitedForAWhileThenTheNewTextIsKept)
{
  using Clock = std::chrono::steady_clock;
  writeBytes(file("a.svg"), drawingOf(300, "a"));
  const std::string now = savedText(file("a.svg"));
  const std::string old = drawingOf(20, "old");
  struct Case
  {
    const char* what;
    int lock, access;
    int letGoAfterMs; // after the save says it waits; never when negative
  } cases[] = {
      {"an exclusive lock", LOCK_EX, O_RDWR, -1},
      {"a reader's shared lock", LOCK_SH, O_RDONLY, -1},
      {"a lock let go at once", LOCK_EX, O_RDWR, 0},
      {"a lock let go five of the save's seconds into the wait", LOCK_EX, O_RDWR, 500},
  };
  constexpr size_t n = std::size(cases);
  // The saves run side by side: each waits out its lock at the same time.
  std::vector<std::unique_ptr<Program>> programs;
  std::vector<int> held;
  for (size_t i = 0; i < n; ++i) {
    const std::string target = file("t" + std::to_string(i) + ".svg");
    putTarget(target, old);
    held.push_back(::open(target.c_str(), cases[i].access | O_CLOEXEC));
    ASSERT_EQ(::flock(held.back(), cases[i].lock), 0) << cases[i].what;
    const std::string scratch = "scratch-" + std::to_string(i);
    fs::create_directory(file(scratch));
    ::chmod(file(scratch).c_str(), 0777);
    const Knobs fast(KnobList{{"HOSTSIM_LOCK_POLL_MS", "5"}});
    programs.push_back(
        std::make_unique<Program>(std::vector<std::string>{"--open", file("a.svg"), "--save", target},
                                  Options{file("nobody"), true}, file(scratch)));
  }
  std::vector<Clock::time_point> said(n), ended(n);
  std::vector<bool> saying(n, false), done(n, false);
  for (size_t left = n; left > 0;) {
    for (size_t i = 0; i < n; ++i) {
      if (done[i])
        continue;
      const Clock::time_point at = Clock::now();
      if (!saying[i] && saysItWaits(file("scratch-" + std::to_string(i) + "/err.txt"))) {
        saying[i] = true;
        said[i] = at;
      }
      if (saying[i] && held[i] >= 0 && cases[i].letGoAfterMs >= 0 &&
          at - said[i] >= std::chrono::milliseconds(cases[i].letGoAfterMs)) {
        ::close(held[i]);
        held[i] = -1;
      }
      if (!programs[i]->running()) {
        done[i] = true;
        ended[i] = at;
        --left;
      }
    }
    ::sched_yield();
  }
  for (size_t i = 0; i < n; ++i) {
    const Case& c = cases[i];
    const std::string target = file("t" + std::to_string(i) + ".svg");
    const Finished f = programs[i]->finish();
    if (held[i] >= 0)
      ::close(held[i]);
    EXPECT_TRUE(saying[i]) << c.what << ": " << f.err;
    if (c.letGoAfterMs >= 0) {
      EXPECT_EQ(f.code, 0) << c.what << ": " << f.err;
      EXPECT_TRUE(readBytes(target) == now) << c.what;
      // It went on only once the lock was let go, not before it, nor after giving up.
      EXPECT_GE(std::chrono::duration<double>(ended[i] - said[i]).count(), c.letGoAfterMs / 1000.0)
          << c.what << ": the wait's length";
      continue;
    }
    EXPECT_EQ(f.code, 1) << c.what;
    EXPECT_NE(
        f.err.find("cannot write " + target +
                   ": Resource temporarily unavailable (it is written in place, and "
                   "another program held a lock on it for 20 seconds: it is as it was, and its new text is "
                   "kept in " +
                   file("t" + std::to_string(i) + ".unsaved.svg") + ")"),
        std::string::npos)
        << c.what << ": " << f.err;
    // 400 looks, 5 ms apart, after the first: two seconds at the least, seen from here a little less.
    EXPECT_GE(std::chrono::duration<double>(ended[i] - said[i]).count(), 1.0)
        << c.what << ": the wait's length";
    EXPECT_TRUE(readBytes(target) == old) << c.what;
    EXPECT_TRUE(readBytes(file("t" + std::to_string(i) + ".unsaved.svg")) == now) << c.what;
  }
  for (const std::string& name : filesIn(folder.path()))
    EXPECT_FALSE(isTemporary(name)) << name;
}

// A drawing that another program replaces during the save (a new file, or a link to another file, put
// under its name) or moves away is not said to be saved: the new text, which went into a file no name gives
// (or into none), is kept beside it, and what was put in its place is left as it is.
TEST_F(InPlaceSaves, ADrawingReplacedDuringTheSaveKeepsTheNewTextBesideIt)
{
  writeBytes(file("a.svg"), drawingOf(300, "a"));
  const std::string now = savedText(file("a.svg"));
  const std::string old = drawingOf(20, "old");
  const std::string target = file("roots.svg");
  writeBytes(file("other.svg"), "another file");
  enum Put
  {
    newFile,
    link,
    nothing, // moved away
  };
  struct Case
  {
    const char* what;
    bool inTheCopy; // else while the save waits for a lock on it
    Put put;
  } cases[] = {
      {"a new file put in its place as the save waits for its lock", false, newFile},
      {"a new file put in its place during the copy", true, newFile},
      {"a link to another file put in its place during the copy", true, link},
      {"moved away as the save waits for its lock", false, nothing},
      {"moved away during the copy", true, nothing},
  };
  for (const Case& c : cases) {
    putTarget(target, old);
    int lock = -1;
    if (!c.inTheCopy) {
      lock = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    }
    Program program = saveSignalledAt(SIGSTOP, now.size() / 2, file("a.svg"), target);
    if (c.inTheCopy) {
      ASSERT_TRUE(program.stopped()) << c.what;
    } else {
      while (program.running() && !saysItWaits(file("scratch/err.txt")))
        ::sched_yield();
    }
    const std::string put = file("put.svg");
    if (c.put == link)
      fs::create_symlink(file("other.svg"), put);
    else if (c.put == newFile)
      writeBytes(put, "their own");
    fs::rename(c.put == nothing ? target : put, c.put == nothing ? file("moved.svg") : target);
    if (lock >= 0)
      ::close(lock);
    program.resume();
    const Finished f = program.finish();
    EXPECT_EQ(f.code, 1) << c.what << ": " << f.err;
    EXPECT_NE(
        f.err.find("cannot write " + target + ": " +
                   (c.put == nothing ? "it was renamed or removed while it was saved"
                                     : "another file was put in its place while it was saved (that file is "
                                       "left as it is)") +
                   ", and its new text is kept in " + file("roots.unsaved.svg")),
        std::string::npos)
        << c.what << ": " << f.err;
    if (c.put == nothing) {
      EXPECT_FALSE(fs::exists(target)) << c.what;
      // Moved during the copy, the file took the whole new text; before it, none.
      EXPECT_TRUE(readBytes(file("moved.svg")) == (c.inTheCopy ? now : old)) << c.what;
    } else {
      EXPECT_EQ(readBytes(target), c.put == link ? "another file" : "their own") << c.what;
    }
    EXPECT_EQ(readBytes(file("other.svg")), "another file") << c.what;
    EXPECT_TRUE(readBytes(file("roots.unsaved.svg")) == now) << c.what << ": the new text whole";
    fs::remove(target);
    fs::remove(file("moved.svg"));
    fs::remove(file("roots.unsaved.svg"));
    for (const std::string& name : filesIn(folder.path()))
      EXPECT_FALSE(isTemporary(name)) << c.what << ": " << name;
  }
}

// The temporary file that another program puts its own file in the place of, as the save waits for the
// drawing's lock, is not what goes into the drawing: the save finds the name no longer gives its file when
// it opens it again to read it back, and the drawing stays as it was.
TEST_F(InPlaceSaves, ATemporaryFileSwappedBeforeItIsReadBackIsNotCopied)
{
  writeBytes(file("a.svg"), drawingOf(300, "a"));
  const std::string old = drawingOf(20, "old");
  const std::string target = file("roots.svg");
  putTarget(target, old);
  const int lock = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  Program program = save(file("a.svg"), target);
  while (program.running() && !saysItWaits(file("scratch/err.txt")))
    ::sched_yield();
  const std::string temporary = temporaryIn(folder.path());
  ASSERT_FALSE(temporary.empty());
  writeBytes(file("theirs.svg"), drawingOf(10, "theirs"));
  fs::rename(file("theirs.svg"), temporary);
  ::close(lock);
  const Finished f = program.finish();
  EXPECT_EQ(f.code, 1) << f.err;
  EXPECT_NE(f.err.find("cannot write " + target +
                       ": Input/output error (it is written in place, and its new text "
                       "could not be read back: it is as it was)"),
            std::string::npos)
      << f.err;
  EXPECT_TRUE(readBytes(target) == old);
}

// Another user who may rename the files of the drawing's folder (one without the sticky bit, or a sticky one
// of theirs) takes the user's temporary file, or live journal, away to a name of their choosing and puts a
// file of their own under its name: while the save waits for a lock another program holds on the drawing,
// or while it copies (the drawing moved away then too). The file the message calls the user's kept text is
// the user's new text alone, theirs and readable by nobody else; the other user's file is left as it is;
// and the user's text is no longer under the name the other user chose.
TEST_F(InPlaceSaves, AnotherUsersFileIsNeverCalledTheUsersKeptText)
{
  writeBytes(file("a.svg"), drawingOf(3000, "a"));
  const std::string now = savedText(file("a.svg"));
  const std::string old = drawingOf(20, "old");
  const struct
  {
    const char* what;
    bool sticky, inTheCopy;
  } rows[] = {
      {"as the save waits for a lock, in a folder without the sticky bit", false, false},
      {"as the save waits for a lock, in a sticky folder of the other user's", true, false},
      {"during the copy, the drawing moved away, in a folder without the sticky bit", false, true},
      {"during the copy, the drawing moved away, in a sticky folder of the other user's", true, true},
  };
  int n = 0;
  for (const auto& row : rows) {
    const std::string dir = file("row" + std::to_string(++n));
    fs::create_directory(dir);
    ASSERT_EQ(::chown(dir.c_str(), row.sticky ? kStranger : 0, row.sticky ? kStranger : 0), 0);
    ASSERT_EQ(::chmod(dir.c_str(), row.sticky ? 01777 : 0777), 0);
    const std::string target = dir + "/t.svg", kept = dir + "/t.unsaved.svg", chosen = dir + "/chosen";
    putTarget(target, old);
    int lock = -1;
    if (!row.inTheCopy) {
      lock = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    }
    // What the row before said is not taken for this save's words.
    fs::remove(file("scratch/err.txt"));
    Program program = row.inTheCopy ? saveSignalledAt(SIGSTOP, now.size() / 2, file("a.svg"), target)
                                    : save(file("a.svg"), target, "scratch", {{"HOSTSIM_LOCK_POLL_MS", "5"}});
    if (row.inTheCopy) {
      ASSERT_TRUE(program.stopped()) << row.what;
    } else {
      while (program.running() && !saysItWaits(file("scratch/err.txt")))
        ::sched_yield();
    }
    const std::string taken = temporaryIn(dir);
    ASSERT_FALSE(taken.empty()) << row.what;
    ASSERT_TRUE(succeeded(asUser(kStranger, [&] {
      bool ok = ::rename(taken.c_str(), chosen.c_str()) == 0;
      const int fd = ::open(taken.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      ok = ok && fd >= 0 && ::write(fd, "theirs", 6) == 6;
      ::close(fd);
      return ok && (!row.inTheCopy || ::rename(target.c_str(), (dir + "/moved.svg").c_str()) == 0);
    }))) << row.what;
    program.resume();
    const Finished f = program.finish();
    if (lock >= 0)
      ::close(lock);
    EXPECT_EQ(f.code, 1) << row.what << ": " << f.err;
    EXPECT_NE(f.err.find("cannot write " + target + ": " +
                         (row.inTheCopy
                              ? "it was renamed or removed while it was saved, and its new text is kept in " +
                                    kept + "\n"
                              : "Resource temporarily unavailable (it is written in place, and another "
                                "program held a lock on it for 20 seconds: it is as it was, and its new "
                                "text is kept in " +
                                    kept + ")\n")),
              std::string::npos)
        << row.what << ": " << f.err;
    struct stat info{};
    ASSERT_EQ(::stat(kept.c_str(), &info), 0) << row.what;
    EXPECT_TRUE(info.st_uid == hostsimProgram::kNobody && (info.st_mode & 077) == 0)
        << row.what << ": the user's alone";
    EXPECT_TRUE(readBytes(kept) == now)
        << row.what << ": the kept text is " << readBytes(kept).size() << " bytes";
    EXPECT_EQ(readBytes(taken), "theirs") << row.what << ": the other user's file as it was";
    EXPECT_EQ(fs::file_size(chosen), 0u)
        << row.what << ": the user's text under the name the other user chose";
    EXPECT_TRUE(readBytes(row.inTheCopy ? dir + "/moved.svg" : target) == (row.inTheCopy ? now : old))
        << row.what;
  }
}

// Links another user put, in a folder both may write (without the sticky bit, so that the user could
// take any name over), at the names a user's save gives its own files (the kept text's, the journal's), to
// a file of the user's: no name is taken over and nothing is written through one. The text is kept under
// the next free name, the journal takes its next name, and the user's file is as it was, byte for byte.
TEST_F(InPlaceSaves, LinksAnotherUserPutAtTheNamesOfASavesFilesAreLeftAsTheyAre)
{
  writeBytes(file("a.svg"), drawingOf(3000, "a"));
  const std::string now = savedText(file("a.svg"));
  const std::string dir = file("shared"), target = dir + "/t.svg", precious = file("mine/precious.svg");
  fs::create_directory(dir);
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  fs::create_directory(file("mine"));
  writeBytes(precious, "the user's own");
  ASSERT_EQ(::chown(file("mine").c_str(), hostsimProgram::kNobody, hostsimProgram::kNobody), 0);
  ASSERT_EQ(::chown(precious.c_str(), hostsimProgram::kNobody, hostsimProgram::kNobody), 0);
  putTarget(target, drawingOf(20, "old"));
  struct stat drawing{};
  ASSERT_EQ(::stat(target.c_str(), &drawing), 0);
  const std::vector<std::string> links = {dir + "/t.unsaved.svg",
                                          dir + "/.t.svg.~copy-" + std::to_string(drawing.st_ino) + ".tmp"};
  ASSERT_TRUE(succeeded(asUser(kStranger, [&] {
    for (const std::string& link : links)
      if (::symlink(precious.c_str(), link.c_str()) != 0)
        return false;
    return true;
  })));
  // The drawing's lock not let go: the text is kept.
  const int lock = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  const Finished kept = save(file("a.svg"), target, "scratch", {{"HOSTSIM_LOCK_POLL_MS", "1"}}).finish();
  ::close(lock);
  EXPECT_EQ(kept.code, 1) << kept.err;
  EXPECT_NE(kept.err.find("its new text is kept in " + dir + "/t.unsaved-2.svg)"), std::string::npos)
      << kept.err;
  EXPECT_TRUE(readBytes(dir + "/t.unsaved-2.svg") == now);
  // Let go: the copy goes through a journal of the next name.
  Program held = saveSignalledAt(SIGSTOP, now.size() / 2, file("a.svg"), target);
  ASSERT_TRUE(held.stopped());
  struct stat journal{};
  EXPECT_EQ(::lstat((links[1].substr(0, links[1].size() - 4) + "-2.tmp").c_str(), &journal), 0);
  EXPECT_TRUE(S_ISREG(journal.st_mode));
  held.resume();
  const Finished saved = held.finish();
  EXPECT_EQ(saved.code, 0) << saved.err;
  EXPECT_TRUE(readBytes(target) == now);
  EXPECT_EQ(readBytes(precious), "the user's own");
  for (const std::string& link : links)
    EXPECT_TRUE(fs::is_symlink(link)) << link;
}

// A save killed between any two steps of keeping its new text (the text copied into a file of no name yet;
// given its kept name; the file it came from emptied), where it kept it before its journal was named (the
// drawing's lock not let go) or after (another file put in the drawing's place during the copy): no file is
// ever named as the kept text that holds anything but the text, and the user's next save into the folder
// leaves the text kept (but where the kill came before it was: the save's temporary file is then litter)
// and no journal, saying only what is true.
TEST_F(InPlaceSaves, AKillBetweenAnyTwoStepsOfKeepingATextLeavesOnlyTheTextUnderItsName)
{
  writeBytes(file("a.svg"), drawingOf(3000, "a"));
  writeBytes(file("b.svg"), drawingOf(10, "b"));
  const std::string now = savedText(file("a.svg"));
  const std::string old = drawingOf(20, "old");
  const struct
  {
    const char* step;
    bool inTheCopy;
    size_t keptThen, keptAfter; // texts kept after the kill, and after the next save
  } rows[] = {
      {"keep-copied", false, 0, 0}, {"keep-named", false, 1, 1}, {"keep-cut", false, 1, 1},
      {"keep-copied", true, 0, 1},  {"keep-named", true, 1, 2},  {"keep-cut", true, 1, 1},
  };
  int n = 0;
  for (const auto& row : rows) {
    const std::string what =
        std::string(row.inTheCopy ? "drawing replaced during the copy" : "lock not let go") + ", killed at " +
        row.step;
    const std::string dir = file("row" + std::to_string(++n));
    fs::create_directory(dir);
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    const std::string target = dir + "/t.svg";
    putTarget(target, old);
    const std::string kill = std::to_string(SIGKILL) + "@step:" + row.step;
    int lock = -1;
    if (!row.inTheCopy) {
      lock = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    }
    Program program = row.inTheCopy
                          ? save(file("a.svg"), target, "scratch",
                                 {{"HOSTSIM_SAVE_SIGNAL", std::to_string(SIGSTOP) + "@" +
                                                              std::to_string(now.size() / 2) + "," + kill}})
                          : save(file("a.svg"), target, "scratch",
                                 {{"HOSTSIM_LOCK_POLL_MS", "5"}, {"HOSTSIM_SAVE_SIGNAL", kill}});
    if (row.inTheCopy) {
      ASSERT_TRUE(program.stopped()) << what;
      writeBytes(target + ".put", "their own");
      fs::rename(target + ".put", target);
      program.resume();
    }
    const Finished killed = program.finish();
    if (lock >= 0)
      ::close(lock);
    ASSERT_EQ(killed.signal, SIGKILL) << what << ": " << killed.err;
    EXPECT_EQ(keptTexts(dir, now, what), row.keptThen) << what;
    const Finished next = save(file("b.svg"), dir + "/other.svg").finish();
    EXPECT_EQ(next.code, 0) << what << ": " << next.err;
    EXPECT_EQ(keptTexts(dir, now, what), row.keptAfter) << what << ": " << next.err;
    EXPECT_EQ(next.err.find("the copy is finished"), std::string::npos) << what << ": " << next.err;
    EXPECT_EQ(next.err.find("named as"), std::string::npos) << what << ": " << next.err;
    EXPECT_EQ(readBytes(target), row.inTheCopy ? "their own" : old) << what;
    for (const std::string& name : filesIn(dir))
      EXPECT_FALSE(isTemporary(name)) << what << ": " << name;
  }
}

// A signal another thread of the program takes during the copy is acted on once the copy is whole: the
// program ends by it then, the drawing holding the new text. (The host program runs one thread; a
// program of two is made here, its saver another user so that the drawing is written in place. The knob
// sends the signal to the process half-way through the copy; the saving thread holds it, so the other
// thread takes it.)
TEST_F(InPlaceSaves, ASignalAnotherThreadTakesDuringTheCopyIsActedOnOnceTheCopyIsWhole)
{
  const std::string target = file("roots.svg");
  const std::string old = drawingOf(20, "old");
  const std::string now = drawingOf(5000, "n");
  putTarget(target, old);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(hostsimProgram::kNobody) != 0 || ::setuid(hostsimProgram::kNobody) != 0)
      _exit(120);
    hostsim::AtomicFile::removeTemporaryFilesOnSignals();
    std::atomic<bool> done{false};
    std::thread other([&] {
      while (!done.load())
        ::sched_yield();
    });
    ::setenv(signalAt(SIGUSR1, now.size() / 2).first.c_str(),
             signalAt(SIGUSR1, now.size() / 2).second.c_str(), 1);
    std::string error;
    const bool saved = savedOverItself(target, now, error);
    done.store(true);
    other.join();
    _exit(saved ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGUSR1)
      << "the held signal was never acted on: " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  EXPECT_TRUE(readBytes(target) == now) << "the new text whole";
  for (const std::string& name : filesIn(folder.path()))
    EXPECT_FALSE(isTemporary(name)) << name;
}

// A drawing whose folder is renamed away during its save (an empty folder put in its place), the moment
// its temporary file appears, or with the program held once the first bytes are in it (the knob): the save
// fails (or a signal ends it), and its temporary file goes from the folder it was made in.
TEST_F(SaveRuns, TheTemporaryFileGoesFromTheFolderItWasMadeInWhenThatFolderMoves)
{
  // At once, the save should still run when the folder moves: a drawing that takes a while to write. The
  // program holds itself half-way in, so that a busy machine cannot let the save end first.
  const std::string large = drawingOf(40000, "d");
  writeBytes(file("large.svg"), large);
  writeBytes(file("small.svg"), drawingOf(200, "d"));
  for (const int way : {0, 1, 2}) {
    const bool held = way > 0, signalled = way == 2;
    const std::string how = way == 0 ? "at once" : way == 1 ? "held" : "held, then ended by a signal";
    fs::remove_all(file("d"));
    fs::remove_all(file("moved"));
    fs::create_directory(file("d"));
    fs::copy_file(file(held ? "small.svg" : "large.svg"), file("d/d.svg"));
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, file("d").c_str(), IN_CREATE), 0);
    Program program = startedWith({textSignalAt(SIGSTOP, held ? 1 : large.size() / 2)},
                                  {"--open", "d/d.svg", "--save", "d/d.svg"},
                                  {file("app"), false, RLIM_INFINITY, -1, folder.path()}, file("scratch"));
    // Waits for the file to be made, looking at each name the folder is told of; held, for the program to
    // stop itself.
    bool made = false;
    while (!held && !made && program.running()) {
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
    ASSERT_TRUE(held || made) << how;
    if (held) {
      ASSERT_TRUE(program.stopped()) << how;
    }
    fs::rename(file("d"), file("moved"));
    fs::create_directory(file("d"));
    // At once, the program stops itself later in its text (or has already).
    if (!held) {
      ASSERT_TRUE(program.stopped()) << how;
    }
    if (signalled)
      ::kill(program.pid(), SIGTERM);
    program.resume();
    const Finished f = program.finish();
    for (const std::string& name : filesIn(file("moved")))
      EXPECT_FALSE(isTemporary(name)) << how << ": " << name;
    if (signalled) {
      EXPECT_EQ(f.signal, SIGTERM) << how << ": " << f.err;
    } else {
      EXPECT_EQ(f.code, 1) << how << ": " << f.err;
      EXPECT_NE(f.err.find("cannot write d/d.svg: No such file or directory"), std::string::npos)
          << how << ": " << f.err;
    }
    EXPECT_EQ(filesIn(file("moved")), std::vector<std::string>{"d.svg"}) << how;
    EXPECT_TRUE(filesIn(file("d")).empty()) << how;
  }
}

// A drawing anyone may write comes back so, whatever the saver's umask.
TEST_F(SaveRuns, ASavedDrawingKeepsItsModeUnderAUmask)
{
  writeBytes(file("open.svg"), drawingOf(10, "o"));
  ASSERT_EQ(::chmod(file("open.svg").c_str(), 0666), 0);
  const mode_t previous = ::umask(022);
  const Finished f =
      Program({"--open", file("open.svg"), "--save", file("open.svg")}, {file("app")}, file("scratch"))
          .finish();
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
      {"a device",
       [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0; }, S_IFCHR},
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
    EXPECT_NE(f.err.find("could not be read. It was set aside as "), std::string::npos)
        << c.what << ": " << f.err;
    EXPECT_NE(f.err.find("Preferences.unreadable, and Junctate runs on its default options"),
              std::string::npos)
        << c.what << ": " << f.err;
    struct stat aside{};
    ASSERT_EQ(::lstat((prefsFile() + ".unreadable").c_str(), &aside), 0) << c.what;
    EXPECT_EQ(aside.st_mode & S_IFMT, c.type) << c.what;
    EXPECT_NE(readBytes(prefsFile()).find("\"pDist\":0.05,"), std::string::npos)
        << c.what << ": the defaults";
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
