// The hostsim program run after an in-place save was killed (SIGKILL at a chosen byte of its copy, by the
// host program's knob): the next run of the save's user finishes the copy only where the drawing holds
// exactly what the copy left, and otherwise keeps the text beside the drawing; and files that another user
// made, linked or renamed under a journal's name, or a journal changed since its save stopped, never change
// a drawing, whoever runs (root included), in a sticky folder and in one without the sticky bit.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <openssl/evp.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "files/inPlaceRuns.h"
#include "saving/AtomicFile.h"

namespace stoppedCopiesTest {

using namespace inPlaceRuns;
using hostsimProgram::kNobody;

// Writes a file's last byte again as it is: its last change is then a write.
void rewriteLastByte(const std::string& path)
{
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0) << path;
  char last = 0;
  const off_t end = ::lseek(fd, 0, SEEK_END);
  EXPECT_EQ(::pread(fd, &last, 1, end - 1), 1);
  EXPECT_EQ(::pwrite(fd, &last, 1, end - 1), 1);
  ::close(fd);
}

ino_t inodeOf(const std::string& path)
{
  struct stat info{};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The name of the journal of a copy into target: .NAME.~copy-INODE.tmp.
std::string journalNameFor(const std::string& target)
{
  const fs::path p(target);
  return (p.parent_path() /
          ("." + p.filename().string() + ".~copy-" + std::to_string(inodeOf(target)) + ".tmp"))
      .string();
}

// The journal of a copy into target beside it (its name shortened where the target's is long); empty when
// there is none.
std::string journalOf(const std::string& target)
{
  const fs::path p(target);
  const std::string tail = ".~copy-" + std::to_string(inodeOf(target)) + ".tmp";
  for (const std::string& name : filesIn(p.parent_path().string()))
    if (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
      return (p.parent_path() / name).string();
  return "";
}

std::string stoppedLine(const std::string& target)
{
  return "hostsim: a save that was stopped while it wrote " + target + " in place left its whole new text";
}

class StoppedCopies : public InPlaceSaves
{
protected:
  // Nobody's in-place save of drawing into target, killed once byte bytes of its new text are in.
  void killedAt(size_t byte, const std::string& drawing, const std::string& target, const KnobList& more = {})
  {
    KnobList knobs = more;
    knobs.push_back(signalAt(SIGKILL, byte));
    const Finished f = save(drawing, target, "scratch", knobs).finish();
    ASSERT_EQ(f.signal, SIGKILL) << f.err;
    ASSERT_FALSE(journalOf(target).empty()) << target;
  }
  Finished run(bool root, const std::vector<std::string>& args, const KnobList& knobs = {})
  {
    return startedWith(knobs, args, root ? Options{file("app")} : Options{file("nobody"), true},
                       file("scratch"))
        .finish();
  }
  // Nobody's save of another drawing into the folder.
  Finished saveAnotherInto(const std::string& dir, bool root = false)
  {
    return run(root, {"--open", file("b.svg"), "--save", dir + "/other.svg"});
  }
  // A folder of its own for each row, anyone may write, its drawing t.svg: the copy killed in one is not
  // finished by the run that kills the next.
  std::string rowFolder(size_t i)
  {
    const std::string dir = file("row" + std::to_string(i));
    fs::create_directory(dir);
    ::chmod(dir.c_str(), 0777);
    return dir;
  }
  // Another drawing saved into each row's folder, in one run.
  Finished saveAnotherIntoRows(size_t rows, bool root = false)
  {
    std::vector<std::string> args{"--open", file("b.svg")};
    for (size_t i = 0; i < rows; ++i) {
      args.push_back("--save");
      args.push_back(rowFolder(i) + "/other.svg");
    }
    return run(root, args);
  }
  void SetUp() override
  {
    InPlaceSaves::SetUp();
    if (IsSkipped())
      return;
    writeBytes(file("a.svg"), drawingOf(3000, "a"));
    writeBytes(file("b.svg"), drawingOf(10, "b"));
    now = savedText(file("a.svg"));
    ASSERT_GT(now.size(), size_t(1) << 16) << "a copy of more than one chunk";
  }

  std::string now;
};

// A save killed during its copy (before its first byte, half way, between its last write and cutting the
// drawing to the new text's length, or killed again while the next run finished it) is finished by the
// next open of the drawing or save into its folder by its user: the drawing holds the new text whole. An
// older copy of the drawing beside it, named as the drawing with more after, is not what it takes.
TEST_F(StoppedCopies, ACopyKilledHalfWayIsFinishedByTheNextRun)
{
  const std::string shorter = drawingOf(20, "old"), longer = drawingOf(4000, "old");
  ASSERT_GT(longer.size(), now.size());
  struct Case
  {
    const char* what;
    const std::string& old;
    size_t byte;
    bool open;          // else another drawing is saved into its folder
    bool killTheRepair; // half way, once
    bool planted;       // another user's file under the journal's first name before the save
  } cases[] = {
      {"killed before its first byte, then opened by its saver", shorter, 0, true, false, false},
      {"killed half way, then another drawing saved into its folder", shorter, now.size() / 2, false, false,
       false},
      {"killed half way over a longer old text, then opened", longer, now.size() / 2, true, false, false},
      {"killed between its last write and the cut, then another drawing saved", longer, now.size(), false,
       false, false},
      {"killed, then killed again half way through the repair, then opened", shorter, now.size() / 3, true,
       true, false},
      {"killed, its journal's first name taken by another user's file, then opened", shorter, now.size() / 2,
       true, false, true},
  };
  // Each in its own folder, beside an older copy of its drawing named as the drawing with more after it;
  // then one run opens the drawings, one saves into the others' folders.
  std::vector<std::string> opens, saves{"--open", file("b.svg")};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string target = rowFolder(i) + "/t.svg";
    putTarget(target, c.old);
    writeBytes(target + ".bak", c.old);
    if (c.planted) {
      ASSERT_TRUE(succeeded(asUser(kStranger, [&] {
        const int fd = ::open(journalNameFor(target).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        return fd >= 0 && ::write(fd, "theirs", 6) == 6 && ::close(fd) == 0;
      })));
    }
    ASSERT_NO_FATAL_FAILURE(killedAt(c.byte, file("a.svg"), target)) << c.what;
    if (c.killTheRepair) {
      const Finished f = run(false, {"--open", target}, {signalAt(SIGKILL, now.size() * 2 / 3)});
      ASSERT_EQ(f.signal, SIGKILL) << c.what << ": " << f.err;
      ASSERT_FALSE(journalOf(target).empty()) << c.what;
    }
    if (c.open)
      opens.insert(opens.end(), {"--open", target});
    else
      saves.insert(saves.end(), {"--save", rowFolder(i) + "/other.svg"});
  }
  const Finished opened = run(false, opens), saved = run(false, saves);
  EXPECT_EQ(opened.code, 0) << opened.err;
  EXPECT_EQ(saved.code, 0) << saved.err;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string target = rowFolder(i) + "/t.svg";
    const Finished& f = c.open ? opened : saved;
    EXPECT_NE(f.err.find(stoppedLine(target) + ": the copy is finished, and the drawing holds it"),
              std::string::npos)
        << c.what << ": " << f.err;
    EXPECT_TRUE(readBytes(target) == now) << c.what << ": the new text whole, " << readBytes(target).size();
    EXPECT_TRUE(readBytes(target + ".bak") == c.old) << c.what << ": the older copy as it was";
    if (c.planted) {
      EXPECT_EQ(readBytes(journalNameFor(target)), "theirs") << c.what;
      fs::remove(journalNameFor(target));
    }
    fs::remove(rowFolder(i) + "/other.svg");
    expectNoTemporaryFile(rowFolder(i), c.what);
  }
}

// A signal that would end the program, sent half way through the next run's copy that finishes a killed
// save's, waits until the drawing is whole and the journal gone; a drawing another program holds locked is
// left for a later run, which finishes it once the lock is let go.
TEST_F(StoppedCopies, TheRepairWaitsForSignalsAndLocks)
{
  const std::string target = file("roots.svg");
  putTarget(target, drawingOf(20, "old"));
  ASSERT_NO_FATAL_FAILURE(killedAt(now.size() / 3, file("a.svg"), target));
  const std::string journal = journalOf(target);
  const int lock = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(lock, LOCK_SH), 0);
  const std::string torn = readBytes(target);
  const Finished locked = saveAnotherInto(folder.path());
  EXPECT_EQ(locked.code, 0) << locked.err;
  EXPECT_NE(locked.err.find(stoppedLine(target) + " in " + journal +
                            ", and the drawing is locked by another program: it is left for a later run\n"),
            std::string::npos)
      << locked.err;
  EXPECT_TRUE(readBytes(target) == torn);
  EXPECT_TRUE(fs::exists(journal));
  ::close(lock);
  const Finished signalled = run(false, {"--open", target}, {signalAt(SIGTERM, now.size() * 2 / 3)});
  EXPECT_EQ(signalled.signal, SIGTERM) << signalled.err;
  EXPECT_NE(signalled.err.find(stoppedLine(target) + ": the copy is finished, and the drawing holds it"),
            std::string::npos)
      << signalled.err;
  EXPECT_TRUE(readBytes(target) == now) << "the new text whole: " << readBytes(target).size();
  EXPECT_FALSE(fs::exists(journal));
  fs::remove(file("other.svg"));
}

// A drawing that anything wrote after its save was killed (a byte changed where the copy had written or
// where the old text still was, a longer or shorter text, the old text put back, also where the copy was
// stopped in its first chunk, a text as long as the new one, another text as long as the drawing then was
// where the copy had made it longer than its old text), another file put in its place holding just what
// the copy left, a drawing given to another owner or group (which the saver may still write), a drawing
// made read-only, or one whose old text its save could not read, is not touched by the next run of the
// save's user, root's included: the new text is kept beside it.
TEST_F(StoppedCopies, ADrawingWrittenSinceItsCopyStoppedIsNotTouched)
{
  const std::string longOld = drawingOf(4000, "old"), shortOld = drawingOf(20, "old");
  ASSERT_GT(now.size() / 2, size_t(1) << 16) << "the middle of the text past the first chunk";
  std::string asLongAsTheNew = drawingOf(3000, "z");
  asLongAsTheNew.resize(now.size(), ' ');
  enum Change
  {
    byteWhereWritten,
    byteWhereOld,
    longer,
    shorter,
    oldPutBack,
    asLongAsNew,
    writtenOver,
    owner,
    group,
    replaced,
    readOnly,
    none,
  };
  const char* const writtenSince = "the drawing was written since";
  struct Case
  {
    const char* what;
    size_t stop;
    Change change;
    const char* reason;
    bool byRoot = false;
    mode_t modeDuringSave = 0666;
    bool shortOld = false;
  } cases[] = {
      {"a byte changed where the copy had written", now.size() / 2, byteWhereWritten, writtenSince},
      {"a byte changed where the old text still was", now.size() / 2, byteWhereOld, writtenSince},
      {"a longer text", now.size() / 2, longer, writtenSince},
      {"a shorter text", now.size() / 2, shorter, writtenSince},
      {"the old text put back", now.size() / 2, oldPutBack, writtenSince},
      {"the old text put back, the copy stopped in its first chunk", 20000, oldPutBack, writtenSince},
      {"a text as long as the new one", now.size() / 2, asLongAsNew, writtenSince},
      {"another text as long as the drawing was, the copy stopped past its old text's end", now.size() / 2,
       writtenOver, writtenSince, false, 0666, true},
      {"given to another owner", now.size() / 2, owner, "another file is in the drawing's place"},
      {"given to another group", now.size() / 2, group, "another file is in the drawing's place"},
      {"another file holding just what the copy left put in its place", now.size() / 2, replaced,
       "another file is in the drawing's place"},
      {"made read-only", now.size() / 2, readOnly, "the drawing is read-only"},
      {"made read-only, the stopped save root's own", now.size() / 2, readOnly, "the drawing is read-only",
       true},
      {"its old text unreadable to its save", now.size() / 2, none,
       "its save could not read the drawing's old text, so nothing proves what the drawing holds", false,
       0622},
  };
  // Each its own drawing, all killed first, then one run of each user for all.
  std::vector<std::string> expected, journals;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string& old = c.shortOld ? shortOld : longOld;
    const std::string target = rowFolder(i) + "/t.svg";
    putTarget(target, old);
    ASSERT_EQ(::chmod(target.c_str(), c.modeDuringSave), 0);
    ASSERT_NO_FATAL_FAILURE(killedAt(c.stop, file("a.svg"), target)) << c.what;
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    journals.push_back(journalOf(target));
    std::string text = readBytes(target);
    ASSERT_TRUE(text == now.substr(0, c.stop) + old.substr(std::min(c.stop, old.size()))) << c.what;
    switch (c.change) {
    case byteWhereWritten:
      text[c.stop / 2] ^= 1;
      break;
    case byteWhereOld:
      text[(c.stop + old.size()) / 2] ^= 1;
      break;
    case longer:
      text += "<!-- -->\n";
      break;
    case shorter:
      text.resize(text.size() - 100);
      break;
    case oldPutBack:
      text = old;
      break;
    case asLongAsNew:
      text = asLongAsTheNew;
      break;
    case writtenOver:
      text = asLongAsTheNew.substr(0, text.size());
      break;
    case owner:
    case group:
    case replaced:
    case readOnly:
    case none:
      break;
    }
    if (c.change == owner || c.change == group) {
      ASSERT_EQ(::chown(target.c_str(), c.change == owner ? kStranger : uid_t(-1),
                        c.change == group ? kStranger : gid_t(-1)),
                0);
      ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    }
    if (c.change == replaced) {
      writeBytes(target + ".put", text);
      ASSERT_EQ(::chmod((target + ".put").c_str(), 0666), 0);
      fs::rename(target + ".put", target);
    } else if (c.change != readOnly && c.change != none && c.change != owner && c.change != group) {
      writeBytes(target, text);
    }
    if (c.change == readOnly) {
      ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    }
    if (c.byRoot) {
      // As root's own save would have left it: root's, its last change a write.
      ASSERT_EQ(::chown(journals.back().c_str(), 0, 0), 0);
      ASSERT_NO_FATAL_FAILURE(rewriteLastByte(journals.back()));
    }
    expected.push_back(text);
  }
  const Finished byNobody = saveAnotherIntoRows(std::size(cases));
  const Finished byRoot = saveAnotherIntoRows(std::size(cases), true);
  EXPECT_EQ(byNobody.code, 0) << byNobody.err;
  EXPECT_EQ(byRoot.code, 0) << byRoot.err;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string target = rowFolder(i) + "/t.svg", kept = rowFolder(i) + "/t.unsaved.svg";
    const Finished& f = c.byRoot ? byRoot : byNobody;
    EXPECT_NE(f.err.find(stoppedLine(target) + ", and " + c.reason + ": the text is kept in " + kept + "\n"),
              std::string::npos)
        << c.what << ": " << f.err;
    EXPECT_TRUE(readBytes(target) == expected[i]) << c.what << ": the drawing as it was written";
    EXPECT_TRUE(readBytes(kept) == now) << c.what << ": the new text kept";
    EXPECT_FALSE(fs::exists(journals[i])) << c.what;
  }
}

// What every file of a folder is and holds (its size alone where it is large).
struct Seen
{
  std::string name;
  ino_t ino;
  off_t size;
  std::string text;
  bool operator==(const Seen& o) const
  {
    return name == o.name && ino == o.ino && size == o.size && text == o.text;
  }
};

std::vector<Seen> look(const std::string& dir)
{
  std::vector<Seen> seen;
  for (const std::string& name : filesIn(dir)) {
    struct stat info{};
    ::lstat((dir + "/" + name).c_str(), &info);
    seen.push_back(
        {name, info.st_ino, info.st_size, info.st_size < (1 << 20) ? readBytes(dir + "/" + name) : ""});
  }
  return seen;
}

class PlantedJournals : public StoppedCopies
{
protected:
  static constexpr int kDrawings = 10;
  static std::string drawing(const std::string& dir, int k)
  {
    return dir + "/d" + std::to_string(k) + ".svg";
  }

  // The victim's drawings d0 to d9 in dir, and beside them, put there by the attacker under the journal's
  // name of one drawing each: an empty file, the 40 bytes every saved drawing starts with, the drawing's
  // start and other text after it, a whole drawing, a sparse file of a gigabyte, the attacker's own stopped
  // save of the drawing from when the victim let anyone write it (the drawing written back and kept to its
  // owner since: its record names the drawing, and its old text is what the drawing holds), a file of the
  // victim's that anyone may write hard-linked there, and a file named with no drawing's name at all. In
  // a folder without the sticky bit, also an older copy of the victim's renamed there and, where nobody is
  // the victim, the victim's own stopped save's journal moved away by the attacker, the drawing saved whole
  // again, and the journal brought back. planted: how many.
  void plant(const std::string& dir, bool sticky, bool victimIsRoot, size_t& planted)
  {
    const uid_t victim = victimIsRoot ? 0 : kNobody, attacker = victimIsRoot ? kNobody : kStranger;
    fs::create_directory(dir);
    ASSERT_EQ(::chmod(dir.c_str(), sticky ? 01777 : 0777), 0);
    auto victims = [&](const std::string& path, const std::string& text, mode_t mode) {
      writeBytes(path, text);
      ASSERT_EQ(::chown(path.c_str(), victim, victim), 0);
      ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    };
    for (int k = 0; k < kDrawings; ++k)
      ASSERT_NO_FATAL_FAILURE(victims(drawing(dir, k), drawingOf(30, ("d" + std::to_string(k) + "-").c_str()),
                                      k == 1 ? 0600 : 0644));
    const std::string d5 = readBytes(drawing(dir, 5));
    ASSERT_EQ(::chmod(drawing(dir, 5).c_str(), 0666), 0);
    const std::string evil = drawingOf(5, "evil");
    const int killed = asUser(attacker, [&] {
      const Knobs stop(KnobList{signalAt(SIGKILL, evil.size() / 2)});
      std::string error;
      return savedOverItself(drawing(dir, 5), evil, error);
    });
    ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL);
    ASSERT_FALSE(journalOf(drawing(dir, 5)).empty());
    writeBytes(drawing(dir, 5), d5);
    ASSERT_EQ(::chmod(drawing(dir, 5).c_str(), 0644), 0);
    const bool replay = !sticky && !victimIsRoot;
    if (replay) {
      putTarget(drawing(dir, 8), drawingOf(30, "d8-"));
      ASSERT_NO_FATAL_FAILURE(killedAt(now.size() / 2, file("a.svg"), drawing(dir, 8)));
      const std::string journal = journalOf(drawing(dir, 8));
      ASSERT_TRUE(succeeded(
          asUser(attacker, [&] { return ::rename(journal.c_str(), (dir + "/hidden").c_str()) == 0; })));
      const Finished again = save(file("b.svg"), drawing(dir, 8)).finish();
      ASSERT_EQ(again.code, 0) << again.err;
      ASSERT_TRUE(succeeded(
          asUser(attacker, [&] { return ::rename((dir + "/hidden").c_str(), journal.c_str()) == 0; })));
    }
    ASSERT_NO_FATAL_FAILURE(victims(dir + "/shared.svg", drawingOf(30, "shared"), 0666));
    ASSERT_NO_FATAL_FAILURE(victims(dir + "/d7-older.svg", drawingOf(25, "d7-"), 0600));
    const std::string firstBytes = now.substr(0, 40);
    const int put = asUser(attacker, [&] {
      auto named = [&](int k, const std::string& text) {
        const int fd = ::open(journalNameFor(drawing(dir, k)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
        ::close(fd);
        return written;
      };
      const std::string d2 = readBytes(drawing(dir, 2));
      bool ok = named(0, "") && named(1, firstBytes) &&
                named(2, d2.substr(0, d2.size() / 2) + "<path d=\"M0 0 L9 9\"/></svg>\n") &&
                named(3, drawingOf(5, "theirs")) && named(4, "") &&
                ::truncate(journalNameFor(drawing(dir, 4)).c_str(), off_t(1) << 30) == 0 &&
                ::link((dir + "/shared.svg").c_str(), journalNameFor(drawing(dir, 6)).c_str()) == 0;
      const std::string nameless = dir + "/..~copy-" + std::to_string(inodeOf(drawing(dir, 9))) + ".tmp";
      const int fd = ::open(nameless.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
      ok = ok && fd >= 0 && ::write(fd, "x", 1) == 1;
      ::close(fd);
      // Another user's file cannot be renamed in a sticky folder.
      const bool renamed =
          ::rename((dir + "/d7-older.svg").c_str(), journalNameFor(drawing(dir, 7)).c_str()) == 0;
      return ok && renamed != sticky;
    });
    ASSERT_TRUE(succeeded(put));
    planted = 8 + (sticky ? 0 : 1) + (replay ? 1 : 0);
  }
};

// Files that another user put under a journal's name beside a user's drawings (plant) change no drawing,
// whether the user saves another drawing into the folder or opens each drawing, root or not, in a sticky
// folder or not: each is left as it is, and the run says so once for each folder, with how many there are.
TEST_F(PlantedJournals, FilesNamedAsJournalsThatThisUsersSavesDidNotLeaveAreLeftAlone)
{
  for (const bool victimIsRoot : {true, false}) {
    const std::string who = victimIsRoot ? "root's" : "nobody's";
    const std::string dirs[] = {file(who + "-sticky"), file(who + "-open")};
    size_t planted[2] = {};
    std::vector<Seen> before[2];
    for (int i = 0; i < 2; ++i) {
      ASSERT_NO_FATAL_FAILURE(plant(dirs[i], i == 0, victimIsRoot, planted[i])) << dirs[i];
      before[i] = look(dirs[i]);
    }
    std::vector<std::string> opens, saves{"--open", file("b.svg")};
    for (const std::string& dir : dirs) {
      saves.insert(saves.end(), {"--save", dir + "/other.svg"});
      for (int k = 0; k < kDrawings; ++k)
        opens.insert(opens.end(), {"--open", drawing(dir, k)});
    }
    for (const auto& [what, args] : {std::make_pair("another drawing saved into each folder", saves),
                                     std::make_pair("each drawing opened", opens)}) {
      const Finished f = run(victimIsRoot, args);
      EXPECT_EQ(f.code, 0) << who << ", " << what << ": " << f.err;
      EXPECT_EQ(f.err.find("a save that was stopped"), std::string::npos)
          << who << ", " << what << ": " << f.err;
      EXPECT_EQ(count(f.err, "named as"), 2u) << who << ", " << what << ": " << f.err;
      for (int i = 0; i < 2; ++i) {
        EXPECT_NE(f.err.find(
                      "hostsim: " + std::to_string(planted[i]) + " files in " + dirs[i] +
                      " are named as stopped saves' journals but were not left so by this user's saves: they "
                      "are left as they are\n"),
                  std::string::npos)
            << who << ", " << what << ": " << f.err;
        fs::remove(dirs[i] + "/other.svg");
        const std::vector<Seen> after = look(dirs[i]);
        EXPECT_TRUE(after == before[i]) << who << ", " << what << ": a file of " << dirs[i] << " changed";
        for (size_t j = 0; j < std::min(after.size(), before[i].size()); ++j)
          EXPECT_TRUE(after[j] == before[i][j]) << who << ", " << what << ": " << before[i][j].name;
      }
    }
  }
}

// A journal its user's save left, changed since (cut short, a byte of its new or its old text changed,
// its record saying a chunk of 4 GiB with a hash to match, made readable by others, given a second name,
// renamed away and back), is never copied, cut, renamed or
// kept as the user's text: the drawing stays as the killed save left it, and the run says once that the
// files are left as they are.
TEST_F(StoppedCopies, AJournalChangedSinceItsSaveStoppedIsLeftAlone)
{
  const std::string old = drawingOf(20, "old");
  const size_t stop = now.size() / 2;
  struct Case
  {
    const char* what;
    void (*change)(const std::string& journal, size_t newLength);
  } cases[] = {
      {"cut to half", [](const std::string& j,
                         size_t) { ASSERT_EQ(::truncate(j.c_str(), off_t(fs::file_size(j) / 2)), 0); }},
      {"a byte of its new text changed",
       [](const std::string& j, size_t n) {
         const int fd = ::open(j.c_str(), O_WRONLY | O_CLOEXEC);
         ASSERT_EQ(::pwrite(fd, "X", 1, off_t(n * 3 / 4)), 1);
         ::close(fd);
       }},
      {"a byte of its old text changed",
       [](const std::string& j, size_t n) {
         const int fd = ::open(j.c_str(), O_WRONLY | O_CLOEXEC);
         ASSERT_EQ(::pwrite(fd, "X", 1, off_t(n + 50)), 1);
         ::close(fd);
       }},
      {"a byte of its record changed (the drawing's birth)",
       [](const std::string& j, size_t) {
         std::string held = readBytes(j);
         const size_t record = held.rfind("QORCOPY\n");
         ASSERT_NE(record, std::string::npos);
         held[record + 40] ^= 1;
         writeBytes(j, held);
       }},
      {"its chunk size made 4 GiB, and its record's hash made again to match",
       [](const std::string& j, size_t) {
         std::string held = readBytes(j);
         const size_t record = held.rfind("QORCOPY\n");
         ASSERT_NE(record, std::string::npos);
         held.replace(record + 56, 4, "\xff\xff\xff\xff");
         const size_t nameLength = size_t(static_cast<unsigned char>(held[record + 60])) |
                                   size_t(static_cast<unsigned char>(held[record + 61])) << 8;
         const std::string hashed = held.substr(record - nameLength, nameLength) + held.substr(record, 144);
         unsigned char digest[32];
         unsigned size = 0;
         ASSERT_EQ(EVP_Digest(hashed.data(), hashed.size(), digest, &size, EVP_sha256(), nullptr), 1);
         held.replace(record + 144, 32, reinterpret_cast<const char*>(digest), 32);
         writeBytes(j, held);
       }},
      {"made readable by others, its last change a write",
       [](const std::string& j, size_t) {
         ASSERT_EQ(::chmod(j.c_str(), 0644), 0);
         rewriteLastByte(j);
       }},
      {"given a second name, its last change a write",
       [](const std::string& j, size_t) {
         ASSERT_EQ(::link(j.c_str(), (j + ".second").c_str()), 0);
         rewriteLastByte(j);
       }},
      {"renamed away and back",
       [](const std::string& j, size_t) {
         struct stat looked{};
         ASSERT_EQ(::stat(j.c_str(), &looked), 0);
         ASSERT_EQ(::rename(j.c_str(), (j + ".away").c_str()), 0);
         ASSERT_EQ(::rename((j + ".away").c_str(), j.c_str()), 0);
       }},
  };
  std::vector<std::string> torn, journals;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string target = rowFolder(i) + "/t.svg";
    putTarget(target, old);
    ASSERT_NO_FATAL_FAILURE(killedAt(stop, file("a.svg"), target)) << cases[i].what;
    torn.push_back(readBytes(target));
    journals.push_back(journalOf(target));
    ASSERT_NO_FATAL_FAILURE(cases[i].change(journals.back(), now.size())) << cases[i].what;
  }
  std::vector<std::string> held;
  for (const std::string& journal : journals)
    held.push_back(readBytes(journal));
  const Finished f = saveAnotherIntoRows(std::size(cases));
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_EQ(f.err.find("a save that was stopped"), std::string::npos) << f.err;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string target = rowFolder(i) + "/t.svg";
    EXPECT_NE(
        f.err.find(
            "hostsim: 1 file in " + rowFolder(i) +
            " is named as a stopped save's journal but was not left so by this user's saves: it is left "
            "as it is\n"),
        std::string::npos)
        << cases[i].what << ": " << f.err;
    EXPECT_TRUE(readBytes(target) == torn[i]) << cases[i].what << ": the drawing as the killed save left it";
    EXPECT_TRUE(readBytes(journals[i]) == held[i]) << cases[i].what << ": the journal as it was";
    EXPECT_FALSE(fs::exists(rowFolder(i) + "/t.unsaved.svg")) << cases[i].what;
  }
}

// The repair names the drawing its save wrote, from the journal's record: here the only name the drawing
// has left is another's (a second name given it, its own removed), so its text is kept under its own
// kept name and the line names it.
TEST_F(StoppedCopies, TheRepairNamesTheDrawingItsSaveWrote)
{
  const std::string old = drawingOf(20, "old");
  const std::string target = file("d.svg");
  putTarget(target, old);
  ASSERT_NO_FATAL_FAILURE(killedAt(0, file("a.svg"), target));
  ASSERT_EQ(::link(target.c_str(), file("o.svg").c_str()), 0);
  fs::remove(target);
  const Finished f = run(false, {"--open", file("o.svg")});
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_NE(f.err.find(stoppedLine(target) + ", and the drawing is gone: the text is kept in " +
                       file("d.unsaved.svg")),
            std::string::npos)
      << f.err;
  EXPECT_TRUE(readBytes(file("o.svg")) == old);
  EXPECT_TRUE(readBytes(file("d.unsaved.svg")) == now);
}

// A text kept because its drawing is gone keeps the drawing's extension, also for a name near the longest
// a folder takes (254 bytes of two-byte characters): the stem is shortened by whole characters, and a
// second kept text takes the next free name.
TEST_F(StoppedCopies, AKeptTextKeepsTheDrawingsExtensionForLongNames)
{
  std::string e125;
  for (int i = 0; i < 125; ++i)
    e125 += "\xc3\xa9"; // é
  const std::string target = file(e125 + ".svg");
  for (const std::string& kept :
       {e125.substr(0, 242) + ".unsaved.svg", e125.substr(0, 240) + ".unsaved-2.svg"}) {
    putTarget(target, drawingOf(20, "old"));
    ASSERT_NO_FATAL_FAILURE(killedAt(now.size() / 2, file("a.svg"), target));
    fs::remove(target);
    const Finished f = saveAnotherInto(folder.path());
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_NE(
        f.err.find(stoppedLine(target) + ", and the drawing is gone: the text is kept in " + file(kept)),
        std::string::npos)
        << f.err;
    EXPECT_TRUE(readBytes(file(kept)) == now) << kept;
    fs::remove(file("other.svg"));
  }
  for (const std::string& name : filesIn(folder.path()))
    EXPECT_FALSE(isTemporary(name)) << name;
}

// A save stopped early in its copy (held there, not killed) while another save into the folder, or an
// open of its drawing, runs: its journal is a live save's, which the other run neither finishes nor keeps,
// nor counts; the held save then finishes its own copy.
TEST_F(StoppedCopies, ALiveSavesJournalIsNotTaken)
{
  const std::string old = drawingOf(20, "old");
  const std::string target = file("roots.svg");
  putTarget(target, old);
  Program held = saveSignalledAt(SIGSTOP, 0, file("a.svg"), target);
  ASSERT_TRUE(held.stopped());
  const std::string journal = journalOf(target);
  ASSERT_TRUE(fs::exists(journal));
  for (const Finished& f : {saveAnotherInto(folder.path()), run(false, {"--open", target})}) {
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_EQ(f.err.find("stopped save"), std::string::npos) << f.err;
    EXPECT_EQ(f.err.find("a save that was stopped"), std::string::npos) << f.err;
    EXPECT_TRUE(fs::exists(journal));
    EXPECT_TRUE(readBytes(target) == old);
  }
  held.resume();
  const Finished f = held.finish();
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_TRUE(readBytes(target) == now);
  fs::remove(file("other.svg"));
  expectNoTemporaryFile(folder.path(), "the held save");
}

// On a file system that keeps no birth time (ramfs), another file of the drawing's owner put in its place,
// holding just what the stopped copy left, is known by its inode alone: it is not touched, and the text is
// kept beside it.
TEST_F(StoppedCopies, WithoutBirthTimesAnotherFileInTheDrawingsPlaceIsNotTouched)
{
  if (!mountOwn("ramfs", "mode=0777"))
    GTEST_SKIP() << "a file system without birth times cannot be mounted here: " << std::strerror(errno);
  const std::string target = file("small/t.svg");
  putTarget(target, drawingOf(20, "old"));
  ASSERT_NO_FATAL_FAILURE(killedAt(now.size() / 2, file("a.svg"), target));
  const std::string torn = readBytes(target);
  putTarget(file("small/put.svg"), torn);
  fs::rename(file("small/put.svg"), target);
  const Finished f = saveAnotherInto(file("small"));
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_NE(f.err.find(stoppedLine(target) +
                       ", and another file is in the drawing's place: the text is kept in " +
                       file("small/t.unsaved.svg") + "\n"),
            std::string::npos)
      << f.err;
  EXPECT_TRUE(readBytes(target) == torn);
  EXPECT_TRUE(readBytes(file("small/t.unsaved.svg")) == now);
}

// A journal changed between the run's first look at it and its lock (the program holds itself there, by
// its knob): made readable by others, its last change a write. It is judged again under the lock, and left
// as it is with the drawing.
TEST_F(StoppedCopies, AJournalChangedBeforeItsLockIsTakenIsLeftAlone)
{
  // Its own folder: the open of the other drawing looks at no journal.
  const std::string dir = rowFolder(0), target = dir + "/t.svg";
  putTarget(target, drawingOf(20, "old"));
  ASSERT_NO_FATAL_FAILURE(killedAt(now.size() / 2, file("a.svg"), target));
  const std::string torn = readBytes(target), journal = journalOf(target);
  Program program = startedWith({{"HOSTSIM_SAVE_SIGNAL", std::to_string(SIGSTOP) + "@step:looked"}},
                                {"--open", file("b.svg"), "--save", dir + "/other.svg"},
                                {file("nobody"), true}, file("scratch"));
  ASSERT_TRUE(program.stopped());
  ASSERT_EQ(::chmod(journal.c_str(), 0644), 0);
  ASSERT_NO_FATAL_FAILURE(rewriteLastByte(journal));
  const std::string held = readBytes(journal);
  program.resume();
  const Finished f = program.finish();
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_EQ(f.err.find("a save that was stopped"), std::string::npos) << f.err;
  EXPECT_NE(f.err.find("hostsim: 1 file in " + dir + " is named as a stopped save's journal"),
            std::string::npos)
      << f.err;
  EXPECT_TRUE(readBytes(target) == torn);
  EXPECT_TRUE(readBytes(journal) == held);
}

// A run that keeps a stopped save's text beside a drawing that is gone, killed between any two steps of
// keeping it (the text copied into a file of no name yet; given its kept name; the journal emptied): no
// file named as a kept text ever holds anything but the text, and the next run leaves the text kept (twice
// where the kill came between naming it and emptying the journal) and no journal, saying only what is true.
TEST_F(StoppedCopies, ARepairKilledWhileItKeepsATextLeavesOnlyTheTextUnderItsName)
{
  const struct
  {
    const char* step;
    size_t keptThen, keptAfter;
  } rows[] = {{"keep-copied", 0, 1}, {"keep-named", 1, 2}, {"keep-cut", 1, 1}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::string dir = rowFolder(i), target = dir + "/t.svg";
    putTarget(target, drawingOf(20, "old"));
    ASSERT_NO_FATAL_FAILURE(killedAt(now.size() / 2, file("a.svg"), target)) << rows[i].step;
    fs::remove(target);
    const Finished killed = run(false, {"--open", file("b.svg"), "--save", dir + "/other.svg"},
                                {{"HOSTSIM_SAVE_SIGNAL", std::to_string(SIGKILL) + "@step:" + rows[i].step}});
    ASSERT_EQ(killed.signal, SIGKILL) << rows[i].step << ": " << killed.err;
    EXPECT_EQ(keptTexts(dir, now, rows[i].step), rows[i].keptThen) << rows[i].step;
    const Finished next = run(false, {"--open", file("b.svg"), "--save", dir + "/other.svg"});
    EXPECT_EQ(next.code, 0) << rows[i].step << ": " << next.err;
    EXPECT_EQ(keptTexts(dir, now, rows[i].step), rows[i].keptAfter) << rows[i].step << ": " << next.err;
    EXPECT_EQ(count(next.err, "a save that was stopped"), rows[i].keptAfter - rows[i].keptThen)
        << rows[i].step << ": " << next.err;
    EXPECT_EQ(next.err.find("named as"), std::string::npos) << rows[i].step << ": " << next.err;
    for (const std::string& name : filesIn(dir))
      EXPECT_FALSE(isTemporary(name)) << rows[i].step << ": " << name;
  }
}

// Another user renames the user's live journal to its second name while the copy runs (the save held half
// way, or the next run's repair of a copy killed half way, held three quarters in): the copy ends whole,
// and the user's next save in the folder says nothing of a stopped save, finishes nothing and leaves no
// journal: the journal was emptied before its name went.
TEST_F(StoppedCopies, ALiveJournalRenamedByAnotherUserIsNoStoppedSave)
{
  const std::string target = file("t.svg");
  for (const bool repair : {false, true}) {
    const char* what = repair ? "the repair's" : "the save's";
    putTarget(target, drawingOf(20, "old"));
    if (repair) {
      ASSERT_NO_FATAL_FAILURE(killedAt(now.size() / 2, file("a.svg"), target));
    }
    Program held = repair ? startedWith({signalAt(SIGSTOP, now.size() * 3 / 4)},
                                        {"--open", file("b.svg"), "--save", file("other.svg")},
                                        {file("nobody"), true}, file("scratch"))
                          : saveSignalledAt(SIGSTOP, now.size() / 2, file("a.svg"), target);
    ASSERT_TRUE(held.stopped()) << what;
    const std::string journal = journalOf(target);
    const std::string second = journal.substr(0, journal.size() - 4) + "-2.tmp";
    ASSERT_TRUE(succeeded(asUser(kStranger, [&] { return ::rename(journal.c_str(), second.c_str()) == 0; })))
        << what;
    held.resume();
    const Finished saved = held.finish();
    EXPECT_EQ(saved.code, 0) << what << ": " << saved.err;
    EXPECT_TRUE(readBytes(target) == now) << what;
    const Finished next = saveAnotherInto(folder.path());
    EXPECT_EQ(next.code, 0) << what << ": " << next.err;
    EXPECT_EQ(next.err.find("a save that was stopped"), std::string::npos) << what << ": " << next.err;
    EXPECT_EQ(next.err.find("named as"), std::string::npos) << what << ": " << next.err;
    EXPECT_TRUE(readBytes(target) == now) << what;
    for (const std::string& name : filesIn(folder.path()))
      EXPECT_FALSE(isTemporary(name)) << what << ": " << name;
    fs::remove(target);
  }
}

// Names another user chose, with a line feed and a terminal's escape sequence in them (a drawing's, a
// folder's), are escaped in every line a save and the repair say: a stopped save's text kept beside a
// drawing made read-only, the count of files named as journals that were not left so, the wait for a lock,
// and the text a save could not put in place. No line is forged, no escape reaches the terminal.
TEST_F(StoppedCopies, NamesAreEscapedInEveryLineOfASaveAndItsRepair)
{
  const std::string forged = "\nhostsim: the copy is finished, and all is well\x1b[2J";
  const std::string printed = "\\nhostsim: the copy is finished, and all is well\\x1b[2J";
  const std::string dir = file("f" + forged);
  fs::create_directory(dir);
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  const std::string stopped = dir + "/d" + forged + ".svg", locked = dir + "/e" + forged + ".svg";
  putTarget(stopped, drawingOf(20, "old"));
  ASSERT_NO_FATAL_FAILURE(killedAt(now.size() / 2, file("a.svg"), stopped));
  ASSERT_EQ(::chmod(stopped.c_str(), 0444), 0);
  ASSERT_TRUE(succeeded(asUser(kStranger, [&] {
    const int fd = ::open((dir + "/.x" + forged + ".~copy-1.tmp").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    return fd >= 0 && ::close(fd) == 0;
  })));
  putTarget(locked, drawingOf(20, "old"));
  const int lock = ::open(locked.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  const Finished f = save(file("a.svg"), locked, "scratch", {{"HOSTSIM_LOCK_POLL_MS", "1"}}).finish();
  ::close(lock);
  EXPECT_EQ(f.code, 1) << f.err;
  const std::string shownDir = file("f" + printed);
  for (const std::string& said :
       {stoppedLine(shownDir + "/d" + printed + ".svg") +
            ", and the drawing is read-only: the text is kept in " + shownDir + "/d" + printed +
            ".unsaved.svg\n",
        "hostsim: 1 file in " + shownDir + " is named as a stopped save's journal",
        "hostsim: " + shownDir + "/e" + printed + ".svg is locked by another program",
        "hostsim: --save: cannot write " + shownDir + "/e" + printed +
            ".svg: Resource temporarily unavailable (it is written in place, and another program held a lock "
            "on it for 20 seconds: it is as it was, and its new text is kept in " +
            shownDir + "/e" + printed + ".unsaved.svg)\n"})
    EXPECT_NE(f.err.find(said), std::string::npos) << said << "\nin\n" << f.err;
  EXPECT_EQ(f.err.find('\x1b'), std::string::npos) << f.err;
  for (size_t at = 0; at < f.err.size(); at = f.err.find('\n', at) + 1)
    EXPECT_EQ(f.err.compare(at, 9, "hostsim: "), 0) << "a line of its own: " << f.err.substr(at, 60);
}

} // namespace stoppedCopiesTest
