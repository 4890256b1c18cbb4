// The hint of a command that finds nothing selected names a --select typed after it only where that --select
// is for the command's own drawing: one after a later --open is that drawing's, and right where it stands.
#include "cli/cliProcess.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace cliprocess {

using SelectHint = ProgramWithOwnPreferences;

TEST_F(SelectHint, NamesOnlyTheCommandsOwnDrawingsSelectTypedAfterIt)
{
  copyExample("sketch.svg");
  std::filesystem::copy_file(folder.file("sketch.svg"), folder.file("b.svg"));
  const struct
  {
    std::vector<std::string> args;
    std::string said; // the hint's line
  } rows[] = {
      {{"--open", "sketch.svg", "--menu", "Assimilate", "--open", "b.svg", "--select", "wave1"},
       "hostsim: --menu: \"Assimilate\" is disabled (nothing is selected: --select all selects every path)"},
      {{"--open", "sketch.svg", "--menu", "Assimilate", "--select", "wave1", "--open", "b.svg"},
       "hostsim: --menu: \"Assimilate\" is disabled (nothing is selected: --select wave1 comes after it, and "
       "--select goes before the --menu it is for)"},
  };
  for (const auto& row : rows) {
    const Ran r = run(row.args);
    EXPECT_EQ(r.code, 1) << r.err;
    std::size_t said = 0;
    for (const std::string& line : lines(r.err))
      said += line == row.said;
    EXPECT_EQ(said, 1u) << r.err;
  }
}

} // namespace cliprocess
