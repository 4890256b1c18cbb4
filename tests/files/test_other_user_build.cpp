// The copies of the build's programs that the tests' runs as another user start (support/otherUserBuild.h):
// root's, in a folder only root may write and anyone may enter, each copy looking for the build's
// libraries beside itself alone, so that the user's run loads nothing of the build's own (which that user
// may not reach, as in a build under /root) and nothing another user could swap. They go with the process
// that made them, not with a child of it that ends.
#include "support/hostsimProgram.h"
#include "support/otherUserBuild.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace otherUserBuildTest {

namespace fs = std::filesystem;
using hostsimProgram::otherUsersCopy;

// The program a test starts: this binary again, running only this. It makes the copies and writes where.
TEST(OtherUserBuildProgram, DISABLED_MakeCopies)
{
  const char* out = std::getenv("QOR_COPIES_OUT");
  ASSERT_NE(out, nullptr);
  ASSERT_TRUE(hostsimProgram::otherUserCanRun()) << hostsimProgram::whyNoOtherUser();
  std::ofstream(out) << otherUserBuild::Copies::ofThisRun().folder();
}

// What path finds of the libraries it needs in its run paths, as the loader looks ($ORIGIN its folder).
std::vector<std::string> foundInRunPaths(const std::string& path)
{
  otherUserBuild::Dynamic dynamic;
  EXPECT_TRUE(otherUserBuild::readDynamic(prefsTest::readBytes(path), dynamic)) << path;
  std::vector<std::string> found;
  for (const std::string& library : dynamic.needed)
    for (const auto& entry : dynamic.runPaths) {
      std::stringstream dirs(entry.second);
      for (std::string dir; std::getline(dirs, dir, ':');) {
        if (dir.rfind("$ORIGIN", 0) == 0)
          dir = fs::path(path).parent_path().string() + dir.substr(7);
        if (fs::exists(dir + "/" + library))
          found.push_back(dir + "/" + library);
      }
    }
  return found;
}

TEST(OtherUserBuild, TheCopiesAreRootsAndLoadNothingOfTheBuild)
{
  if (!hostsimProgram::otherUserCanRun())
    GTEST_SKIP() << "copies for a run as another user: " << hostsimProgram::whyNoOtherUser();
  const std::string hostsim = otherUsersCopy(QOR_HOSTSIM_PROGRAM), module = otherUsersCopy(QOR_PLUGIN_MODULE);
  const std::string folder = fs::path(hostsim).parent_path();
  ASSERT_EQ(fs::path(module).parent_path(), folder);
  EXPECT_NE(folder, fs::path(QOR_HOSTSIM_PROGRAM).parent_path());

  // Root's, and nothing in it that anyone else may write, replace or lead elsewhere.
  struct stat info{};
  ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode) && info.st_uid == 0 && (info.st_mode & 07777) == 0755) << folder;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    ASSERT_EQ(::lstat(entry.path().c_str(), &info), 0);
    EXPECT_TRUE((S_ISDIR(info.st_mode) || (S_ISREG(info.st_mode) && info.st_nlink == 1)) &&
                info.st_uid == 0 && (info.st_mode & 022) == 0)
        << entry.path() << " " << std::oct << info.st_mode;
  }
  EXPECT_TRUE(fs::is_directory(folder + "/Junctate.resources")) << "the module's resources beside it";

  // Every library the build's programs find in their run paths is copied, and the copies find each
  // other, nothing else, there.
  for (const auto& [built, copy] :
       {std::pair<std::string, std::string>{QOR_HOSTSIM_PROGRAM, hostsim}, {QOR_PLUGIN_MODULE, module}}) {
    std::vector<std::string> expected;
    for (const std::string& library : foundInRunPaths(built))
      expected.push_back(folder + "/" + fs::path(library).filename().string());
    EXPECT_FALSE(expected.empty()) << built << " loads the build's own window layer";
    EXPECT_EQ(foundInRunPaths(copy), expected) << copy;
  }
  for (const auto& entry : fs::directory_iterator(folder)) {
    otherUserBuild::Dynamic dynamic;
    if (!entry.is_regular_file() || !otherUserBuild::readDynamic(prefsTest::readBytes(entry.path()), dynamic))
      continue;
    for (const auto& runPath : dynamic.runPaths)
      EXPECT_EQ(runPath.second, "$ORIGIN") << entry.path();
  }

  // Nobody starts them: the plug-in's version.
  prefsTest::TempFolder scratch;
  ::chmod(scratch.path().c_str(), 0777);
  hostsimProgram::Options options;
  options.asOtherUser = true;
  options.appData = scratch.file("app");
  options.folder = scratch.path();
  const hostsimProgram::Finished f = hostsimProgram::Program({"--version"}, options, scratch.path()).finish();
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_EQ(f.out.rfind("Junctate ", 0), 0u) << f.out;
}

TEST(OtherUserBuild, TheCopiesGoWithTheProcessThatMadeThem)
{
  if (!hostsimProgram::otherUserCanRun())
    GTEST_SKIP() << "copies for a run as another user: " << hostsimProgram::whyNoOtherUser();
  const std::string folder = otherUserBuild::Copies::ofThisRun().folder();
  ASSERT_FALSE(folder.empty());

  // A child of this process that ends as a program does (its statics ended) leaves them.
  const pid_t child = ::fork();
  if (child == 0) {
    otherUserBuild::Copies::ofThisRun().~Copies();
    _exit(0);
  }
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(fs::exists(otherUsersCopy(QOR_HOSTSIM_PROGRAM))) << folder;

  // A process that made copies of its own removes them as it ends.
  prefsTest::TempFolder scratch;
  const std::string out = scratch.file("folder.txt");
  const std::string self = fs::read_symlink("/proc/self/exe");
  // The test alone, whichever shard of its program this is.
  const std::string command = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX QOR_COPIES_OUT='" + out +
                              "' '" + self +
                              "' --gtest_filter=OtherUserBuildProgram.DISABLED_MakeCopies "
                              "--gtest_also_run_disabled_tests >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string made = prefsTest::readBytes(out);
  EXPECT_EQ(made.rfind("/tmp/qor-programs-", 0), 0u) << made;
  EXPECT_NE(made, folder);
  EXPECT_FALSE(fs::exists(made)) << made;
}

} // namespace otherUserBuildTest
