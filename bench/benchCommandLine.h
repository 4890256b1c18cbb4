// The command line the whole-program benchmarks share: --sizes N,N..., --runs N, --baseline DIR (and --cpu N
// where a benchmark pins its runs), and the hostsim programs they start: this build's (QOR_HOSTSIM_DIR
// names another folder holding hostsim and Junctate.so) and the baseline's.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace benchCommandLine {

struct Options
{
  std::vector<int> sizes;
  int runs = 1;
  int cpu = -1;
  std::string baseline;
};

struct Host
{
  std::string label;
  std::string hostsim;
  std::string module;
};

// False, with the usage said, for an argument the benchmark does not take. The benchmark's lines go out
// as they are made.
inline bool parse(int argc, char** argv, const char* name, bool takesCpu, Options& options)
{
  setvbuf(stdout, nullptr, _IOLBF, 0);
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s: %s needs a value\n", name, a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--sizes") {
      options.sizes.clear();
      std::stringstream list(value());
      for (std::string n; std::getline(list, n, ',');)
        options.sizes.push_back(std::max(1, std::atoi(n.c_str())));
    } else if (a == "--runs") {
      options.runs = std::max(1, std::atoi(value().c_str()));
    } else if (a == "--cpu" && takesCpu) {
      options.cpu = std::atoi(value().c_str());
    } else if (a == "--baseline") {
      options.baseline = value();
    } else {
      std::fprintf(stderr, "usage: bench_%s [--sizes N,N...] [--runs N]%s [--baseline DIR]\n", name,
                   takesCpu ? " [--cpu N]" : "");
      return false;
    }
  }
  return true;
}

inline std::vector<Host> hosts(const Options& options, const char* binDir)
{
  const char* dirEnv = std::getenv("QOR_HOSTSIM_DIR");
  const std::string bin = dirEnv ? dirEnv : binDir;
  std::vector<Host> all{{"now", bin + "/hostsim", bin + "/Junctate.so"}};
  if (!options.baseline.empty())
    all.push_back({"baseline", options.baseline + "/hostsim", options.baseline + "/Junctate.so"});
  return all;
}

} // namespace benchCommandLine
