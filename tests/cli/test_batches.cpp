// A batch as a user runs it: each drawing is closed once its work is done (the report says so, and what is
// done once for the run still finds the panel as a drawing left it), and a run stopped part way by a signal
// has said the drawings it finished and says which one it stopped at, once, whatever the signals.
#include "cli/cliProcess.h"
#include "document/Document.h"
#include "prefs/prefsTestSupport.h"
#include "support/golden.h"
#include "support/hostsimProgram.h"
#include "win/WinTest.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cliBatchesTest {

using namespace cliprocess;
using hostsimProgram::Finished;
using hostsimProgram::Program;
using prefsTest::readBytes;

// A drawing of n pairs of strokes 0.2 apart, about 130 bytes a pair once saved.
std::string strokes(int n)
{
  std::string text = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 10'>";
  for (int i = 0; i < n; ++i)
    text += "<path id='a" + std::to_string(i) + "' d='M0 " + std::to_string(i) + " L10 " + std::to_string(i) +
            "' stroke='black' fill='none'/><path id='b" + std::to_string(i) + "' d='M10.2 " +
            std::to_string(i) + " L20 " + std::to_string(i) + "' stroke='black' fill='none'/>";
  return text + "</svg>";
}

size_t count(const std::string& text, const std::string& part)
{
  size_t n = 0;
  for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
    ++n;
  return n;
}

class Batches : public ProgramWithOwnPreferences
{
protected:
  // The hostsim program started as ./run starts it (with --quiet), left running.
  std::unique_ptr<Program> start(const std::vector<std::string>& args)
  {
    std::filesystem::create_directory(folder.file("scratch"));
    hostsimProgram::Options options;
    options.appData = appData;
    options.folder = folder.path();
    return std::make_unique<Program>(args, options, folder.file("scratch"));
  }
  std::string line(const std::string& drawing, const std::string& counts, const std::string& result)
  {
    return "hostsim: " + drawing + ": " + counts +
           " (distance 0.05, angle 120, smooth 30, straight 0.0001); result: " + result;
  }
};

TEST_F(Batches, EachDrawingIsClosedOnceItsWorkIsDoneAndTheReportSaysSo)
{
  const std::vector<std::string> names{"a.svg", "b.svg", "c.svg", "d.svg", "e.svg"};
  for (const std::string& name : names)
    write(name, kNear);
  std::vector<std::string> args{"--quiet", "--report"};
  args.insert(args.end(), names.begin(), names.end());
  Ran r = run(args);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("documents: 0 open, 5 opened and closed before, at most 1 open at once\n"),
            std::string::npos)
      << r.out;
  for (const std::string& name : names) {
    const std::string stem = name.substr(0, 1);
    EXPECT_NE(r.out.find(line(name, "2 paths in, 2 out, 0 joins made, 0 paths closed", stem + "-joined.svg")),
              std::string::npos)
        << r.out;
  }
  // A chain of --open closes each drawing as the next opens; the plug-in is told each time.
  r = run({"--quiet", "--report", "--open", "a.svg", "--save", "x.svg", "--open", "b.svg", "--select", "all",
           "--menu", "Objects Paths Popup>Junctate", "--save", "y.svg"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("documents: 0 open, 2 opened and closed before, at most 1 open at once\n"),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(exists("x.svg") && exists("y.svg"));
}

// The panel shown once for the run and pictured at its end holds no drawing that is gone: it shows as with
// one drawing open, its widgets enabled and the value typed for every drawing in its field.
TEST_F(Batches, ThePanelOfABatchShowsAsWithOneDrawingOpen)
{
  for (const char* name : {"a.svg", "b.svg", "c.svg"})
    write(name, kNear);
  const Ran batch = run({"--quiet", "a.svg", "b.svg", "c.svg", "--type", "Angle=90", "--window-menu",
                         "Junctate", "--snapshot", "Junctate", "batch.png"});
  ASSERT_EQ(batch.code, 0) << batch.err;
  EXPECT_EQ(count(batch.out, "hostsim: "), 3u) << batch.out;
  EXPECT_TRUE(qortest::matchesGolden(qorwin::Picture::loadPng(folder.file("batch.png")), "panel_light"));
}

// Stopped while it waits to read a drawing from a pipe: the drawings before it were said, as they finished.
TEST_F(Batches, AStoppedBatchHasSaidTheDrawingsItFinishedAndSaysWhichItStoppedAt)
{
  write("a.svg", kNear);
  write("b.svg", kNear);
  write("c.svg", kNear);
  ASSERT_EQ(::mkfifo(folder.file("pipe.svg").c_str(), 0600), 0);
  for (const int second : {0, SIGINT, SIGTERM}) {
    std::filesystem::remove(folder.file("a-joined.svg"));
    std::filesystem::remove(folder.file("b-joined.svg"));
    auto program = start({"a.svg", "b.svg", "pipe.svg", "-o", "p.svg", "c.svg"});
    // The program waits in the open of the pipe once a writer can open it without waiting.
    int writer = -1;
    while (program->running() &&
           (writer = ::open(folder.file("pipe.svg").c_str(), O_WRONLY | O_NONBLOCK)) < 0)
      ::sched_yield();
    ASSERT_GE(writer, 0) << "the program ended before it opened the pipe";
    ::kill(program->pid(), SIGINT);
    if (second)
      ::kill(program->pid(), second);
    const Finished f = program->finish();
    ::close(writer);
    // Two signals sent at once reach the program in no set order: the one it acts on first ends it, and
    // its notice is said whole, once.
    EXPECT_TRUE(f.signal == SIGINT || (second && f.signal == second)) << f.signal << ": " << f.err;
    const std::string name = f.signal == SIGTERM ? "SIGTERM" : "SIGINT (Ctrl-C)";
    EXPECT_EQ(lines(f.out),
              (std::vector<std::string>{
                  line("a.svg", "2 paths in, 2 out, 0 joins made, 0 paths closed", "a-joined.svg"),
                  line("b.svg", "2 paths in, 2 out, 0 joins made, 0 paths closed", "b-joined.svg")}))
        << "second signal " << second;
    EXPECT_EQ(
        lastLine(f.err),
        "hostsim: pipe.svg: the run was stopped by " + name +
            " while it was being opened, before anything was done to it; the drawing after it was not run")
        << f.err;
    EXPECT_EQ(count(f.err, "the run was stopped by"), 1u) << "second signal " << second << ": " << f.err;
    EXPECT_FALSE(exists("p.svg") || exists("c-joined.svg"));
  }
}

// Stopped while its result goes into a pipe that is not read on: the pipe got a part of it, and it says so.
TEST_F(Batches, AResultStoppedOnItsWayIntoAPipeIsSaidToBeCutShort)
{
  write("a.svg", kNear);
  write("big.svg", strokes(2000));
  ASSERT_EQ(::mkfifo(folder.file("out.svg").c_str(), 0600), 0);
  const int reader = ::open(folder.file("out.svg").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto program = start({"a.svg", "-o", "a1.svg", "big.svg", "-o", "out.svg"});
  // The program is held in the write once the pipe is full.
  const int capacity = ::fcntl(reader, F_GETPIPE_SZ);
  int held = 0;
  while (program->running() && (::ioctl(reader, FIONREAD, &held) != 0 || held < capacity))
    ::sched_yield();
  ASSERT_EQ(held, capacity) << "the program ended before it filled the pipe";
  ::kill(program->pid(), SIGINT);
  const Finished f = program->finish();
  ::close(reader);
  EXPECT_EQ(f.signal, SIGINT) << f.err;
  EXPECT_EQ(lines(f.out), (std::vector<std::string>{
                              line("a.svg", "2 paths in, 2 out, 0 joins made, 0 paths closed", "a1.svg")}));
  EXPECT_EQ(lastLine(f.err),
            "hostsim: big.svg: the run was stopped by SIGINT (Ctrl-C) while its result was being "
            "written into out.svg, which got only what was written before")
      << f.err;
  struct stat info
  {
  };
  ASSERT_EQ(::lstat(folder.file("out.svg").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// On a terminal, Ctrl-C while the progress line is open: the stop line starts on a line of its own, after
// the progress line as it stood. The program is held (SIGSTOP) while the line is seen open, so that the
// signal comes then, however fast the machine joins.
TEST_F(Batches, OnATerminalTheStopLineStartsOnALineOfItsOwn)
{
  write("big.svg", strokes(20000));
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  const std::string outPath = folder.file("out.txt"), localAppData = "LOCALAPPDATA=" + appData;
  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || ::chdir(folder.path().c_str()) != 0)
      _exit(126);
    ::dup2(out, 1);
    ::dup2(slave, 2);
    ::putenv(const_cast<char*>(localAppData.c_str()));
    const char* argv[] = {"./run", QOR_PLUGIN_MODULE, "big.svg", nullptr};
    ::execv(QOR_HOSTSIM_PROGRAM, const_cast<char* const*>(argv));
    _exit(127);
  }
  ::close(slave);
  std::string said;
  // What the terminal shows next, waiting at most the time given: false once nothing came in that time,
  // or the program has closed the terminal.
  auto readSome = [&](int milliseconds) {
    pollfd p{master, POLLIN, 0};
    char buffer[4096];
    const ssize_t n = ::poll(&p, 1, milliseconds) > 0 ? ::read(master, buffer, sizeof buffer) : 0;
    if (n > 0)
      said.append(buffer, size_t(n));
    return n > 0;
  };
  // Held where the line shows a count and has not ended; a line ended by the time the program stops is let
  // go on to the next count.
  bool held = false;
  for (int tries = 0; !held && tries < 200; ++tries) {
    const size_t seen = said.size();
    while (said.find("Junctating paths... ", seen) == std::string::npos && readSome(20000)) {
    }
    if (said.find("Junctating paths... ", seen) == std::string::npos)
      break;
    int status = 0;
    ASSERT_EQ(::kill(child, SIGSTOP), 0);
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << said;
    while (readSome(50)) {
    }
    held = said.back() != '\n';
    if (!held)
      ::kill(child, SIGCONT);
  }
  ::kill(child, SIGINT);
  ::kill(child, SIGCONT);
  while (readSome(20000)) {
  }
  ::close(master);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(held) << "the progress line was never seen open: " << said;
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << said;
  const std::string stop =
      "hostsim: big.svg: the run was stopped by SIGINT (Ctrl-C) while it was at work, before its result was "
      "saved";
  const size_t at = said.find(stop);
  ASSERT_NE(at, std::string::npos) << said;
  // After the progress line as it stood, ended: "Junctating paths... K/N" with the count it had reached.
  const std::string before = said.substr(0, at);
  EXPECT_EQ(before.back(), '\n') << before.substr(before.rfind("Junctating"));
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(before[before.find_last_not_of("\r\n")])))
      << before.substr(before.rfind("Junctating"));
  EXPECT_FALSE(exists("big-joined.svg"));
}

// Another user's drawing that this user may write is written in place, and the signals wait until its copy
// is whole: Ctrl-C pressed twice during the copy ends the run once, after it, the drawing whole. The host
// program stops itself half way through the copy (its test knob), where the two Ctrl-C come.
TEST_F(Batches, CtrlCTwiceDuringAnInPlaceCopyEndsTheRunOnceTheCopyIsWhole)
{
  if (!hostsimProgram::otherUserCanRun())
    GTEST_SKIP() << "writing another user's drawing in place takes a run as another user: "
                 << hostsimProgram::whyNoOtherUser();
  ::chmod(folder.path().c_str(), 0777);
  std::filesystem::create_directory(folder.file("scratch"));
  ::chmod(folder.file("scratch").c_str(), 0777);
  write("a.svg", kNear);
  write("c.svg", kNear);
  write("big.svg", strokes(300));
  const Ran measured = run({"--quiet", "big.svg", "-o", "measured.svg"});
  ASSERT_EQ(measured.code, 0) << measured.err;
  const std::string now = readBytes(folder.file("measured.svg"));
  const std::string target = folder.file("roots.svg");
  write("roots.svg", kNear);
  ASSERT_EQ(::chown(target.c_str(), 0, 0), 0);
  ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
  hostsimProgram::Options options;
  options.appData = folder.file("nobody");
  options.asOtherUser = true;
  options.folder = folder.path();
  const std::string halfWay = std::to_string(SIGSTOP) + "@" + std::to_string(now.size() / 2);
  ::setenv("HOSTSIM_SAVE_SIGNAL", halfWay.c_str(), 1);
  Program program({"a.svg", "-o", "a1.svg", "big.svg", "-o", "roots.svg", "c.svg"}, options,
                  folder.file("scratch"));
  ::unsetenv("HOSTSIM_SAVE_SIGNAL");
  ASSERT_TRUE(program.stopped()) << program.finish().err;
  const std::string half = readBytes(target);
  EXPECT_TRUE(half != kNear && half != now) << "stopped in the copy";
  ::kill(program.pid(), SIGINT);
  ::kill(program.pid(), SIGINT);
  program.resume();
  const Finished f = program.finish();
  EXPECT_TRUE(readBytes(target) == now) << "the new text whole";
  EXPECT_EQ(f.signal, SIGINT) << f.err;
  EXPECT_EQ(lines(f.out), (std::vector<std::string>{
                              line("a.svg", "2 paths in, 2 out, 0 joins made, 0 paths closed", "a1.svg")}));
  EXPECT_EQ(count(f.err, "the run was stopped by"), 1u) << f.err;
  EXPECT_EQ(lastLine(f.err),
            "hostsim: big.svg: the run was stopped by SIGINT (Ctrl-C) as its result was saved to "
            "roots.svg, which holds the whole result; the drawing after it was not run")
      << f.err;
  EXPECT_FALSE(exists("c-joined.svg"));
}

// The handles of a drawing that is gone find nothing, also once the table has let go of the room their
// objects had and the drawings after it have many objects of their own; theirs are found.
TEST(BatchHandles, AClosedDrawingsHandlesFindNothingWhileLaterDrawingsAreFound)
{
  constexpr int kObjects = 10000; // more than the table keeps in one block
  auto drawing = [&](const char* name, std::vector<void*>& handles) {
    auto doc = std::make_unique<hostsim::Document>(name);
    for (int i = 0; i < kObjects; ++i)
      handles.push_back(doc->newPath({}, false)->handle());
    return doc;
  };
  std::vector<void*> first, second, third;
  auto one = drawing("one", first);
  auto two = drawing("two", second);
  one.reset();
  auto three = drawing("three", third);
  two.reset();
  for (const std::vector<void*>* gone : {&first, &second})
    for (void* handle : *gone)
      ASSERT_EQ(hostsim::Handles::instance().findAny(handle), nullptr);
  for (void* handle : third) {
    hostsim::Object* found = hostsim::Handles::instance().findAny(handle);
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->handle(), handle);
  }
}

} // namespace cliBatchesTest
