// The simulated host program driving the built module from its command line: a menu command on an
// example drawing, and options that live on in the preference file between two runs.
#include <cstdlib>

#include "pluginFixture.h"

namespace plugintest {

// Each test gets a fresh temporary folder that stands in as LOCALAPPDATA, so the preference file a
// run writes is kept only for the later runs of that same test.
class Run : public ::testing::Test {
protected:
  // Runs hostsim on the module with these arguments; returns its exit code.
  int hostsim(const std::string& arguments)
  {
    // LOCALAPPDATA is set only for the child command, so prefsPath() points where hostsim writes;
    // the arguments are pasted in unquoted, which is why callers wrap paths in single quotes
    // themselves.
    const std::string command = "LOCALAPPDATA='" + appData.path() + "' '" QOR_HOSTSIM_PROGRAM "' '" QOR_PLUGIN_MODULE
                                "' --quiet --report " +
                                arguments + " >'" + appData.file("out") + "' 2>'" + appData.file("err") + "'";
    const int status = std::system(command.c_str());
    out = prefsTest::readBytes(appData.file("out"));
    err = prefsTest::readBytes(appData.file("err"));
    // std::system returns a wait status rather than the code; a child ended by a signal maps to
    // -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The path comes back already in single quotes, ready to be pasted into the shell command.
  static std::string example(const char* name) { return std::string("'" QOR_SOURCE_DIR "/examples/") + name + "'"; }
  std::string saved(const char* name) { return prefsTest::readBytes(appData.file(name)); }
  std::string prefsPath() const { return appData.path() + "/Tessfold/Junctate 16/Preferences"; }

  // Paths, and shapes the join left as the elements they were.
  static int pathCount(const std::string& svg)
  {
    int n = 0;
    // Every occurrence of each opening tag counts, and the trailing space keeps longer tag names
    // from matching; two paths and a line give 3.
    for (const char* element : {"<path ", "<polyline ", "<polygon ", "<line ", "<rect ", "<circle ", "<ellipse "})
      for (size_t at = svg.find(element); at != std::string::npos; at = svg.find(element, at + 1))
        ++n;
    return n;
  }
  // The d attribute of the path with this id, or "".
  static std::string pathData(const std::string& svg, const std::string& id)
  {
    // This matches only when id is the first attribute and is directly followed by d, which is how
    // the saved file writes them.
    const std::string start = "<path id=\"" + id + "\" d=\"";
    size_t at = svg.find(start);
    if (at == std::string::npos)
      return std::string();
    at += start.size();
    // If no closing quote follows, find yields npos and substr takes the rest of the text.
    return svg.substr(at, svg.find('"', at) - at);
  }

  prefsTest::TempFolder appData;
  std::string out, err;
};

TEST_F(Run, JunctateFromThePathMenuJoinsTheExampleDrawing)
{
  ASSERT_EQ(hostsim("--open " + example("sketch.svg") + " --select all --menu 'Objects Paths Popup>Junctate' --save '" +
                    appData.file("joined.svg") + "'"),
            0)
      << err;
  const std::string svg = saved("joined.svg");
  // Six matches the surviving ids checked below: line1, top, wave1, vee1, vee2 and lone.
  EXPECT_EQ(pathCount(svg), 6) << out << err;
  EXPECT_EQ(pathData(svg, "line1"), "M120 180 L200 180") << "the straight junction is dropped";
  const std::string box = pathData(svg, "top");
  EXPECT_EQ(box.back(), 'Z') << "the box closes: " << box;
  EXPECT_EQ(pathData(svg, "wave1").substr(0, 9), "M20 60 C4");
  EXPECT_NE(pathData(svg, "wave1").find(" 200 60"), std::string::npos) << "the wave runs to its far end";
  // An absorbed path leaves no element with its id, so pathData returns "" for it.
  for (const char* absorbed : {"wave2", "wave3", "right", "bottom", "left", "line2"})
    EXPECT_EQ(pathData(svg, absorbed), "") << absorbed;
  for (const char* kept : {"vee1", "vee2", "lone"})
    EXPECT_NE(pathData(svg, kept), "") << kept;
  EXPECT_NE(out.find("Objects Paths Popup Junctate \"Junctate\""), std::string::npos) << out;
}

TEST_F(Run, TheOptionsOfOneRunAreReadByTheNext)
{
  const std::string join = " --select all --menu 'Objects Paths Popup>Junctate' --save '" +
                           appData.file("joined.svg") + "'";
  ASSERT_EQ(hostsim("--open " + example("near-misses.svg") + join), 0) << err;
  EXPECT_EQ(pathCount(saved("joined.svg")), 5) << "gaps of 1 and more stay open at 0.05";
  std::string prefs = prefsTest::readBytes(prefsPath());
  EXPECT_EQ(prefValue(prefs, "pDist"), "0.05");
  EXPECT_EQ(prefValue(prefs, "pAngle"), "120");

  // The 12 replaced characters are exactly "\"pDist\":0.05" (8 for the key and colon, 4 for the
  // value), so only the value changes and every other key stays as the first run stored it.
  const size_t at = prefs.find("\"pDist\":0.05");
  ASSERT_NE(at, std::string::npos);
  prefs.replace(at, 12, "\"pDist\":2.5");
  prefsTest::writeBytes(prefsPath(), prefs);
  ASSERT_EQ(hostsim("--open " + example("near-misses.svg") + join), 0) << err;
  EXPECT_EQ(pathCount(saved("joined.svg")), 3) << "both near misses joined; the hidden path stays";
  EXPECT_EQ(prefValue(prefsTest::readBytes(prefsPath()), "pDist"), "2.5");
  // The absence of "Welcome" shows that the second run read the edited file instead of starting
  // from defaults.
  EXPECT_EQ(out.find("Welcome"), std::string::npos) << "the second run found its file";
}

TEST_F(Run, TheMenuActionRefusesWhatAUserCouldNotChoose)
{
  const struct
  {
    const char* arguments;
    int code; // 2: a mistake of the command line, whatever the drawing; 1: the drawing's state
    const char* message;
  } cases[] = {
      {"--menu Junctate", 2, "names several items; choose one of:\n  Tool Palettes>Junctate\n  Objects Paths Popup>Junctate"},
      {"--menu Jun", 2, "no menu item \"Jun\""},
      {"--menu 'Objects Paths Popup>Assimilate'", 1, "\"Objects Paths Popup>Assimilate\" is disabled"},
  };
  // Every case opens the same drawing so that only the menu argument varies; the message only has
  // to appear somewhere in stderr.
  for (const auto& c : cases) {
    EXPECT_EQ(hostsim("--open " + example("sketch.svg") + " " + c.arguments), c.code) << c.arguments;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.arguments << "\n" << err;
  }
}

}  // namespace plugintest
