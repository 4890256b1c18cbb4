// The whole program as a user runs it: the release hostsim started as a process of its own, pinned to one
// core, on drawings made here as real files have them (ids and style attributes on every path):
//   strokes-N  N four-point strokes chained end to end (a chain has 1 to 12 strokes, half of them written
//              backwards, shuffled), coordinates with two decimals, fill="none" stroke="black";
//   nested-N   the same strokes in groups nested three deep, each group moved, turned or scaled, the path
//              data relative and the paint in a style attribute.
// For each drawing and step (start and exit, open, open + select + save, open + select + Junctate + save)
// the table gives the best wall time of the runs, the least user and system time, and the peak memory of
// the child (wait4's ru_maxrss);
// beside them, on the same file and core, the yardsticks: rsvg-convert parsing and drawing it, Python's
// ElementTree parsing it (with the interpreter's start, as a user would run it) and GEOS merging the same
// strokes in this process (GEOSLineMerge_r, every junction exact).
//
//   bench_whole_run [--sizes 10000,100000,1000000] [--runs 3] [--cpu N] [--baseline DIR] [--sheets | --forms]
//
// --forms measures one drawing (--sizes 100000 unless given) in four forms, opened, joined and saved: the
// strokes with ids and the same without, and the chained strokes of chainedStrokes.h written small (3 MB)
// and the same padded with a comment of 5 MB; as ratios of runs paired in a round (--runs 15 rounds
// unless given): this build against the baseline, with ids against without, small against padded, and
// against xmllint's parse alone of the drawing with ids. Against the build before, on core 5:
//   build/release/bench/bench_whole_run --forms --cpu 5 --baseline /tmp/base/build/release/bin
//
// --sheets measures drawings with style sheets instead: rules that each match every path (":not(.aN)",
// "*", "path:not(#pN)"), many prefix rules, many class rules and as many rules of place (":nth-child(N)"
// and its kin, ":only-child", with or without a class: each of one place held to twice the time of the
// class rules, each of many places, ":nth-child(odd)", set beside them), and a small sheet over many
// paths beside the same paths without it; each run is held to 4 GB of address space, as a user's limit
// may hold it.
//
// The hostsim and Junctate.so of this build are used; QOR_HOSTSIM_DIR names another folder holding both.
// --baseline DIR runs the hostsim of another build too (a copy of an older bin folder) and prints its
// figures beside, measured in the same run. The load of the machine is printed before and after: on a
// busy machine the best of more runs comes nearer to what an idle one gives.
#include "benchCommandLine.h"
#include "chainedStrokes.h"

#include <geos_c.h>
#include <sched.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifndef QOR_BIN_DIR
#define QOR_BIN_DIR "."
#endif

namespace wholeRunBench {

// A point in hundredths of a unit: junctions are exact in the text too.
struct P
{
  long x, y;
};
using Stroke = std::vector<P>;

// Chained four-point strokes in squares of their own: a junction is shared by the two strokes that meet
// there only.
std::vector<Stroke> strokes(int n)
{
  std::mt19937 rng(20261212u + static_cast<unsigned>(n));
  const int perRow = static_cast<int>(std::ceil(std::sqrt(n / 6.0)));
  std::vector<Stroke> out;
  out.reserve(n);
  for (int chain = 0; static_cast<int>(out.size()) < n; ++chain) {
    long x = (chain % perRow) * 6000L + static_cast<long>(rng() % 100), y = (chain / perRow) * 6000L + 3000;
    int length = std::min(1 + static_cast<int>(rng() % 12), n - static_cast<int>(out.size()));
    for (int s = 0; s < length; ++s) {
      Stroke pts{{x, y}};
      for (int a = 1; a < 4; ++a) {
        x += 20 + static_cast<long>(rng() % 130);
        y += static_cast<long>(rng() % 201) - 100;
        pts.push_back({x, y});
      }
      if (rng() % 2)
        std::reverse(pts.begin(), pts.end());
      out.push_back(std::move(pts));
    }
  }
  std::shuffle(out.begin(), out.end(), rng);
  return out;
}

// Hundredths as the shortest decimal text.
void number(std::string& out, long v)
{
  if (v < 0) {
    out += '-';
    v = -v;
  }
  out += std::to_string(v / 100);
  if (long f = v % 100) {
    out += '.';
    out += static_cast<char>('0' + f / 10);
    if (f % 10)
      out += static_cast<char>('0' + f % 10);
  }
}

std::string strokesDrawing(const std::vector<Stroke>& all, bool ids = true)
{
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"2000\" viewBox=\"0 0 ";
  long w = 0, h = 0;
  for (const Stroke& s : all)
    for (const P& p : s)
      w = std::max(w, p.x), h = std::max(h, p.y);
  number(svg, w + 3000);
  svg += ' ';
  number(svg, h + 3000);
  svg += "\">\n  <g id=\"layer1\">\n";
  for (size_t i = 0; i < all.size(); ++i) {
    svg += ids ? "    <path id=\"path" + std::to_string(i + 1) + "\" d=\"M" : std::string("    <path d=\"M");
    for (size_t a = 0; a < all[i].size(); ++a) {
      if (a)
        svg += " L";
      number(svg, all[i][a].x);
      svg += ' ';
      number(svg, all[i][a].y);
    }
    svg += "\" fill=\"none\" stroke=\"black\"/>\n";
  }
  return svg + "  </g>\n</svg>\n";
}

// The strokes in 10 × 10 × 10 groups (fewer for small drawings), three levels each with a transform, the
// path data relative.
std::string nestedDrawing(const std::vector<Stroke>& all)
{
  static const char* const transforms[] = {"translate(120.5,-40.25)", "rotate(12.5)", "scale(1.25)",
                                           "matrix(0.96,0.28,-0.28,0.96,15.5,-7.25)", "translate(-3.5 8)",
                                           "scale(0.8,1.1)"};
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\" height=\"297mm\" "
                    "viewBox=\"0 0 2100 2970\">\n";
  const size_t leaves = std::max<size_t>(1, std::min<size_t>(1000, all.size() / 100));
  const size_t perLeaf = (all.size() + leaves - 1) / leaves;
  size_t next = 0, group = 0;
  for (size_t top = 0; top < 10 && next < all.size(); ++top) {
    svg += "  <g id=\"layer" + std::to_string(top + 1) + "\" transform=\"" + transforms[top % 6] + "\">\n";
    for (size_t mid = 0; mid < 10 && next < all.size(); ++mid) {
      svg += "    <g id=\"g" + std::to_string(++group) + "\" transform=\"" + transforms[(top + mid + 1) % 6] + "\">\n";
      for (size_t leaf = 0; leaf < 10 && next < all.size(); ++leaf) {
        svg += "      <g id=\"g" + std::to_string(++group) + "\" transform=\"" + transforms[(mid + leaf + 2) % 6] +
               "\">\n";
        for (size_t k = 0; k < perLeaf && next < all.size(); ++k, ++next) {
          const Stroke& s = all[next];
          svg += "        <path style=\"fill:none;stroke:#000000;stroke-width:0.26458px\" d=\"m ";
          P at{0, 0};
          for (size_t a = 0; a < s.size(); ++a) {
            if (a == 1)
              svg += " l";
            if (a)
              svg += ' ';
            number(svg, s[a].x - at.x);
            svg += ',';
            number(svg, s[a].y - at.y);
            at = s[a];
          }
          svg += "\" id=\"path" + std::to_string(next + 1) + "\"/>\n";
        }
        svg += "      </g>\n";
      }
      svg += "    </g>\n";
    }
    svg += "  </g>\n";
  }
  return svg + "</svg>\n";
}

struct Outcome
{
  double seconds = 0;
  // User and system time: what a busy machine's waiting leaves out.
  double cpu = 0;
  double user = 0;
  long peakKb = 0;
  int status = -1;
  std::string out;
};

int benchCpu = -1;

// The children are started by a small process forked before the drawings are made: a child's peak
// memory (ru_maxrss) counts what it held before its exec too, which for a child of this process would
// be the drawings of a million strokes.
struct Spawner
{
  int requests = -1, replies = -1;
};
Spawner spawner;

struct Reply
{
  double seconds;
  double cpu;
  double user;
  long peakKb;
  int status;
};

bool readAll(int fd, void* data, size_t size)
{
  char* p = static_cast<char*>(data);
  while (size) {
    ssize_t n = read(fd, p, size);
    if (n <= 0)
      return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool writeAll(int fd, const void* data, size_t size)
{
  const char* p = static_cast<const char*>(data);
  while (size) {
    ssize_t n = write(fd, p, size);
    if (n <= 0)
      return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A request: the time limit, the address-space limit in MB (0 for none), the stdout file and the
// arguments, each string with its length first.
void serve(int in, int out)
{
  for (;;) {
    unsigned limit = 0, memoryMb = 0;
    uint32_t count = 0;
    if (!readAll(in, &limit, sizeof limit) || !readAll(in, &memoryMb, sizeof memoryMb) ||
        !readAll(in, &count, sizeof count))
      _exit(0);
    std::vector<std::string> strings(count);
    for (std::string& str : strings) {
      uint32_t size = 0;
      if (!readAll(in, &size, sizeof size))
        _exit(0);
      str.resize(size);
      if (size && !readAll(in, str.data(), size))
        _exit(0);
    }
    std::vector<char*> argv;
    for (size_t i = 1; i < strings.size(); ++i)
      argv.push_back(strings[i].data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      int file = ::open(strings[0].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int null = ::open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(file, 1);
      dup2(null, 2);
      alarm(limit); // kept across exec
      if (memoryMb) {
        const rlim_t bytes = rlim_t(memoryMb) << 20;
        const rlimit space{bytes, bytes};
        setrlimit(RLIMIT_AS, &space);
      }
      execvp(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    Reply r{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            seconds(usage.ru_utime) + seconds(usage.ru_stime), seconds(usage.ru_utime), usage.ru_maxrss,
            WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
    if (!writeAll(out, &r, sizeof r))
      _exit(0);
  }
}

void startSpawner()
{
  int toSpawner[2], fromSpawner[2];
  if (pipe(toSpawner) != 0 || pipe(fromSpawner) != 0) {
    std::perror("whole_run: pipe");
    std::exit(1);
  }
  if (fork() == 0) {
    close(toSpawner[1]);
    close(fromSpawner[0]);
    serve(toSpawner[0], fromSpawner[1]);
  }
  close(toSpawner[0]);
  close(fromSpawner[1]);
  spawner = {toSpawner[1], fromSpawner[0]};
}

// Runs argv as a child on the bench's core, its stdout kept, stderr dropped; a child still running after
// limit seconds is stopped (status 128 + SIGALRM), and one given memoryMb may map no more than that.
Outcome spawn(const std::vector<std::string>& args, const std::string& outFile, unsigned limit = 600,
              unsigned memoryMb = 0)
{
  std::vector<std::string> strings{outFile};
  strings.insert(strings.end(), args.begin(), args.end());
  std::string request(reinterpret_cast<const char*>(&limit), sizeof limit);
  request.append(reinterpret_cast<const char*>(&memoryMb), sizeof memoryMb);
  const uint32_t count = static_cast<uint32_t>(strings.size());
  request.append(reinterpret_cast<const char*>(&count), sizeof count);
  for (const std::string& str : strings) {
    const uint32_t size = static_cast<uint32_t>(str.size());
    request.append(reinterpret_cast<const char*>(&size), sizeof size);
    request += str;
  }
  Reply r{};
  if (!writeAll(spawner.requests, request.data(), request.size()) || !readAll(spawner.replies, &r, sizeof r)) {
    std::fprintf(stderr, "whole_run: the spawner is gone\n");
    std::exit(1);
  }
  Outcome o;
  o.seconds = r.seconds;
  o.cpu = r.cpu;
  o.user = r.user;
  o.peakKb = r.peakKb;
  o.status = r.status;
  std::ifstream in(outFile);
  std::stringstream text;
  text << in.rdbuf();
  o.out = text.str();
  return o;
}

// The best time of runs; memory of the best run (it hardly varies).
Outcome best(const std::vector<std::string>& args, const std::string& outFile, int runs, unsigned limit = 600,
             unsigned memoryMb = 0)
{
  Outcome b;
  for (int i = 0; i < runs; ++i) {
    Outcome o = spawn(args, outFile, limit, memoryMb);
    if (i == 0 || o.status != 0 || (b.status == 0 && o.seconds < b.seconds)) {
      const double cpu = i == 0 ? o.cpu : std::min(b.cpu, o.cpu);
      b = o;
      b.cpu = cpu;
    } else {
      b.cpu = std::min(b.cpu, o.cpu);
    }
    if (o.status != 0)
      break;
  }
  return b;
}

std::string loadAverage()
{
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

bool executable(const std::string& path)
{
  return access(path.c_str(), X_OK) == 0;
}

std::string onPath(const char* name)
{
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && executable(dir + "/" + name))
      return dir + "/" + name;
  return {};
}

double geosMergeSeconds(const std::vector<Stroke>& all, int runs, size_t& lines)
{
  GEOSContextHandle_t geos = GEOS_init_r();
  std::vector<GEOSGeometry*> parts;
  parts.reserve(all.size());
  for (const Stroke& s : all) {
    std::vector<double> xy;
    for (const P& p : s) {
      xy.push_back(p.x / 100.0);
      xy.push_back(p.y / 100.0);
    }
    GEOSCoordSequence* seq = GEOSCoordSeq_copyFromBuffer_r(geos, xy.data(), static_cast<unsigned>(s.size()), 0, 0);
    parts.push_back(GEOSGeom_createLineString_r(geos, seq));
  }
  GEOSGeometry* collection =
      GEOSGeom_createCollection_r(geos, GEOS_MULTILINESTRING, parts.data(), static_cast<unsigned>(parts.size()));
  double bestSeconds = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    GEOSGeometry* merged = GEOSLineMerge_r(geos, collection);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    lines = static_cast<size_t>(GEOSGetNumGeometries_r(geos, merged));
    GEOSGeom_destroy_r(geos, merged);
    if (i == 0 || s < bestSeconds)
      bestSeconds = s;
  }
  GEOSGeom_destroy_r(geos, collection);
  GEOS_finish_r(geos);
  return bestSeconds;
}

// The last line of a run's summary ("... N paths in, M out, J joins made ...").
std::string summary(const std::string& out)
{
  std::string line;
  std::stringstream in(out);
  for (std::string l; std::getline(in, l);)
    if (!l.empty())
      line = l;
  size_t at = line.find(": ", line.find(".svg"));
  return at == std::string::npos ? line : line.substr(at + 2);
}

using benchCommandLine::Host;

// The automatic update check at exit: the first command of a run starts it, and here, where the maker's
// site does not answer, it is due on every run. A small drawing is joined with the check due and with it
// off (the same preference file but "autoVCheck" false); the exit may not wait on the check beyond the
// moment its request has failed or been stopped, so the run with it due takes at most 1.3 times as long.
// Answers 1 when this build's run takes longer.
int updateCheckAtExit(const std::vector<Host>& hosts, const std::string& work, const std::string& outFile,
                      const std::string& saved, int runs)
{
  constexpr double kAtMost = 1.3;
  const std::string env = onPath("env");
  const std::string due = work + "/appdata", off = work + "/appdata-off";
  const std::string prefs = "/Tessfold/Junctate 16/Preferences";
  std::ifstream in(due + prefs, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string offText = text.str();
  const std::string on = "\"autoVCheck\":true";
  const size_t at = offText.find(on);
  if (env.empty() || at == std::string::npos) {
    std::printf("\nupdate check at exit: not measured (%s)\n", env.empty() ? "no env program" : "no autoVCheck key");
    return 0;
  }
  offText.replace(at, on.size(), "\"autoVCheck\":false");
  std::system(("mkdir -p '" + off + "/Tessfold/Junctate 16'").c_str());
  std::ofstream(off + prefs, std::ios::binary) << offText;
  const std::string small = work + "/small.svg";
  std::ofstream(small, std::ios::binary) << strokesDrawing(strokes(12));

  std::printf("\nupdate check at exit: 12 strokes opened, joined and saved, best of %d\n", runs);
  std::printf("  %-16s %10s %10s %7s\n", "", "due s", "off s", "ratio");
  int failures = 0;
  for (size_t h = 0; h < hosts.size(); ++h) {
    auto run = [&](const std::string& appData) {
      return best({env, "LOCALAPPDATA=" + appData, hosts[h].hostsim, hosts[h].module, "--quiet", "--open", small,
                   "--select", "all", "--menu", "Objects Paths Popup>Junctate", "--save", saved},
                  outFile, runs);
    };
    const Outcome withCheck = run(due), without = run(off);
    if (withCheck.status != 0 || without.status != 0) {
      std::printf("  %-16s failed\n", hosts[h].label.c_str());
      failures += h == 0;
      continue;
    }
    const double ratio = withCheck.seconds / without.seconds;
    std::printf("  %-16s %10.3f %10.3f %7.2f%s\n", hosts[h].label.c_str(), withCheck.seconds, without.seconds, ratio,
                ratio > kAtMost ? "   more than 1.3: the exit waits on the check" : "");
    failures += h == 0 && ratio > kAtMost;
  }
  std::remove(small.c_str());
  return failures;
}

// Short strokes "p0", "p1", ... of classes "a0", "a1", ..., in pairs that meet end to end (a join halves
// them), under a sheet of the rules given.
std::string sheetDrawing(int n, const std::string& sheet)
{
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 2000 2000\">\n";
  if (!sheet.empty())
    svg += "<style>\n" + sheet + "</style>\n";
  svg += "  <g id=\"layer1\">\n";
  for (int k = 0; k < n; ++k) {
    const int pair = k / 2, x = (pair % 200) * 10, y = (pair / 200) * 10;
    const std::string id = std::to_string(k);
    svg += "    <path id=\"p" + id + "\" class=\"a" + id + "\" d=\"" +
           (k % 2 ? "M" + std::to_string(x + 4) + " " + std::to_string(y) + " L" + std::to_string(x + 8) +
                        " " + std::to_string(y + 1)
                  : "M" + std::to_string(x) + " " + std::to_string(y) + " L" + std::to_string(x + 4) + " " +
                        std::to_string(y)) +
           "\" fill=\"none\" stroke=\"black\"/>\n";
  }
  return svg + "  </g>\n</svg>\n";
}

// Drawings with style sheets, opened (and joined) and saved under a limit of 4 GB: rules that each match
// every path, many prefix rules, and a small sheet over many paths beside the same paths without it.
int sheetCases(const std::vector<Host>& hosts, const std::string& work, const std::string& outFile,
               const std::string& saved, int runs)
{
  constexpr unsigned kMemoryMb = 4096;
  // n rules of the selectors selector(0 .. n - 1), each with a colour of its own.
  auto rulesOf = [](int n, const std::function<std::string(int)>& selector) {
    std::string sheet;
    for (int k = 0; k < n; ++k) {
      char colour[8];
      std::snprintf(colour, sizeof colour, "%06x", (static_cast<unsigned>(k) * 2654435761u) & 0xffffffu);
      sheet += selector(k) + "{stroke:#" + colour + "}\n";
    }
    return sheet;
  };
  // n rules "before N after" (or just "before").
  auto rules = [&](int n, const std::string& before, const char* after) {
    return rulesOf(n, [&](int k) { return before + (after ? std::to_string(k) + after : ""); });
  };
  // 20,000 rules ".aN" each with the place place(N) of its path: ".aN" + pseudo + place(N) + ")".
  auto classAnd = [&](const char* pseudo, int (*place)(int)) {
    return rulesOf(20000,
                   [&](int k) { return ".a" + std::to_string(k) + pseudo + std::to_string(place(k)) + ")"; });
  };
  // Rules of place, against as many class rules: each of one place at most held to twice their time,
  // each of many places set beside them.
  enum Against
  {
    none,
    heldToTwice,
    beside,
  };
  struct Case
  {
    std::string name;
    int paths;
    std::string sheet;
    bool join;
    Against against = none;
  };
  const std::string five = "path{stroke:#333333}\n.a1{fill:none}\n#p5{stroke:red}\ng path{stroke-width:2}\n"
                           "path:nth-child(2n){stroke-opacity:0.5}\n";
  const std::vector<Case> cases{
      {":not(.aN) 3000 x 3000", 3000, rules(3000, ":not(.a", ")"), true},
      {":not(.aN) 5000 x 5000", 5000, rules(5000, ":not(.a", ")"), false},
      {":not(.aN) 8000 x 8000", 8000, rules(8000, ":not(.a", ")"), true},
      {":not(.aN) 10000 x 10000", 10000, rules(10000, ":not(.a", ")"), false},
      {"* 20000 x 20000", 20000, rules(20000, "*", nullptr), false},
      {"path:not(#pN) 5000 x 5000", 5000, rules(5000, "path:not(#p", ")"), true},
      {"[id^=pN] 20000 x 20000", 20000, rules(20000, "path[id^=\"p", "\"]"), true},
      // Rules of place: those of one place each within twice the time of as many class rules.
      {".aN 20000 x 20000", 20000, rules(20000, ".a", ""), true},
      {":nth-child(N) 20000 x 20000", 20000, rules(20000, "path:nth-child(", ")"), true, heldToTwice},
      {":nth-of-type(N) 20000 x 20000", 20000, rules(20000, "path:nth-of-type(", ")"), true, heldToTwice},
      {":nth-last-child(N) 20000 x 20000", 20000, rules(20000, "path:nth-last-child(", ")"), true,
       heldToTwice},
      {":nth-last-of-type(N) 20000 x 20000", 20000, rules(20000, "path:nth-last-of-type(", ")"), true,
       heldToTwice},
      {":first-child 20000 x 20000", 20000, rules(20000, "path:first-child", nullptr), true, heldToTwice},
      {":last-child 20000 x 20000", 20000, rules(20000, "path:last-child", nullptr), true, heldToTwice},
      {":only-child 20000 x 20000", 20000, rules(20000, "path:only-child", nullptr), true, heldToTwice},
      {":only-of-type 20000 x 20000", 20000, rules(20000, "path:only-of-type", nullptr), true, heldToTwice},
      {":nth-child(-n+1) 20000 x 20000", 20000, rules(20000, "path:nth-child(-n+1)", nullptr), true,
       heldToTwice},
      {".aN:nth-child(N+1) 20000 x 20000", 20000, classAnd(":nth-child(", [](int k) { return k + 1; }), true,
       heldToTwice},
      {".aN:only-child 20000 x 20000", 20000, rules(20000, ".a", ":only-child"), true, heldToTwice},
      {".aN:nth-last-of-type(M) 20000 x 20000", 20000,
       classAnd(":nth-last-of-type(", [](int k) { return 20000 - k; }), true, heldToTwice},
      // Rules of many places: each element of the type tries every one.
      {":nth-child(odd) 10000 x 10000", 10000, rules(10000, "path:nth-child(odd)", nullptr), true, beside},
      {":nth-child(odd) 20000 x 20000", 20000, rules(20000, "path:nth-child(odd)", nullptr), true, beside},
      {":nth-child(2n+N) 10000 x 10000", 10000, rules(10000, "path:nth-child(2n+", ")"), true, beside},
      {":nth-child(2n+N) 20000 x 20000", 20000, rules(20000, "path:nth-child(2n+", ")"), true, beside},
      {"5 rules, 200000 paths", 200000, five, false},
      {"no sheet, 200000 paths", 200000, "", false},
  };
  std::printf("\nstyle sheets: opened (and joined) and saved, best of %d, at most %u MB of address space\n",
              runs, kMemoryMb);
  std::printf("  %-40s", "");
  for (const Host& h : hosts)
    std::printf(" %10s %7s %9s", (h.label + " s").c_str(), "cpu s", "peak MB");
  std::printf("   result\n");
  int failures = 0;
  std::map<std::string, double> seconds; // of the first host, by case
  const std::string file = work + "/sheet.svg";
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary) << sheetDrawing(c.paths, c.sheet);
    std::printf("  %-40s", c.name.c_str());
    std::string result;
    for (size_t h = 0; h < hosts.size(); ++h) {
      std::vector<std::string> args{
          hosts[h].hostsim, hosts[h].module, "--quiet", "--open", file, "--select", "all"};
      if (c.join)
        args.insert(args.end(), {"--menu", "Objects Paths Popup>Junctate"});
      args.insert(args.end(), {"--save", saved});
      const Outcome o = best(args, outFile, runs, 600, kMemoryMb);
      if (o.status != 0) {
        std::printf(" %10s %7.3f %9.1f", "failed", o.cpu, o.peakKb / 1024.0);
        failures += h == 0;
        continue;
      }
      std::printf(" %10.3f %7.3f %9.1f", o.seconds, o.cpu, o.peakKb / 1024.0);
      if (h == 0) {
        result = summary(o.out);
        seconds[c.name] = o.seconds;
      }
    }
    // A rule of one place is filed by its place as a class rule by its class.
    if (c.against != none && seconds.count(c.name) && seconds.count(".aN 20000 x 20000")) {
      const double ratio = seconds[c.name] / seconds[".aN 20000 x 20000"];
      const bool over = c.against == heldToTwice && ratio > 2;
      result += " (" + std::to_string(ratio).substr(0, 4) + " x the class rules" +
                (over ? ": more than twice)" : ")");
      failures += over;
    }
    std::printf("   %s\n", result.c_str());
  }
  std::remove(file.c_str());
  return failures;
}

// A median of values, with the least and the most.
struct Spread
{
  double median = 0, least = 0, most = 0;
};

Spread spread(std::vector<double> values)
{
  Spread s;
  if (values.empty())
    return s;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  s.least = values.front();
  s.most = values.back();
  return s;
}

std::string spreadText(const Spread& s)
{
  char text[48];
  std::snprintf(text, sizeof text, "%5.3f [%5.3f %5.3f]", s.median, s.least, s.most);
  return text;
}

// 100,000 strokes (or each size given) in four forms, opened, joined and saved: with ids and the same
// without, and the drawing of chained strokes written small and the same padded with a comment of 5 MB.
// A round runs every form with every host, the hosts in turn (the first of them turned about each round),
// so that each ratio is taken between two runs of one round, one after the other: a machine whose speed
// drifts moves both. Each ratio is the median of the rounds' ratios, with the least and the most. Then
// the saves: each form saved by this build as the baseline saves it. Answers the failures: a run that
// failed, a save unlike the baseline's, or a drawing written small slower than padded by more than 5 %.
int formCases(const std::vector<Host>& hosts, const std::string& work, const std::string& outFile, int n,
              int rounds)
{
  const std::vector<Stroke> all = strokes(n);
  const std::string small = chainedStrokes::small(n);
  std::string padding = "<!--";
  while (padding.size() < (5u << 20))
    padding += " a comment that pads the drawing to the size of a larger one, and draws nothing at all\n";
  padding += "-->\n";
  struct Form
  {
    const char* name;
    std::string file;
    double mb;
  };
  std::vector<Form> forms{{"with ids", work + "/ids.svg", 0},
                          {"without ids", work + "/no-ids.svg", 0},
                          {"written small", work + "/small.svg", 0},
                          {"padded", work + "/padded.svg", 0}};
  const std::string texts[] = {strokesDrawing(all, true), strokesDrawing(all, false), small, padding + small};
  for (size_t f = 0; f < forms.size(); ++f) {
    std::ofstream(forms[f].file, std::ios::binary) << texts[f];
    forms[f].mb = texts[f].size() / 1e6;
  }
  const std::string xmllint = onPath("xmllint");
  auto args = [&](const Host& h, const Form& f, const std::string& saved) {
    return std::vector<std::string>{h.hostsim, h.module, "--quiet",
                                    "--open",  f.file,   "--select",
                                    "all",     "--menu", "Objects Paths Popup>Junctate",
                                    "--save",  saved};
  };
  auto savedBy = [&](size_t h) { return work + "/saved-" + std::to_string(h) + ".svg"; };
  auto text = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  };

  std::printf("\n%d strokes in four forms: opened, joined and saved, %d rounds; the median of the rounds "
              "[the least, the most]\n",
              n, rounds);
  int failures = 0;
  // Not counted: the files come into the page cache, and each form's saves are compared.
  std::vector<std::string> results(forms.size()), sameSaves(forms.size());
  for (size_t f = 0; f < forms.size(); ++f) {
    for (size_t h = 0; h < hosts.size(); ++h) {
      const Outcome o = spawn(args(hosts[h], forms[f], savedBy(h)), outFile);
      if (o.status != 0) {
        std::printf("  %s: %s failed: %s\n", forms[f].name, hosts[h].label.c_str(), summary(o.out).c_str());
        return failures + 1;
      }
      if (h == 0)
        results[f] = summary(o.out).substr(0, summary(o.out).find(" ("));
    }
    if (hosts.size() > 1) {
      const bool same = text(savedBy(0)) == text(savedBy(1));
      sameSaves[f] = same ? "saved as the baseline saves it" : "SAVED UNLIKE THE BASELINE";
      failures += !same;
    }
  }
  // runs[f][h][r]; the yardstick's runs of the first form beside this build's.
  std::vector<std::vector<std::vector<Outcome>>> runs(
      forms.size(), std::vector<std::vector<Outcome>>(hosts.size(), std::vector<Outcome>(rounds)));
  std::vector<Outcome> yardstick(rounds);
  for (int r = 0; r < rounds; ++r)
    for (size_t f = 0; f < forms.size(); ++f) {
      for (size_t k = 0; k < hosts.size(); ++k) {
        const size_t h = r % 2 ? hosts.size() - 1 - k : k;
        Outcome& o = runs[f][h][r] = spawn(args(hosts[h], forms[f], savedBy(h)), outFile);
        if (o.status != 0) {
          std::printf("  %s: %s failed in round %d\n", forms[f].name, hosts[h].label.c_str(), r + 1);
          return failures + 1;
        }
      }
      if (f == 0 && !xmllint.empty())
        yardstick[r] = spawn({xmllint, "--noout", forms[f].file}, outFile);
    }

  std::printf("  %-16s %6s", "", "MB");
  for (const Host& h : hosts)
    std::printf("   %10s %7s %7s %7s", (h.label + " user s").c_str(), "cpu s", "wall s", "peak MB");
  std::printf("   result\n");
  for (size_t f = 0; f < forms.size(); ++f) {
    std::printf("  %-16s %6.1f", forms[f].name, forms[f].mb);
    for (size_t h = 0; h < hosts.size(); ++h) {
      std::vector<double> user, cpu, wall, peak;
      for (const Outcome& o : runs[f][h]) {
        user.push_back(o.user);
        cpu.push_back(o.cpu);
        wall.push_back(o.seconds);
        peak.push_back(o.peakKb / 1024.0);
      }
      std::printf("   %10.3f %7.3f %7.3f %7.1f", spread(user).median, spread(cpu).median, spread(wall).median,
                  spread(peak).median);
    }
    std::printf("   %s%s%s\n", results[f].c_str(), sameSaves[f].empty() ? "" : "; ", sameSaves[f].c_str());
  }

  // The ratio of two sets of runs, round by round, in user time, processor time and wall time.
  auto ratios = [&](const char* name, const std::vector<Outcome>& a, const std::vector<Outcome>& b) {
    std::vector<double> user, cpu, wall;
    for (int r = 0; r < rounds; ++r) {
      user.push_back(a[r].user / b[r].user);
      cpu.push_back(a[r].cpu / b[r].cpu);
      wall.push_back(a[r].seconds / b[r].seconds);
    }
    std::printf("  %-44s %s  %s  %s\n", name, spreadText(spread(user)).c_str(),
                spreadText(spread(cpu)).c_str(), spreadText(spread(wall)).c_str());
    return spread(cpu);
  };
  std::printf("  %-44s %-21s  %-21s  %s\n", "ratios of runs paired in a round", "user time", "processor time",
              "wall time");
  if (hosts.size() > 1)
    for (size_t f = 0; f < forms.size(); ++f)
      ratios((hosts[0].label + " / " + hosts[1].label + ", " + forms[f].name).c_str(), runs[f][0],
             runs[f][1]);
  for (size_t h = 0; h < hosts.size(); ++h) {
    ratios(("with ids / without ids, " + hosts[h].label).c_str(), runs[0][h], runs[1][h]);
    const Spread smaller =
        ratios(("written small / padded, " + hosts[h].label).c_str(), runs[2][h], runs[3][h]);
    if (h == 0 && smaller.median > 1.05) {
      std::printf("  %-44s more than 1.05: the drawing is slower for being written smaller\n", "");
      ++failures;
    }
  }
  if (!xmllint.empty() && yardstick[0].status == 0)
    for (size_t h = 0; h < hosts.size(); ++h)
      ratios((hosts[h].label + " with ids / xmllint --noout of it").c_str(), runs[0][h], yardstick);
  for (size_t h = 0; h < hosts.size(); ++h)
    std::remove(savedBy(h).c_str());
  for (const Form& f : forms)
    std::remove(f.file.c_str());
  return failures;
}

} // namespace wholeRunBench

int main(int argc, char** argv)
{
  using namespace wholeRunBench;
  // --sheets runs the style-sheet cases alone, --forms the forms of one drawing; the rest of the line is
  // the shared one.
  bool sheets = false, forms = false;
  std::vector<char*> shared;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::string(argv[i]) == "--sheets")
      sheets = true;
    else if (i > 0 && std::string(argv[i]) == "--forms")
      forms = true;
    else
      shared.push_back(argv[i]);
  }
  benchCommandLine::Options options;
  options.runs = 0;
  if (!benchCommandLine::parse(static_cast<int>(shared.size()), shared.data(), "whole_run", true, options)) {
    std::fprintf(stderr, "  (or --sheets: the style-sheet cases alone; --forms: the forms of one drawing)\n");
    return 2;
  }
  if (options.sizes.empty())
    options.sizes = forms ? std::vector<int>{100000} : std::vector<int>{10000, 100000, 1000000};
  std::vector<int> sizes = options.sizes;
  // A ratio of paired runs needs more of them than the best of a few.
  const int runs = options.runs ? options.runs : forms ? 15 : 3;
  benchCpu = options.cpu;
  const std::vector<Host> hosts = benchCommandLine::hosts(options, QOR_BIN_DIR);
  for (const Host& h : hosts)
    if (!executable(h.hostsim)) {
      std::fprintf(stderr, "whole_run: no hostsim at %s (build the hostsim and Junctate targets)\n",
                   h.hostsim.c_str());
      return 1;
    }

  // One core for the bench and every child: the last one this process may use, unless named.
  cpu_set_t allowed;
  sched_getaffinity(0, sizeof allowed, &allowed);
  if (benchCpu < 0)
    for (int c = CPU_SETSIZE - 1; c >= 0 && benchCpu < 0; --c)
      if (CPU_ISSET(c, &allowed))
        benchCpu = c;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(benchCpu, &one);
  if (sched_setaffinity(0, sizeof one, &one) != 0)
    std::perror("whole_run: sched_setaffinity");

  // The children's own folders: preferences and the font cache written by a first run, not timed.
  char dirTemplate[] = "/tmp/qor-whole-run-XXXXXX";
  const std::string work = mkdtemp(dirTemplate);
  setenv("LOCALAPPDATA", (work + "/appdata").c_str(), 1);
  setenv("XDG_CACHE_HOME", (work + "/cache").c_str(), 1);
  startSpawner();
  const std::string outFile = work + "/stdout", saved = work + "/saved.svg";
  for (const Host& h : hosts)
    spawn({h.hostsim, h.module, "--quiet", "--answer", "default"}, outFile);

  const std::string rsvg = onPath("rsvg-convert"), python = onPath("python3");
  const std::string load = loadAverage();
  std::printf("whole_run: hostsim as a process on core %d, %s %d; load average before: %s (%ld cores)\n",
              benchCpu, forms ? "rounds" : "best of", runs, load.c_str(), sysconf(_SC_NPROCESSORS_ONLN));
  int failures = 0;
  if (forms) {
    for (int n : sizes)
      failures += formCases(hosts, work, outFile, n, runs);
    sizes.clear();
  } else if (sheets) {
    sizes.clear();
    failures += sheetCases(hosts, work, outFile, saved, runs);
  } else {
    failures += updateCheckAtExit(hosts, work, outFile, saved, std::max(runs, 15));
  }
  for (int n : sizes) {
    const std::vector<Stroke> all = strokes(n);
    size_t lines = 0;
    const double geos = geosMergeSeconds(all, runs, lines);
    for (int kind = 0; kind < 2; ++kind) {
      const std::string name = std::string(kind ? "nested-" : "strokes-") + std::to_string(n);
      const std::string file = work + "/" + name + ".svg";
      {
        std::ofstream out(file, std::ios::binary);
        out << (kind ? nestedDrawing(all) : strokesDrawing(all));
      }
      struct stat info
      {
      };
      stat(file.c_str(), &info);
      std::printf("\n%s: %d strokes, %.1f MB\n", name.c_str(), n, info.st_size / 1e6);
      std::printf("  %-16s", "");
      for (const Host& h : hosts)
        std::printf(" %10s %7s %9s", (h.label + " s").c_str(), "cpu s", "peak MB");
      std::printf("   result\n");
      struct Step
      {
        const char* name;
        std::vector<std::string> actions;
      };
      const std::vector<Step> steps{
          {"start", {}},
          {"open", {"--open", file}},
          {"open+save", {"--open", file, "--select", "all", "--save", saved}},
          {"open+join+save", {"--open", file, "--select", "all", "--menu", "Objects Paths Popup>Junctate", "--save", saved}},
      };
      double joinSeconds = 0;
      for (const Step& step : steps) {
        std::printf("  %-16s", step.name);
        std::string result;
        for (size_t h = 0; h < hosts.size(); ++h) {
          std::vector<std::string> args{hosts[h].hostsim, hosts[h].module, "--quiet"};
          args.insert(args.end(), step.actions.begin(), step.actions.end());
          Outcome o = best(args, outFile, runs);
          if (o.status != 0) {
            std::printf(" %10s %7s %9s", "failed", "", "");
            result = summary(o.out);
            failures += h == 0;
            continue;
          }
          std::printf(" %10.3f %7.3f %9.1f", o.seconds, o.cpu, o.peakKb / 1024.0);
          if (h > 0 && !step.actions.empty() && summary(o.out) != result)
            result += " | " + hosts[h].label + ": " + summary(o.out);
          if (h == 0) {
            result = step.actions.empty() ? "" : summary(o.out);
            if (step.actions.size() > 6)
              joinSeconds = o.seconds;
          }
        }
        std::printf("   %s\n", result.c_str());
      }
      // The yardsticks get a minute: rsvg-convert takes many minutes over a million paths.
      constexpr unsigned kYardstickLimit = 60;
      if (!rsvg.empty()) {
        Outcome o = best({rsvg, file}, work + "/drawn.png", runs, kYardstickLimit);
        if (o.status == 0)
          std::printf("  %-16s %10.3f %7.3f %9.1f   rsvg-convert parses and draws it; open+join+save takes %.2f of it\n",
                      "rsvg-convert", o.seconds, o.cpu, o.peakKb / 1024.0, joinSeconds / o.seconds);
        else if (o.status == 128 + SIGALRM)
          std::printf("  %-16s %10s %7s %9.1f   rsvg-convert had not drawn it after %u s\n", "rsvg-convert", "-", "",
                      o.peakKb / 1024.0, kYardstickLimit);
        else
          std::printf("  %-16s %10s %7s %9s   rsvg-convert refuses it\n", "rsvg-convert", "-", "", "");
      }
      if (!python.empty()) {
        Outcome o = best({python, "-c", "import sys, xml.etree.ElementTree as E; E.parse(sys.argv[1])", file},
                         outFile, runs, kYardstickLimit);
        if (o.status == 0)
          std::printf("  %-16s %10.3f %7.3f %9.1f   Python's ElementTree parses it (interpreter's start included)\n",
                      "ElementTree", o.seconds, o.cpu, o.peakKb / 1024.0);
      }
      if (kind == 0)
        std::printf("  %-16s %10.3f %7s %9s   GEOS merges the same strokes in this process: %zu lines\n", "GEOS merge",
                    geos, "", "", lines);
      std::remove(file.c_str());
    }
  }
  std::printf("\nload average after: %s\n", loadAverage().c_str());
  std::remove(outFile.c_str());
  std::remove(saved.c_str());
  std::system(("rm -rf '" + work + "'").c_str());
  return failures ? 1 : 0;
}
