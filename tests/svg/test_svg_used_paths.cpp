// A path that a <use> draws again, itself or through a group or layer holding it, is kept as written and
// left out of the joins: the clone still draws what it drew.
#include "cli/cliProcess.h"
#include "join/joinFixture.h"
#include "support/svgPictures.h"
#include "svgSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace svgUsedPathsTest {
using namespace svgtest;
using namespace svgPictures;

const char* const kOpen =
    "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
    "viewBox='0 0 40 20' fill='none' stroke='black' stroke-width='2'>";
const char* const kA = "<path id='a' d='M0 5 L10 5'/>";
const char* const kB = "<path id='b' d='M10 5 L20 10'/>";

class UsedPaths : public jointest::Join
{
protected:
  // Opens the drawing, joins every path and returns what is saved.
  std::string joinedText(const std::string& svg)
  {
    std::string error;
    doc = hostsim::Workspace::instance().openSvgText(svg, "test", error);
    EXPECT_TRUE(doc) << error;
    if (!doc)
      return "";
    EXPECT_TRUE(hostsim::Workspace::instance().select({"all"}, error)) << error;
    junctate();
    return Svg::write(*doc);
  }
};

TEST_F(UsedPaths, APathAUseDrawsAgainIsLeftOutOfTheJoin)
{
  const struct
  {
    const char* what;
    std::string body;
    bool joins;
  } cases[] = {
      {"no <use>: a takes b in", std::string(kA) + kB, true},
      {"xlink:href to b", std::string(kA) + kB + "<use xlink:href='#b' x='10'/>", false},
      {"href to b", std::string(kA) + kB + "<use href='#b' x='10'/>", false},
      {"href to b, the <use> first", std::string("<use href=' #b' y='5'/>") + kA + kB, false},
      {"href to a group holding b",
       std::string(kA) + "<g><g id='gb'>" + kB + "</g></g><use href='#gb' x='10'/>", false},
      {"href to the layer holding b",
       std::string("<g id='layer'>") + kA + kB + "</g><use href='#layer' y='5'/>", false},
      {"href to something else: a takes b in",
       std::string(kA) + kB + "<circle id='c' r='1'/><use href='#c'/>", true},
  };
  for (const auto& c : cases) {
    const std::string svg = std::string(kOpen) + c.body + "</svg>";
    const std::string saved = joinedText(svg);
    ASSERT_TRUE(doc) << c.what;
    // Joined, a runs on along b: three anchors. (A layer a <use> draws is kept as written with a in it.)
    EXPECT_EQ(art("a") && art("a")->segments.size() == 3, c.joins) << c.what << "\n" << saved;
    if (c.joins)
      continue;
    EXPECT_NE(saved.find("id=\"b\""), std::string::npos) << c.what << "\n" << saved;
    Image before, after;
    std::string error;
    ASSERT_TRUE(renderApart(svg, "/tmp/drawing.svg", before, error)) << error;
    ASSERT_TRUE(renderApart(saved, "/tmp/drawing.svg", after, error)) << error;
    EXPECT_EQ(differingFraction(before, after), 0) << c.what << "\n" << saved;
  }
}

class UsedPathsRun : public cliprocess::ProgramWithOwnPreferences
{
};

// The run says what it left out, and why.
TEST_F(UsedPathsRun, TheRunSaysWhatItLeftOut)
{
  write("used.svg", std::string(kOpen) + kA + kB + "<use xlink:href='#b' x='10'/></svg>");
  const cliprocess::Ran r = run({"--quiet", "used.svg"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("0 joins made"), std::string::npos) << r.out;
  EXPECT_NE((r.out + r.err)
                .find("1 element is kept as written and left out of the joins: a <use> draws it again "
                      "(<path> id \"b\""),
            std::string::npos)
      << r.out << r.err;
}

} // namespace svgUsedPathsTest
