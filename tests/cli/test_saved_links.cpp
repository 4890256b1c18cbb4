// A drawing saved onto a link: the link stays a link, and the file it names, wherever that is, gets the
// drawing, with no temporary file left beside either.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/Runner.h"
#include "prefs/prefsTestSupport.h"

namespace clilinks {

namespace fs = std::filesystem;
using prefsTest::readBytes;
using prefsTest::writeBytes;

TEST(SavedLinks, ADrawingSavedOntoALinkKeepsTheLinkAndReplacesTheFileItNames)
{
  const struct
  {
    const char* what;
    std::vector<std::pair<const char*, const char*>> links; // (link, what it names), made in order
  } cases[] = {
      {"a link into another folder", {{"out.svg", "@/elsewhere/real.svg"}}},
      {"a link beside its file", {{"out.svg", "real.svg"}}},
      {"a link to a link", {{"middle.svg", "@/elsewhere/real.svg"}, {"out.svg", "middle.svg"}}},
  };
  for (const auto& c : cases) {
    prefsTest::TempFolder folder;
    fs::create_directory(folder.file("elsewhere"));
    const std::string drawing = folder.file("sketch.svg");
    fs::copy_file(QOR_SOURCE_DIR "/examples/sketch.svg", drawing);
    for (const auto& [link, names] : c.links) {
      const std::string target = names[0] == '@' ? folder.path() + (names + 1) : names;
      const std::string real = names[0] == '@' ? target : folder.file(target);
      if (!fs::exists(fs::symlink_status(real)))
        writeBytes(real, "the old drawing");
      fs::create_symlink(target, folder.file(link));
    }
    const std::string real = fs::canonical(folder.file("out.svg")).string();
    const std::string out = folder.file("out.svg");
    const char* args[] = {"hostsim", QOR_PLUGIN_MODULE, "--quiet", drawing.c_str(), "-o", out.c_str()};
    std::ostringstream said, err;
    ASSERT_EQ(hostsim::runCommandLine(int(std::size(args)), args, said, err), 0) << c.what << ": " << err.str();

    for (const auto& [link, names] : c.links) {
      EXPECT_TRUE(fs::is_symlink(folder.file(link))) << c.what << ": " << link << " is no link any more";
      EXPECT_EQ(fs::read_symlink(folder.file(link)).string(),
                names[0] == '@' ? folder.path() + (names + 1) : std::string(names))
          << c.what;
    }
    const std::string saved = readBytes(real);
    EXPECT_NE(saved.find("<svg"), std::string::npos) << c.what << ": the file the link names holds\n" << saved;
    for (const std::string& place : {folder.path(), folder.file("elsewhere")})
      for (const auto& entry : fs::directory_iterator(place))
        EXPECT_NE(entry.path().filename().string()[0], '.') << c.what << ": left behind: " << entry.path();
  }
}

} // namespace clilinks
