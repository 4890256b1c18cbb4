// The README and the pages under docs/ link one another: every link must reach a file of the checkout,
// and a link to a heading (#name) a heading of that file; every page under docs/ is linked from the
// README, so none is left where a reader cannot find it.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = QOR_SOURCE_DIR;

std::string readText(const fs::path& file)
{
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A heading's name as a link names it: lower case, letters, digits, '-' and '_' kept, spaces as '-',
// everything else (backquotes, points, commas, slashes) dropped.
std::string anchorOf(const std::string& heading)
{
  std::string out;
  for (unsigned char c : heading)
    if (std::isalnum(c) || c == '-' || c == '_')
      out += static_cast<char>(std::tolower(c));
    else if (c == ' ')
      out += '-';
  return out;
}

// The anchors of a Markdown file's headings, outside fenced code.
std::set<std::string> anchorsOf(const std::string& text)
{
  std::set<std::string> anchors;
  std::istringstream lines(text);
  bool fenced = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("```", 0) == 0)
      fenced = !fenced;
    else if (!fenced && line.rfind("#", 0) == 0) {
      const size_t start = line.find_first_not_of('#');
      if (start != std::string::npos && line[start] == ' ')
        anchors.insert(anchorOf(line.substr(start + 1)));
    }
  }
  return anchors;
}

struct Link
{
  std::string target; // as written, the part before '#'
  std::string anchor; // after '#', or ""
};

// The links of a Markdown file, outside fenced and inline code; a link's text may run over lines.
std::vector<Link> linksOf(const std::string& text)
{
  std::string prose;
  std::istringstream lines(text);
  bool fenced = false, code = false; // inline code may run over lines, never past a paragraph
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("```", 0) == 0) {
      fenced = !fenced;
      continue;
    }
    if (fenced)
      continue;
    if (line.find_first_not_of(' ') == std::string::npos)
      code = false;
    for (char c : line) {
      if (c == '`')
        code = !code;
      else if (!code)
        prose += c;
    }
    prose += ' ';
  }
  std::vector<Link> links;
  static const std::regex link(R"(\]\(([^()\s]*)\))");
  for (std::sregex_iterator it(prose.begin(), prose.end(), link), end; it != end; ++it) {
    const std::string whole = (*it)[1];
    if (whole.rfind("http://", 0) == 0 || whole.rfind("https://", 0) == 0 || whole.rfind("mailto:", 0) == 0)
      continue;
    const size_t hash = whole.find('#');
    links.push_back({whole.substr(0, hash), hash == std::string::npos ? "" : whole.substr(hash + 1)});
  }
  return links;
}

std::vector<fs::path> pages()
{
  std::vector<fs::path> out{kSource / "README.md"};
  for (const auto& entry : fs::directory_iterator(kSource / "docs"))
    if (entry.path().extension() == ".md")
      out.push_back(entry.path());
  std::sort(out.begin() + 1, out.end());
  return out;
}

} // namespace

TEST(DocsLinks, EveryLinkReachesAFileAndItsHeading)
{
  const std::vector<fs::path> all = pages();
  ASSERT_GT(all.size(), 1u) << "no pages under docs/";
  size_t checked = 0;
  for (const fs::path& page : all) {
    const std::string text = readText(page);
    ASSERT_FALSE(text.empty()) << page;
    for (const Link& link : linksOf(text)) {
      const fs::path target =
          link.target.empty() ? page : (page.parent_path() / link.target).lexically_normal();
      const std::string where = page.filename().string() + ": (" + link.target + "#" + link.anchor + ")";
      if (!fs::exists(target)) {
        ADD_FAILURE() << where << " reaches no file";
        continue;
      }
      if (!link.anchor.empty() && target.extension() == ".md") {
        EXPECT_EQ(anchorsOf(readText(target)).count(link.anchor), 1u) << where << " reaches no heading";
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 0u);
}

TEST(DocsLinks, EveryPageUnderDocsIsLinkedFromTheReadme)
{
  std::set<fs::path> linked;
  for (const Link& link : linksOf(readText(kSource / "README.md")))
    if (!link.target.empty())
      linked.insert((kSource / link.target).lexically_normal());
  for (const fs::path& page : pages())
    if (page.filename() != "README.md") {
      EXPECT_EQ(linked.count(page.lexically_normal()), 1u)
          << page.filename() << " is not linked from the README";
    }
}

// The reading of links and headings: a link inside code is none, a heading's name is as a link names it.
TEST(DocsLinks, TheCheckFindsWhatIsMissing)
{
  const auto links =
      linksOf("See [a](docs/a.md#the-b-rule) and `[c](nowhere.md)`,\n```\n[d](x.md)\n```\n[e](#f)");
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].target, "docs/a.md");
  EXPECT_EQ(links[0].anchor, "the-b-rule");
  EXPECT_EQ(links[1].target, "");
  EXPECT_EQ(links[1].anchor, "f");
  const auto anchors =
      anchorsOf("# Top\n## When `./run` builds\n```\n# not a heading\n```\n### Text, escaped\n");
  EXPECT_EQ(anchors, (std::set<std::string>{"top", "when-run-builds", "text-escaped"}));
}
