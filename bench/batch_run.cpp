// One run of the whole program over many drawings, as a user runs a batch: the release hostsim started as a
// process of its own on N small drawings (two strokes whose ends almost meet, as in the report of a batch
// that slowed down), each form a user gives a batch:
//   bare   hostsim MODULE --quiet d/1.svg d/2.svg ...            (each result beside its drawing)
//   -o     hostsim MODULE --quiet d/1.svg -o r/1.svg ...         (each result named)
//   --open hostsim MODULE --quiet --open d/1.svg --select all --menu Assimilate... --save r/1.svg --open ...
// For each form and size the table gives the wall time, the processor time, the peak memory of the process
// (wait4's ru_maxrss), and, against the smallest size measured in the same run, the processor time per
// drawing as a ratio (1.0: the time grows in proportion to the drawings; processor time, which a busy
// machine's waiting leaves out) and the memory added per drawing beyond the smallest run's peak.
//
//   bench_batch_run [--sizes 1000,10000] [--runs 1] [--baseline DIR]
//
// The hostsim and Junctate.so of this build are used (QOR_HOSTSIM_DIR names another folder holding both);
// --baseline DIR runs another build's too, in the same run, for figures side by side.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include "benchCommandLine.h"

#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef QOR_BIN_DIR
#define QOR_BIN_DIR "."
#endif

extern char** environ;

namespace batchRunBench {

const char* const kTiny = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 20 20\"><g fill=\"none\" "
                          "stroke=\"#000\"><path d=\"M2 2 L8 2\"/><path d=\"M8.01 2 L8 8\"/></g></svg>\n";

struct Outcome
{
  double seconds = 0;
  double cpu = 0;
  long peakKb = 0;
  int status = -1;
  size_t lines = 0;
};

// Runs the program with stdout into a file (its lines counted) and stderr dropped. posix_spawn starts
// the child without a copy of this process's memory, which its peak would otherwise count.
Outcome spawn(const std::vector<std::string>& args, const std::string& outFile)
{
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Outcome o;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) {
    posix_spawn_file_actions_destroy(&files);
    return o;
  }
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  o.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  o.peakKb = usage.ru_maxrss;
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(outFile);
  for (std::string line; std::getline(in, line);)
    o.lines += line.rfind("hostsim: ", 0) == 0;
  return o;
}

Outcome best(const std::vector<std::string>& args, const std::string& outFile, int runs)
{
  Outcome b;
  for (int i = 0; i < runs; ++i) {
    const Outcome o = spawn(args, outFile);
    if (i == 0 || (o.status == 0 && o.seconds < b.seconds))
      b = o;
    if (o.status != 0)
      break;
  }
  return b;
}

using benchCommandLine::Host;

const char* const kForms[] = {"bare", "-o", "--open"};

std::vector<std::string> command(const Host& host, const std::string& work, const std::string& form, int n)
{
  std::vector<std::string> args{"/usr/bin/env", "LOCALAPPDATA=" + work + "/appdata", host.hostsim,
                                host.module, "--quiet"};
  for (int i = 1; i <= n; ++i) {
    const std::string drawing = work + "/d/" + std::to_string(i) + ".svg";
    const std::string result = work + "/r/" + std::to_string(i) + ".svg";
    if (form == "bare") {
      args.push_back(drawing);
    } else if (form == "-o") {
      args.insert(args.end(), {drawing, "-o", result});
    } else {
      args.insert(args.end(), {"--open", drawing, "--select", "all", "--menu", "Objects Paths Popup>Junctate",
                               "--save", result});
    }
  }
  return args;
}

} // namespace batchRunBench

int main(int argc, char** argv)
{
  using namespace batchRunBench;
  benchCommandLine::Options options;
  options.sizes = {1000, 10000};
  if (!benchCommandLine::parse(argc, argv, "batch_run", false, options))
    return 2;
  std::vector<int> sizes = options.sizes;
  const int runs = options.runs;
  std::sort(sizes.begin(), sizes.end());
  const std::vector<Host> hosts = benchCommandLine::hosts(options, QOR_BIN_DIR);

  char pattern[] = "/tmp/qor-batch-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("batch_run: mkdtemp");
    return 1;
  }
  const std::string work = pattern;
  mkdir((work + "/d").c_str(), 0755);
  mkdir((work + "/r").c_str(), 0755);
  for (int i = 1; i <= sizes.back(); ++i)
    std::ofstream(work + "/d/" + std::to_string(i) + ".svg", std::ios::binary) << kTiny;
  const std::string outFile = work + "/out.txt";
  // The first run writes the preference file and shows the welcome alert; the runs measured find both done.
  for (const Host& host : hosts)
    spawn(command(host, work, "bare", 1), outFile);

  std::string load;
  std::getline(std::ifstream("/proc/loadavg") >> std::ws, load);
  std::printf("batch_run: one process over N drawings of two strokes, best of %d; load %s\n", runs,
              load.c_str());
  std::printf("%-9s %-7s %7s %9s %9s %11s %8s %11s %12s\n", "host", "form", "N", "wall s", "cpu s",
              "ms/drawing", "peak MB", "time ratio", "bytes/drawing");
  int failures = 0;
  for (const Host& host : hosts) {
    for (const char* form : kForms) {
      Outcome first;
      for (size_t s = 0; s < sizes.size(); ++s) {
        const int n = sizes[s];
        const Outcome o = best(command(host, work, form, n), outFile, runs);
        if (o.status != 0 || o.lines != size_t(n)) {
          std::printf("%-9s %-7s %7d   failed: exit %d, %zu lines\n", host.label.c_str(), form, n, o.status,
                      o.lines);
          failures += host.label == "now";
          break;
        }
        const double perDrawing = o.cpu / n;
        if (s == 0)
          first = o;
        const double ratio = s == 0 ? 1.0 : perDrawing / (first.cpu / sizes[0]);
        const double bytes = s == 0 ? 0.0 : double(o.peakKb - first.peakKb) * 1024.0 / double(n - sizes[0]);
        std::printf("%-9s %-7s %7d %9.2f %9.2f %11.3f %8.1f %11.2f %12.0f\n", host.label.c_str(), form, n,
                    o.seconds, o.cpu, perDrawing * 1000, o.peakKb / 1024.0, ratio, bytes);
      }
    }
  }
  std::system(("rm -rf '" + work + "'").c_str());
  return failures ? 1 : 0;
}
