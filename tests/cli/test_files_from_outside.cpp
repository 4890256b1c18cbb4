// The hostsim program run as a process, as a user runs it, against what the file system holds for it:
// pipes and devices, read-only files, links, full disks and signals while it saves; preference folders
// that are files, preference files that are links, read-only or unreadable, and two programs at once.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/cliProcess.h"
#include "prefs/prefsTestSupport.h"
#include "support/hostsimProgram.h"

namespace clifiles {

using prefsTest::readBytes;
using prefsTest::writeBytes;

const char* const kSketch = QOR_SOURCE_DIR "/examples/sketch.svg";

using hostsimProgram::deadProcess;
using hostsimProgram::filesIn;
using hostsimProgram::Finished;
using hostsimProgram::kNobody;
using hostsimProgram::otherUserCanRun;
using hostsimProgram::Program;
using cliprocess::lastLine;

class FilesFromOutside : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Someone else than root reaches everything below it, so the same folder serves a run as nobody;
    // sticky, as the system's temporary folder, since the run's own files are reached through no other
    // folder that others may write.
    ::chmod(folder.path().c_str(), 01777);
    std::filesystem::create_directory(appData());
    std::filesystem::create_directory(folder.file("scratch"));
    ::chmod(folder.file("scratch").c_str(), 01777);
  }
  std::string appData() const { return folder.file("app"); }
  std::string prefsFolder() const { return appData() + "/Tessfold/Junctate 16"; }
  std::string prefsFile() const { return prefsFolder() + "/Preferences"; }

  Finished run(const std::vector<std::string>& args, hostsimProgram::Options options = {})
  {
    if (options.appData.empty())
      options.appData = appData();
    return Program(args, options, folder.file("scratch")).finish();
  }
  // A first run writes the preference file with its defaults.
  void firstRun()
  {
    Finished f = run({});
    ASSERT_EQ(f.code, 0) << f.err;
    ASSERT_TRUE(std::filesystem::exists(prefsFile()));
  }
  std::string copySketch(const std::string& name)
  {
    std::filesystem::copy_file(kSketch, folder.file(name));
    return folder.file(name);
  }

  prefsTest::TempFolder folder;
};

TEST_F(FilesFromOutside, SavingIntoAPipeOrADeviceWritesIntoItAndLeavesItWhatItIs)
{
  const std::string pipe = folder.file("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  // Nothing reads from the pipe: the save says so at once instead of waiting or replacing it.
  Finished unread = run({"--open", kSketch, "--save", pipe});
  EXPECT_EQ(unread.code, 1);
  EXPECT_EQ(lastLine(unread.err), "hostsim: --save: cannot write " + pipe + ": it is a pipe that nothing reads from");
  EXPECT_NE(unread.out.find("the result was not saved (saving " + pipe + " failed)"), std::string::npos) << unread.out;

  // A reader gets the drawing (the pipe holds all of it until it is read).
  const int reader = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Finished read = run({"--open", kSketch, "--save", pipe});
  EXPECT_EQ(read.code, 0) << read.err;
  std::string received;
  char buffer[4096];
  for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;)
    received.append(buffer, size_t(n));
  ::close(reader);
  EXPECT_NE(received.find("</svg>"), std::string::npos) << received;

  // A character device (a null device of our own: as root, the system's would be at stake).
  const std::string device = folder.file("null");
  const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  if (haveDevice) {
    Finished nulled = run({"--open", kSketch, "--save", device});
    EXPECT_EQ(nulled.code, 0) << nulled.err;
  }
  struct stat info{};
  ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was replaced by a file";
  if (haveDevice) {
    ASSERT_EQ(::lstat(device.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device was replaced by a file";
  }
}

// A drawing saved over itself that the save would refuse is refused before the join, with the system's
// reason; one made read-only once the run has looked ahead is refused by the save itself, after the join.
TEST_F(FilesFromOutside, AReadOnlyDrawingIsRefusedWithTheSystemsReason)
{
  firstRun();
  const std::string drawing = copySketch("drawing.svg");
  ASSERT_EQ(::chmod(drawing.c_str(), 0444), 0);
  const std::vector<std::string> args{"--open", drawing, "--select",  "all",
                                      "--menu", "Objects Paths Popup>Junctate", "--save", drawing};
  Finished f = run(args);
  EXPECT_EQ(f.code, 2);
  EXPECT_EQ(f.err, "hostsim: --save " + drawing + ": the result of " + drawing +
                       " would not be saved there: it is a read-only file (Permission denied); name another file\n");
  EXPECT_EQ(f.out, "");
  EXPECT_EQ(readBytes(drawing), readBytes(kSketch));

  // The run holds itself as the plug-in reads its preferences, after the look ahead, before the drawing opens.
  ASSERT_EQ(::chmod(drawing.c_str(), 0644), 0);
  ::setenv("QORWIN_FILE_SIGNAL", (std::to_string(SIGSTOP) + "@read:Preferences").c_str(), 1);
  Program held(args, {appData()}, folder.file("scratch"));
  ::unsetenv("QORWIN_FILE_SIGNAL");
  ASSERT_TRUE(held.stopped());
  ASSERT_EQ(::chmod(drawing.c_str(), 0444), 0);
  held.resume();
  f = held.finish();
  EXPECT_EQ(f.code, 1);
  EXPECT_EQ(lastLine(f.err), "hostsim: --save: cannot write " + drawing + ": Permission denied");
  EXPECT_EQ(readBytes(drawing), readBytes(kSketch));
  EXPECT_NE(f.out.find("6 joins made, 1 path closed (distance 0.05, angle 120, smooth 30, straight 0.0001); the "
                       "result was not saved (saving " +
                       drawing + " failed)"),
            std::string::npos)
      << f.out;

  // Someone who may write the folder but not the file (as root: run as nobody).
  if (otherUserCanRun()) {
    const std::string owned = copySketch("owned.svg");
    ASSERT_EQ(::chmod(owned.c_str(), 0644), 0);
    Finished other = run({"--open", owned, "--save", owned}, {appData(), true});
    EXPECT_EQ(other.code, 2) << other.err;
    EXPECT_EQ(other.err, "hostsim: --save " + owned + ": the result of " + owned +
                             " would not be saved there: it is a file owned by user root (0) that this user may "
                             "not write (Permission denied); name another file\n");
    struct stat info{};
    ASSERT_EQ(::stat(owned.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u) << "the file was replaced by one of nobody's";
  }
}

TEST_F(FilesFromOutside, MessagesOfASaveThatCannotBeDone)
{
  // An empty name is a usage mistake: said before anything runs.
  Finished unnamed = run({"--open", kSketch, "--save", ""});
  EXPECT_EQ(unnamed.code, 2);
  EXPECT_EQ(lastLine(unnamed.err), "hostsim: --save \"\": an empty name names no file; give the file's name");
  EXPECT_EQ(unnamed.out, "");
}

TEST_F(FilesFromOutside, TemporaryFilesOfDeadProcessesGoAtTheNextSave)
{
  const std::string drawing = copySketch("drawing.svg");
  const std::string dead = ".drawing.svg.~" + std::to_string(deadProcess()) + "-0.tmp";
  const std::string living = ".drawing.svg.~" + std::to_string(::getpid()) + "-0.tmp";
  writeBytes(folder.file(dead), "half a drawing");
  writeBytes(folder.file(living), "a drawing being written");
  Finished f = run({"--open", drawing, "--save", drawing});
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_FALSE(std::filesystem::exists(folder.file(dead)));
  EXPECT_TRUE(std::filesystem::exists(folder.file(living))) << "a running process's file stays";

  // The preference file's, likewise.
  firstRun();
  const std::string deadPrefs = prefsFolder() + "/Preferences.~" + std::to_string(deadProcess()) + "-3.tmp";
  writeBytes(deadPrefs, "{");
  run({});
  EXPECT_FALSE(std::filesystem::exists(deadPrefs));
}

TEST_F(FilesFromOutside, AFileSizeLimitFailsTheSaveAndLeavesNoTemporaryFile)
{
  const std::string drawing = copySketch("drawing.svg");
  hostsimProgram::Options limited{appData()};
  limited.fileSizeLimit = 512;
  Finished f = run({"--open", drawing, "--save", drawing}, limited);
  EXPECT_EQ(f.signal, 0) << "the limit killed the program";
  EXPECT_EQ(f.code, 1);
  EXPECT_EQ(lastLine(f.err), "hostsim: --save: cannot write " + drawing + ": File too large");
  EXPECT_EQ(readBytes(drawing), readBytes(kSketch));
  for (const std::string& name : filesIn(folder.path()))
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(FilesFromOutside, ASignalDuringASaveLeavesNoTemporaryFile)
{
  std::string big = "<svg xmlns=\"http://www.w3.org/2000/svg\">\n";
  for (int i = 0; i < 5000; ++i)
    big += "<path d=\"M" + std::to_string(i) + " 0 C1 2 3 4 5 " + std::to_string(i) + "\"/>\n";
  big += "</svg>\n";
  const std::string drawing = folder.file("big.svg");
  // The program holds itself half-way through the new text (the host program's knob), so that the
  // signal surely comes in the middle of the save.
  const std::string halfWay = std::to_string(SIGSTOP) + "@text:" + std::to_string(big.size() / 2);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    writeBytes(drawing, big);
    ::setenv("HOSTSIM_SAVE_SIGNAL", halfWay.c_str(), 1);
    Program program({"--open", drawing, "--save", drawing}, {appData()}, folder.file("scratch"));
    ::unsetenv("HOSTSIM_SAVE_SIGNAL");
    ASSERT_TRUE(program.stopped()) << program.finish().err;
    bool saving = false;
    for (const std::string& name : filesIn(folder.path()))
      saving |= name.rfind(".big.svg.", 0) == 0;
    EXPECT_TRUE(saving) << "held in the save, its temporary file there";
    ::kill(program.pid(), signal);
    program.resume();
    Finished f = program.finish();
    EXPECT_EQ(f.signal, signal) << f.err;
    for (const std::string& name : filesIn(folder.path()))
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << "after signal " << signal << ": " << name;
    // Not EXPECT_EQ: a failing comparison of two texts of this many lines would diff them line by line.
    const std::string now = readBytes(drawing);
    EXPECT_TRUE(now == big) << "the drawing is as it was; it has " << now.size() << " bytes, not " << big.size();
  }
}

TEST_F(FilesFromOutside, NoUsablePreferenceFolderRunsOnTheDefaultsAndSaysSo)
{
  writeBytes(folder.file("a-file"), "");
  std::filesystem::create_directories(folder.file("maker-is-a-file"));
  writeBytes(folder.file("maker-is-a-file/Tessfold"), "");
  std::filesystem::create_directories(folder.file("product-is-a-file/Tessfold"));
  writeBytes(folder.file("product-is-a-file/Tessfold/Junctate 16"), "");
  for (const char* place : {"a-file/below", "maker-is-a-file", "product-is-a-file"}) {
    for (int again = 0; again < 2; ++again) {
      hostsimProgram::Options options{folder.file(place)};
      Finished f = run({"--open", kSketch, "--select", "all", "--menu", "Objects Paths Popup>Junctate"}, options);
      EXPECT_EQ(f.code, 0) << place << f.err;
      EXPECT_NE(f.out.find("12 paths in, 6 out, 6 joins made"), std::string::npos) << place << ": " << f.out;
      // A product folder that cannot be made has alerts of its own, which say so; the others get this one.
      if (std::string(place) == "product-is-a-file") {
        EXPECT_NE(f.err.find("There was an error creating the preferences directory."), std::string::npos) << f.err;
        EXPECT_NE(f.err.find("There was an error verifying the preferences location."), std::string::npos) << f.err;
        EXPECT_EQ(f.err.find("Junctate cannot keep its settings"), std::string::npos) << f.err;
        continue;
      }
      EXPECT_NE(f.err.find("Junctate cannot keep its settings"), std::string::npos) << place << ": " << f.err;
      EXPECT_NE(f.err.find("default options (distance 0.05, angle 120, smooth 30, merge straights 0.0001)"),
                std::string::npos)
          << place << ": " << f.err;
      EXPECT_EQ(f.err.find("Welcome"), std::string::npos) << place << ": no first run here: " << f.err;
    }
  }
}

TEST_F(FilesFromOutside, ALinkedPreferenceFileStaysALink)
{
  firstRun();
  const std::string real = folder.file("my-settings");
  std::filesystem::rename(prefsFile(), real);
  std::filesystem::create_symlink(real, prefsFile());
  Finished f = run({"--open", kSketch, "--select", "all", "--type", "Distance=0.3", "--click", "Junctate"});
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_TRUE(std::filesystem::is_symlink(prefsFile()));
  EXPECT_NE(readBytes(real).find("\"pDist\":0.3,"), std::string::npos) << readBytes(real);
}

TEST_F(FilesFromOutside, AReadOnlyPreferenceFileIsLeftAsItIsAndTheUserIsTold)
{
  firstRun();
  ASSERT_EQ(::chmod(prefsFile().c_str(), 0444), 0);
  const std::string before = readBytes(prefsFile());
  Finished f = run({"--open", kSketch, "--select", "all", "--type", "Distance=0.3", "--click", "Junctate"});
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_EQ(readBytes(prefsFile()), before);
  EXPECT_NE(f.err.find("Junctate could not save its settings"), std::string::npos) << f.err;
  EXPECT_NE(f.err.find("(Access is denied.)"), std::string::npos) << f.err;
  EXPECT_NE(f.err.find("(distance 0.3, angle 120"), std::string::npos) << "the options that are lost: " << f.err;
}

TEST_F(FilesFromOutside, AnUnreadablePreferenceFileIsReported)
{
  firstRun();
  writeBytes(prefsFile(), "{\"Prefs\":{\"pDist\":1e-5}}");
  Finished f = run({});
  EXPECT_NE(f.err.find("could not be read. It was set aside as "), std::string::npos) << f.err;
  EXPECT_EQ(readBytes(prefsFile() + ".unreadable"), "{\"Prefs\":{\"pDist\":1e-5}}");
  EXPECT_NE(readBytes(prefsFile()).find("\"pDist\":0.05,"), std::string::npos);

  // A folder that does not let it be set aside: the file stays, untouched, and the user hears of it.
  // Root writes into a read-only folder: as root only a run as nobody can show this.
  const bool asRoot = ::geteuid() == 0;
  if (asRoot && !otherUserCanRun())
    return;
  writeBytes(prefsFile(), "not JSON");
  std::filesystem::remove(prefsFile() + ".unreadable");
  if (asRoot) {
    ASSERT_EQ(::chown(prefsFolder().c_str(), kNobody, kNobody), 0);
  }
  ::chmod((appData() + "/Tessfold").c_str(), 0755);
  ::chmod(appData().c_str(), 01777);
  ASSERT_EQ(::chmod(prefsFolder().c_str(), 0555), 0);
  // Nobody opens a copy of the drawing: the checkout may lie where nobody cannot reach it.
  Finished kept =
      run({"--open", copySketch("sketch.svg"), "--select", "all", "--menu", "Objects Paths Popup>Junctate"},
          {appData(), true});
  ::chmod(prefsFolder().c_str(), 0755);
  EXPECT_EQ(kept.code, 0) << kept.err;
  EXPECT_NE(kept.out.find("6 joins made"), std::string::npos) << kept.out;
  EXPECT_NE(kept.err.find("could not be read, nor set aside (Access is denied.), so Junctate leaves it as it is"),
            std::string::npos)
      << kept.err;
  EXPECT_NE(kept.err.find("default options (distance 0.05"), std::string::npos) << kept.err;
  EXPECT_EQ(readBytes(prefsFile()), "not JSON");
}

TEST_F(FilesFromOutside, TwoProgramsAtOnceKeepTheLastCommittedOption)
{
  firstRun();
  // A starts, then waits for its drawing; meanwhile B commits a distance and quits; then A goes on.
  const std::string pipe = folder.file("drawing-to-come.svg");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  ::mkdir(folder.file("scratch-a").c_str(), 0777);
  Program a({"--open", pipe, "--select", "all", "--menu", "Objects Paths Popup>Junctate"}, {appData()},
            folder.file("scratch-a"));
  Finished b = run({"--open", kSketch, "--select", "all", "--type", "Distance=0.3", "--click", "Junctate"});
  ASSERT_EQ(b.code, 0) << b.err;
  ASSERT_NE(readBytes(prefsFile()).find("\"pDist\":0.3,"), std::string::npos);
  // A gets its drawing once it reads the pipe; a test whose A has ended instead fails, not waits.
  int toA = -1;
  while ((toA = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && errno == ENXIO && a.running())
    ::usleep(1000);
  ASSERT_GE(toA, 0) << "A never read its drawing: " << a.finish().err;
  ::fcntl(toA, F_SETFL, 0);
  const std::string sketch = readBytes(kSketch);
  EXPECT_EQ(::write(toA, sketch.data(), sketch.size()), ssize_t(sketch.size()));
  ::close(toA);
  Finished finished = a.finish();
  EXPECT_EQ(finished.code, 0) << finished.err;
  EXPECT_NE(readBytes(prefsFile()).find("\"pDist\":0.3,"), std::string::npos)
      << "B's distance was overwritten by A, which never changed it:\n"
      << readBytes(prefsFile());

  // A later run that changes another option keeps both.
  Finished c = run({"--open", kSketch, "--select", "all", "--type", "Angle=90", "--click", "Junctate"});
  ASSERT_EQ(c.code, 0) << c.err;
  const std::string file = readBytes(prefsFile());
  EXPECT_NE(file.find("\"pAngle\":90,"), std::string::npos) << file;
  EXPECT_NE(file.find("\"pDist\":0.3,"), std::string::npos) << file;
}

} // namespace clifiles
