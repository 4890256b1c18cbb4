// The hostsim program run as a user runs it where a save cannot replace its target: another user's
// drawing written in place on a full file system, under signals, by two savers at once and with its new
// text lost half-way; a save whose folder is moved; the mode a save keeps under a umask; and preference
// files that are pipes, devices, too large, or links to nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// Whether the program holds a lock on the file, or waits for one there, as the system lists them.
bool locks(pid_t pid, const std::string& file, bool waiting)
{
  struct stat info{};
  if (::stat(file.c_str(), &info) != 0)
    return false;
  std::ifstream in("/proc/locks");
  const std::string inode = ":" + std::to_string(info.st_ino) + " ";
  const std::string owner = " " + std::to_string(pid) + " ";
  for (std::string line; std::getline(in, line);)
    if (line.find(owner) != std::string::npos && line.find(inode) != std::string::npos &&
        (line.find("->") != std::string::npos) == waiting)
      return true;
  return false;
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
  bool stoppedInTheCopy(Program& program, const std::string& target, const std::string& old, const std::string& now)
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

// A signal that would end the program, sent at a point of the copy into the target, ends it once the
// copy is whole: the drawing is the new one, never a part of it.
TEST_F(InPlaceSaves, ASignalDuringTheCopyWaitsUntilTheNewTextIsWhole)
{
  writeBytes(file("a.svg"), drawingOf(120000, "a"));
  const std::string now = savedText(file("a.svg"));
  const std::string old = drawingOf(20, "old");
  const std::string target = file("roots.svg");
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    int caught = 0;
    for (int attempt = 0; attempt < 12 && caught == 0; ++attempt) {
      putTarget(target, old);
      Program program = save(file("a.svg"), target);
      const bool inTheCopy = stoppedInTheCopy(program, target, old, now);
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
    // B reaches the copy while A is held in the middle of its own: it waits for A's lock, or (without
    // one) writes over A's half-copied text.
    Program b = save(file("b.svg"), target, "scratch-b");
    while (b.running() && !locks(b.pid(), target, true)) {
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

// A drawing whose folder is renamed away during its save (an empty folder put in its place): the save
// fails, and its temporary file goes from the folder it was made in.
TEST_F(SaveRuns, TheTemporaryFileGoesFromTheFolderItWasMadeInWhenThatFolderMoves)
{
  fs::create_directory(file("d"));
  writeBytes(file("d/d.svg"), drawingOf(120000, "d"));
  bool caught = false;
  for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
    fs::remove_all(file("moved"));
    Program program({"--open", "d/d.svg", "--save", "d/d.svg"}, {file("app"), false, RLIM_INFINITY, -1, folder.path()},
                    file("scratch"));
    for (;;) {
      bool temporary = false;
      for (const std::string& name : filesIn(file("d")))
        temporary |= isTemporary(name);
      if (temporary || !program.running())
        break;
    }
    if (!program.stop())
      continue;
    bool temporary = false;
    for (const std::string& name : filesIn(file("d")))
      temporary |= isTemporary(name);
    if (!temporary) {
      program.resume();
      program.finish();
      continue;
    }
    caught = true;
    fs::rename(file("d"), file("moved"));
    fs::create_directory(file("d"));
    program.resume();
    const Finished f = program.finish();
    EXPECT_EQ(f.code, 1) << f.err;
    EXPECT_NE(f.err.find("cannot write d/d.svg: No such file or directory"), std::string::npos) << f.err;
    EXPECT_EQ(filesIn(file("moved")), std::vector<std::string>{"d.svg"});
    EXPECT_TRUE(filesIn(file("d")).empty());
  }
  EXPECT_TRUE(caught) << "no save to catch";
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
