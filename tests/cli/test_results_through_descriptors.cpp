// A result written through a descriptor the shell opened: a file opened without appending holds the
// result and nothing after it, what came before it stays; one opened for appending only grows. The
// standard streams open on a drawing of the run, and a result onto the run's own preference file or font
// cache, are refused before anything runs. A result in a folder that is not there is refused before the
// join; a run stopped while it saves says what the file holds.
#include "cli/cliProcess.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace cliResultsThroughDescriptorsTest {

using namespace cliprocess;
using prefsTest::writeBytes;

class ResultsThroughDescriptors : public ProgramWithOwnPreferences
{
protected:
  void SetUp() override
  {
    ProgramWithOwnPreferences::SetUp();
    copyExample("rails.svg");
    drawing = readBytes(folder.file("rails.svg"));
    for (const char* name : {"a.svg", "b.svg"})
      write(name, drawing);
    // The result as a save by its name makes it.
    const Ran whole = run({"--quiet", "a.svg", "-o", "whole.svg"});
    ASSERT_EQ(whole.code, 0) << whole.err;
    result = readBytes(folder.file("whole.svg"));
    ASSERT_NE(result.find("</svg>"), std::string::npos);
  }
  // The program as the shell starts it, the redirections typed after it, its stderr on err.txt unless they
  // take it; env is put before it.
  Ran shellRun(const std::string& line, const std::string& env = std::string(), bool quiet = true)
  {
    Ran ran;
    std::filesystem::remove(folder.file("err.txt"));
    const std::string command = "cd '" + folder.path() + "' && " + program(env, quiet) + " 2>err.txt " + line;
    ran.out = readCommand(command, ran.code);
    ran.err = std::filesystem::exists(folder.file("err.txt")) ? readBytes(folder.file("err.txt")) : "";
    return ran;
  }
  // The same for a whole shell line, each RUN in it the program.
  Ran shellLine(std::string line)
  {
    for (size_t at; (at = line.find("RUN")) != std::string::npos;)
      line.replace(at, 3, program("", true) + " 2>>err.txt");
    Ran ran;
    ran.out = readCommand("cd '" + folder.path() + "' && " + line, ran.code);
    return ran;
  }
  std::string program(const std::string& env, bool quiet) const
  {
    return env + " LOCALAPPDATA='" + appData + "' " + QOR_HOSTSIM_PROGRAM + " " + QOR_PLUGIN_MODULE +
           (quiet ? " --quiet" : "");
  }
  std::string read(const std::string& name) const { return readBytes(folder.file(name)); }

  std::string drawing, result;
};

// Through a descriptor that does not append, the file holds what came before the run's writing and the
// result, nothing it held after; through one that appends, what it held and the result; one run after
// another, or a run's own lines before its result, stay.
TEST_F(ResultsThroughDescriptors, AFileOpenedWithoutAppendingIsCutWhereTheResultEnds)
{
  const std::string longer(result.size() * 2, 'x');
  const struct
  {
    const char* line;
    std::string before; // r.svg before the run
    std::string after;  // r.svg after it
  } rows[] = {
      {"a.svg -o /proc/self/fd/5 5<>r.svg", longer, result},
      {"a.svg -o /dev/fd/3 3<>r.svg", longer, result},
      {"a.svg -o - 1<>r.svg", longer, result},
      {"a.svg -o /dev/stdout 1<>r.svg", longer, result},
      {"a.svg -o /dev/fd/3 3>>r.svg", "kept\n", "kept\n" + result},
      {"a.svg -o /proc/self/fd/3 3>>r.svg", "kept\n", "kept\n" + result},
      {"a.svg -o /dev/stderr 2>>r.svg", "kept\n", "kept\n" + result},
      {"a.svg -o - >> r.svg", longer, longer + result},
      {"a.svg -o /dev/fd/3 b.svg -o /dev/fd/4 3<>r.svg 4>&3", longer, result + result},
  };
  for (const auto& row : rows) {
    write("r.svg", row.before);
    const Ran r = shellRun(row.line);
    EXPECT_EQ(r.code, 0) << row.line << "\n" << r.err;
    EXPECT_TRUE(read("r.svg") == row.after) << row.line << ": " << read("r.svg").size() << " bytes";
    EXPECT_EQ(read("a.svg"), drawing) << row.line;
  }
  // Two runs one after the other into one file, a header before a result: each kept whole.
  const struct
  {
    std::string line;
    std::string after;
  } kept[] = {
      {"{ RUN a.svg -o -; RUN b.svg -o -; } > r.svg", result + result},
      {"{ echo header; RUN a.svg -o -; } > r.svg", "header\n" + result},
      {"{ printf %s " + std::string(600, 'h') + "; RUN a.svg -o -; } 1<>r.svg",
       std::string(600, 'h') + result},
  };
  for (const auto& row : kept) {
    write("r.svg", longer);
    const Ran r = shellLine(row.line);
    EXPECT_EQ(r.code, 0) << row.line;
    EXPECT_TRUE(read("r.svg") == row.after) << row.line << ": " << read("r.svg").size() << " bytes";
  }
  // A line the run says before its result, both streams on one file: the line, the result, the summary.
  write("r.svg", longer);
  const Ran r = shellRun("a.svg -o - 1<>r.svg 2>&1", "", false);
  EXPECT_EQ(r.code, 0);
  const std::string both = read("r.svg");
  const size_t at = both.find(result);
  ASSERT_NE(at, std::string::npos) << both.substr(0, 300);
  EXPECT_TRUE(at > 0 && both[at - 1] == '\n') << "the progress line before it: " << both.substr(0, at);
  EXPECT_EQ(both.substr(at + result.size()).find('x'), std::string::npos) << "nothing of what it held";
  EXPECT_EQ(lastLine(both).rfind("hostsim: a.svg: ", 0), 0u) << both.substr(at + result.size());
}

// Two descriptors on one file, one appending and one not: the one would write over what the other wrote,
// so the run is refused before anything runs, whichever of the two appends.
TEST_F(ResultsThroughDescriptors, AnAppendingAndAPlainDescriptorOnOneFileAreRefused)
{
  for (const char* line : {"a.svg -o /dev/fd/3 b.svg -o /dev/fd/4 3>>r.svg 4<>r.svg",
                           "a.svg -o /dev/fd/3 b.svg -o /dev/fd/4 3<>r.svg 4>>r.svg"}) {
    write("r.svg", "kept");
    const Ran r = shellRun(line);
    EXPECT_EQ(r.code, 2) << line << "\n" << r.err;
    EXPECT_EQ(lastLine(r.err),
              "hostsim: -o /dev/fd/4: it names the result of a.svg too, which the result of b.svg would be "
              "written over; give each result its own name")
        << line;
    EXPECT_EQ(read("r.svg"), "kept") << line;
  }
}

// Standard output or standard error open on a drawing of the run, however the drawing is named (by its
// name, or by a descriptor open on it): refused before anything runs, nothing written into the drawing;
// the refusal said on the other stream, or nowhere when both are on drawings.
TEST_F(ResultsThroughDescriptors, StandardStreamsOpenOnADrawingAreRefused)
{
  const auto on = [](bool out, const std::string& drawing) {
    const std::string stream = out ? "standard output" : "standard error";
    return "hostsim: " + stream + " is open on " + drawing +
           ", a drawing of this run, which the run's lines would be written into; send " + stream +
           " elsewhere (" + (out ? ">" : "2>") + "FILE)\n";
  };
  const std::string outOnB = on(true, "b.svg"), errOnB = on(false, "b.svg");
  const struct
  {
    const char* line;
    std::string out, err;
  } rows[] = {
      {"a.svg b.svg 1<>b.svg", "", outOnB},
      {"a.svg b.svg >> b.svg", "", outOnB},
      {"a.svg -o /dev/stderr b.svg 2<>b.svg", errOnB, ""},
      {"--open b.svg --save x.svg 2<>b.svg", errOnB, ""},
      {"a.svg b.svg 1<>b.svg 2>&1", "", ""},
      {"a.svg b.svg 1<>b.svg 2<>a.svg", "", ""},
      // The drawing named by a descriptor open on it; standard input reading it stays as it is.
      {"/dev/fd/4 -o out.svg 4<b.svg 2<>b.svg", on(false, "/dev/fd/4"), ""},
      {"/dev/stdin -o out.svg < b.svg 2<>b.svg", on(false, "/dev/stdin"), ""},
      {"/dev/fd/4 -o out.svg 4<b.svg 2>>b.svg", on(false, "/dev/fd/4"), ""},
      {"/proc/self/fd/4 -o out.svg 4<b.svg 1>>b.svg", "", on(true, "/proc/self/fd/4")},
      {"--open /dev/stdin --save x.svg < b.svg 1<>b.svg", "", on(true, "/dev/stdin")},
  };
  for (const auto& row : rows) {
    write("b.svg", drawing);
    const Ran r = shellRun(row.line);
    EXPECT_EQ(r.code, 2) << row.line;
    EXPECT_EQ(r.out, row.out) << row.line;
    EXPECT_EQ(r.err, row.err) << row.line;
    EXPECT_EQ(read("a.svg"), drawing) << row.line;
    EXPECT_EQ(read("b.svg"), drawing) << row.line;
    EXPECT_FALSE(exists("a-joined.svg") || exists("x.svg") || exists("out.svg")) << row.line;
  }
  // On a first run the welcome alert is the first line: it too stays out of the drawing, and the run
  // leaves no preference file.
  appData = folder.file("first");
  write("b.svg", drawing);
  const Ran first = shellRun("/dev/stdin -o out.svg < b.svg 2>>b.svg", "", false);
  EXPECT_EQ(first.code, 2);
  EXPECT_EQ(first.out, on(false, "/dev/stdin"));
  EXPECT_EQ(read("b.svg"), drawing);
  EXPECT_FALSE(exists("out.svg") || exists("first"));
}

// The run's own preference file and font cache, however the result names them, are refused before the
// plug-in starts: both stay as they were.
TEST_F(ResultsThroughDescriptors, AResultOntoTheRunsOwnPreferenceFileOrFontCacheIsRefused)
{
  const std::string prefs = preferenceFile();
  const std::string prefsBefore = readBytes(prefs);
  std::filesystem::create_directories(folder.file("cache/qorwin"));
  write("cache/qorwin/font-faces", "cache");
  std::filesystem::create_symlink(prefs, folder.file("prefs-link.svg"));
  const std::string cacheEnv = "XDG_CACHE_HOME='" + folder.file("cache") + "'";
  const std::string prefsLine =
      ": it names " + prefs +
      ", the run's own preference file, which it rewrites as it ends; name another file";
  const struct
  {
    std::string line, error;
  } rows[] = {
      {"a.svg -o /dev/fd/3 3<>'" + prefs + "'", "-o /dev/fd/3" + prefsLine},
      {"a.svg -o prefs-link.svg", "-o prefs-link.svg" + prefsLine},
      {"a.svg -o appdata/Tessfold/../Tessfold/Junctate\\ 16/Preferences",
       "-o appdata/Tessfold/../Tessfold/Junctate 16/Preferences" + prefsLine},
      {"--open a.svg --save /dev/fd/3 3<>'" + prefs + "'", "--save /dev/fd/3" + prefsLine},
      {"a.svg -o cache/qorwin/font-faces",
       "-o cache/qorwin/font-faces: it names " + folder.file("cache") +
           "/qorwin/font-faces, the run's own font cache, which it rewrites as it ends; name another file"},
  };
  for (const auto& row : rows) {
    const Ran r = shellRun(row.line, cacheEnv);
    EXPECT_EQ(r.code, 2) << row.line << "\n" << r.err;
    EXPECT_EQ(r.err, "hostsim: " + row.error + "\n") << row.line;
    EXPECT_TRUE(readBytes(prefs) == prefsBefore) << row.line;
    EXPECT_EQ(read("cache/qorwin/font-faces"), "cache") << row.line;
  }

  // A preference file not made yet is that name in its folder: a result beside it is saved, one at its name
  // refused.
  appData = folder.file("new");
  std::filesystem::create_directories(appData + "/Tessfold/Junctate 16");
  Ran r = shellRun("a.svg -o 'new/Tessfold/Junctate 16/beside.svg'");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(readBytes(appData + "/Tessfold/Junctate 16/beside.svg") == result);
  std::filesystem::remove(preferenceFile());
  r = shellRun("a.svg -o 'new/Tessfold/Junctate 16/Preferences'");
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_EQ(r.err, "hostsim: -o new/Tessfold/Junctate 16/Preferences: it names " + preferenceFile() +
                       ", the run's own preference file, which it rewrites as it ends; name another file\n");
  EXPECT_FALSE(std::filesystem::exists(preferenceFile()));
}

// A result named in a folder that is not there is refused before the drawing is joined, as a folder's name
// is; a run stopped by Ctrl-C while it saves says which the file holds.
TEST_F(ResultsThroughDescriptors, AResultsFolderAndAStoppedSaveAreSaidAsTheyAre)
{
  for (const char* option : {"-o", "--save"}) {
    const Ran r = run({"a.svg", option, "nosuch/x.svg"});
    EXPECT_EQ(r.code, 2) << option;
    EXPECT_EQ(r.err, std::string("hostsim: ") + option +
                         " nosuch/x.svg: there is no folder nosuch to save it in; make the folder first, or "
                         "name a file in one that is there\n");
    EXPECT_EQ(r.out, "") << option;
  }
  // Stopped as the first byte goes into the save's own file: the target holds what it held, or is not made.
  const std::string stop = "HOSTSIM_SAVE_SIGNAL=" + std::to_string(SIGINT) + "@text:1";
  write("old.svg", "old");
  for (const char* name : {"old.svg", "new.svg"}) {
    const Ran r = shellRun(std::string("a.svg -o ") + name, stop);
    EXPECT_NE(r.code, 0) << name;
    EXPECT_EQ(lastLine(r.err),
              std::string("hostsim: a.svg: the run was stopped by SIGINT (Ctrl-C) while its "
                          "result was being saved to ") +
                  name + (name[0] == 'o' ? ", which holds what it held before" : ", which was not made"))
        << name;
  }
  EXPECT_EQ(read("old.svg"), "old");
  EXPECT_FALSE(exists("new.svg"));
}

} // namespace cliResultsThroughDescriptorsTest
