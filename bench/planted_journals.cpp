// A save into a folder that holds files named as the journals of stopped in-place copies: the whole
// program as a user runs it (the hostsim of this build, started as a process of its own) saving a drawing of
// 12 paths into a folder of N drawings, first with nothing else there (the baseline), then with N files
// `.dK.~copy-K.tmp` beside them that another user planted (nobody's, when this runs as root), then with N
// such files of the user's own that hold no journal's record (the most a name can cost: each is opened and
// its end read). For N = 5,000 and 50,000, the best wall and processor time of the runs, and what each
// adds to the baseline measured in the same run. A save reads the folder once; each planted name costs a
// look at its owner and mode, never a search among the other names.
//
//   bench_planted_journals [--runs 5] [--sizes 5000,50000]
//
// The hostsim and Junctate.so of this build are used; QOR_HOSTSIM_DIR names another folder holding both.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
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

namespace plantedJournalsBench {

namespace fs = std::filesystem;

struct Timing
{
  double wall = 0, cpu = 0;
  int status = -1;
};

// One run of the program, its output dropped: wall time and the child's user and system time.
Timing runOnce(const std::vector<std::string>& args)
{
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  Timing t;
  t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  t.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  t.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return t;
}

Timing best(const std::vector<std::string>& args, int runs)
{
  Timing b;
  for (int i = 0; i < runs; ++i) {
    const Timing t = runOnce(args);
    if (t.status != 0)
      return t;
    b.wall = i == 0 ? t.wall : std::min(b.wall, t.wall);
    b.cpu = i == 0 ? t.cpu : std::min(b.cpu, t.cpu);
    b.status = 0;
  }
  return b;
}

void writeFile(const std::string& path, const std::string& text, mode_t mode)
{
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != ssize_t(text.size())) {
    std::perror(path.c_str());
    std::exit(1);
  }
  ::close(fd);
}

std::string drawingOf(int paths)
{
  std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">\n";
  for (int i = 0; i < paths; ++i)
    text += "<path id=\"p" + std::to_string(i) + "\" d=\"M" + std::to_string(i * 7) + " 10 L" +
            std::to_string(i * 7 + 6) + " 10\" fill=\"none\" stroke=\"black\"/>\n";
  return text + "</svg>\n";
}

} // namespace plantedJournalsBench

int main(int argc, char** argv)
{
  using namespace plantedJournalsBench;
  setvbuf(stdout, nullptr, _IOLBF, 0);
  int runs = 5;
  std::vector<int> sizes{5000, 50000};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--sizes" && i + 1 < argc) {
      sizes.clear();
      std::stringstream list(argv[++i]);
      for (std::string n; std::getline(list, n, ',');)
        sizes.push_back(std::atoi(n.c_str()));
    } else {
      std::fprintf(stderr, "usage: bench_planted_journals [--runs N] [--sizes N,N...]\n");
      return 2;
    }
  }
  const char* dirEnv = std::getenv("QOR_HOSTSIM_DIR");
  const std::string bin = dirEnv ? dirEnv : QOR_BIN_DIR;
  if (::access((bin + "/hostsim").c_str(), X_OK) != 0) {
    std::fprintf(stderr, "planted_journals: no hostsim in %s (build the hostsim and Junctate targets)\n",
                 bin.c_str());
    return 1;
  }
  char dirTemplate[] = "/tmp/qor-planted-journals-XXXXXX";
  const std::string work = mkdtemp(dirTemplate);
  ::chmod(work.c_str(), 0755);
  setenv("LOCALAPPDATA", (work + "/appdata").c_str(), 1);
  const std::string drawing = work + "/drawing.svg";
  writeFile(drawing, drawingOf(12), 0644);
  const bool root = ::geteuid() == 0;
  std::printf("a save of 12 paths into a folder of N drawings, best of %d runs (wall, and user + system)%s\n",
              runs, root ? "; planted files are nobody's" : "; planted files are this user's, mode 0644");
  for (const int n : sizes) {
    const std::string folder = work + "/folder-" + std::to_string(n);
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 01777);
    for (int k = 0; k < n; ++k)
      writeFile(folder + "/d" + std::to_string(k), "<svg/>\n", 0644);
    const std::vector<std::string> save{bin + "/hostsim", bin + "/Junctate.so", "--quiet", "--open", drawing,
                                        "--save",         folder + "/saved.svg"};
    runOnce(save); // the font cache and preferences, made once
    const Timing alone = best(save, runs);
    // Another user's files under journals' names.
    for (int k = 0; k < n; ++k) {
      const std::string name = folder + "/.d" + std::to_string(k) + ".~copy-" + std::to_string(k) + ".tmp";
      writeFile(name, "<svg/>\n", 0600);
      if (root && ::chown(name.c_str(), 65534, 65534) != 0)
        std::perror(name.c_str());
    }
    const Timing planted = best(save, runs);
    // The user's own, as its saves make them but for the record: each is opened and its end read.
    for (int k = 0; k < n; ++k) {
      const std::string name = folder + "/.d" + std::to_string(k) + ".~copy-" + std::to_string(k) + ".tmp";
      fs::remove(name);
      writeFile(name, "<svg/>\n", 0600);
    }
    const Timing own = best(save, runs);
    if (alone.status || planted.status || own.status) {
      std::fprintf(stderr, "planted_journals: a save failed (%d, %d, %d)\n", alone.status, planted.status,
                   own.status);
      return 1;
    }
    std::printf("N = %6d  baseline                 %7.3f s wall  %7.3f s cpu\n", n, alone.wall, alone.cpu);
    std::printf("           + N planted by another   %7.3f s wall  %7.3f s cpu   adds %+.3f s (x%.2f)\n",
                planted.wall, planted.cpu, planted.wall - alone.wall, planted.wall / alone.wall);
    std::printf("           + N of the user's own    %7.3f s wall  %7.3f s cpu   adds %+.3f s (x%.2f)\n",
                own.wall, own.cpu, own.wall - alone.wall, own.wall / alone.wall);
  }
  fs::remove_all(work);
  return 0;
}
