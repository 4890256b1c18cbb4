// Rows of drawings run through the program (a join at a distance of 1) and drawn before and after by
// librsvg, Qt's SVG module, CairoSVG and Chromium where it is installed, each renderer started once for
// all the rows of a test.
#pragma once

#include "prefs/prefsTestSupport.h"
#include "support/hostsimProgram.h"
#include "support/svgPictures.h"
#include "svgOtherRenderers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace svgJoinRows {
using namespace svgPictures;

// Whether the renderers every build has are there (Chromium is drawn with where it is installed).
inline bool renderersThere()
{
  for (const std::string& kind : svgOtherRenderers::kKinds)
    if (svgOtherRenderers::required(kind) && !svgOtherRenderers::available(kind)) {
      ADD_FAILURE() << kind << " is not installed (scripts/setup installs it)";
      return false;
    }
  return true;
}

// The drawings run through the program at a distance (of 1 unless given): what it saved, and the lines it
// said of each.
struct Ran
{
  std::vector<std::string> saved, said;
};

inline Ran joined(const std::vector<std::string>& drawings, const prefsTest::TempFolder& folder,
               const std::string& distance = "1")
{
  std::vector<std::string> args{"--type", "Distance=" + distance};
  for (size_t i = 0; i < drawings.size(); ++i) {
    prefsTest::writeBytes(folder.file("d" + std::to_string(i) + ".svg"), drawings[i]);
    args.insert(args.end(), {"d" + std::to_string(i) + ".svg", "-o", "j" + std::to_string(i) + ".svg"});
  }
  hostsimProgram::Options options;
  options.folder = folder.path();
  const hostsimProgram::Finished ran = hostsimProgram::Program(args, options, folder.path()).finish();
  EXPECT_EQ(ran.code, 0) << ran.err;
  Ran run;
  for (size_t i = 0; i < drawings.size(); ++i) {
    run.saved.push_back(prefsTest::readBytes(folder.file("j" + std::to_string(i) + ".svg")));
    const std::string name = "hostsim: d" + std::to_string(i) + ".svg: ";
    std::string said;
    for (const std::string* text : {&ran.out, &ran.err})
      for (size_t at = text->find(name); at != std::string::npos; at = text->find(name, at + 1))
        said += text->substr(at, text->find('\n', at) - at) + "\n";
    run.said.push_back(said);
  }
  return run;
}

// A row: a drawing, whether the program joins in it, and what it says it kept.
struct Row
{
  const char* what;
  std::string body; // the drawing's content, below the head rows share
  bool joins;
  std::string said;        // in the line of what it kept; "" where it keeps nothing
  std::string before = ""; // what stands before the root (a document type, an instruction)
  std::string head = "";   // the root's start tag, in place of the one rows share
  const char* notIn = "";  // a renderer that never finishes drawing the input, which draws neither
};

// Runs the rows and checks each: the joins made or not, what the run said, and every renderer drawing the
// saved drawing as it drew the input (the same pixels where nothing joined, alike where pieces joined).
// Gives the run.
inline Ran expectRows(const std::vector<Row>& rows)
{
  const std::string head =
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
      "width='120' height='120' viewBox='0 0 120 120' fill='none' stroke='black' "
      "stroke-width='4'>";
  prefsTest::TempFolder folder;
  std::vector<std::string> drawings;
  for (const Row& row : rows)
    drawings.push_back(row.before + (row.head.empty() ? head : row.head) + row.body + "</svg>");
  const Ran run = joined(drawings, folder);
  std::vector<std::string> texts;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    EXPECT_NE(run.said[i].find(row.joins ? "1 join made" : "0 joins made"), std::string::npos)
        << row.what << "\n"
        << run.said[i] << run.saved[i];
    const bool kept = run.said[i].find("kept as written") != std::string::npos;
    EXPECT_EQ(kept, !row.said.empty()) << row.what << "\n" << run.said[i];
    EXPECT_TRUE(row.said.empty() || run.said[i].find(row.said) != std::string::npos)
        << row.what << ": " << row.said << "\n"
        << run.said[i];
    texts.insert(texts.end(), {drawings[i], run.saved[i]});
  }
  auto left = [&](const std::string& renderer, size_t i) { return renderer == rows[i / 2].notIn; };
  for (const svgOtherRenderers::Drawn& each : svgOtherRenderers::drawnByEach(texts, left)) {
    const std::string& renderer = each.renderer;
    const std::vector<Image>& pictures = each.pictures;
    EXPECT_EQ(pictures.size(), texts.size()) << renderer;
    // The browser may draw a few pixels otherwise in two drawings of the same bytes.
    const double noise = renderer == "chromium" ? kPixelTolerance : 0;
    for (size_t i = 0; i < rows.size() && pictures.size() == texts.size(); ++i) {
      const Image &before = pictures[2 * i], &after = pictures[2 * i + 1];
      if (renderer == rows[i].notIn)
        continue;
      // A renderer that refuses the input (CairoSVG, a calc() it cannot parse) refuses what was saved too.
      if (before.width == 0) {
        EXPECT_EQ(after.width, 0) << renderer << ": " << rows[i].what;
        continue;
      }
      if (rows[i].joins)
        EXPECT_TRUE(alike(before, after)) << renderer << ": " << rows[i].what << "\n" << run.saved[i];
      else
        EXPECT_LE(differingFraction(before, after), noise) << renderer << ": " << rows[i].what << "\n"
                                                           << run.saved[i];
    }
  }
  return run;
}

} // namespace svgJoinRows
