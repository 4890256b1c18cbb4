// The build's programs where another user may run them. A test that runs part of itself as another user
// cannot start the build's own files where the build lies below a folder that user may not enter (a clone
// under /root, run as root). Once a process, at the first asking, a folder of the temporary folder is made
// for them: a new name no one can guess or make first, root's, that anyone may enter and no one else may
// write. The programs and modules asked for are copied into it, each a file made new there, with the
// build's shared libraries they load and a module's resources; each copy looks for those libraries beside
// itself (its run path "$ORIGIN"), never back in the build. The process that made the folder removes it as
// it ends.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace otherUserBuild {

namespace fs = std::filesystem;

// What an ELF file's dynamic section says: the libraries it needs, its run paths (DT_RUNPATH, DT_RPATH)
// with where their texts lie in the file, and whether another name of the string table starts inside one
// of those texts (a linker may share a string's tail), which rewriting the text would change.
struct Dynamic
{
  std::vector<std::string> needed;
  std::vector<std::pair<uint64_t, std::string>> runPaths; // file offset, text
  bool sharedTail = false;
};

// bytes: a 64-bit ELF file of this machine's byte order. False where it is none, or is cut short.
inline bool readDynamic(const std::string& bytes, Dynamic& out)
{
  const auto fits = [&](uint64_t at, uint64_t size) {
    return at <= bytes.size() && size <= bytes.size() - at;
  };
  Elf64_Ehdr header;
  if (!fits(0, sizeof header))
    return false;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_phentsize != sizeof(Elf64_Phdr) ||
      !fits(header.e_phoff, uint64_t(header.e_phnum) * sizeof(Elf64_Phdr)))
    return false;
  std::vector<Elf64_Phdr> segments(header.e_phnum);
  std::memcpy(segments.data(), bytes.data() + header.e_phoff, segments.size() * sizeof(Elf64_Phdr));
  const Elf64_Phdr* dynamic = nullptr;
  for (const Elf64_Phdr& segment : segments)
    if (segment.p_type == PT_DYNAMIC)
      dynamic = &segment;
  if (!dynamic)
    return true; // linked statically: it loads nothing
  if (!fits(dynamic->p_offset, dynamic->p_filesz))
    return false;
  uint64_t tableAddress = 0, tableSize = 0;
  bool hasTable = false;
  std::vector<uint64_t> needed, runPaths, otherNames;
  for (uint64_t at = dynamic->p_offset; at + sizeof(Elf64_Dyn) <= dynamic->p_offset + dynamic->p_filesz;
       at += sizeof(Elf64_Dyn)) {
    Elf64_Dyn entry;
    std::memcpy(&entry, bytes.data() + at, sizeof entry);
    if (entry.d_tag == DT_NULL)
      break;
    if (entry.d_tag == DT_STRTAB) {
      tableAddress = entry.d_un.d_ptr;
      hasTable = true;
    } else if (entry.d_tag == DT_STRSZ)
      tableSize = entry.d_un.d_val;
    else if (entry.d_tag == DT_NEEDED)
      needed.push_back(entry.d_un.d_val);
    else if (entry.d_tag == DT_RUNPATH || entry.d_tag == DT_RPATH)
      runPaths.push_back(entry.d_un.d_val);
    else if (entry.d_tag == DT_SONAME || entry.d_tag == DT_AUXILIARY || entry.d_tag == DT_FILTER)
      otherNames.push_back(entry.d_un.d_val);
  }
  if (!hasTable)
    return needed.empty() && runPaths.empty();
  // The string table's place in the file: the loaded segment that holds its address.
  uint64_t table = 0;
  bool placed = false;
  for (const Elf64_Phdr& segment : segments)
    if (segment.p_type == PT_LOAD && tableAddress >= segment.p_vaddr &&
        tableAddress - segment.p_vaddr < segment.p_filesz) {
      table = tableAddress - segment.p_vaddr + segment.p_offset;
      placed = true;
    }
  if (!placed || !fits(table, tableSize))
    return false;
  const auto text = [&](uint64_t at, std::string& into) {
    if (at >= tableSize)
      return false;
    const char* begin = bytes.data() + table + at;
    const size_t n = strnlen(begin, tableSize - at);
    if (n == tableSize - at)
      return false;
    into.assign(begin, n);
    return true;
  };
  std::string name;
  for (const uint64_t at : needed) {
    if (!text(at, name))
      return false;
    out.needed.push_back(name);
  }
  for (const uint64_t at : runPaths) {
    if (!text(at, name))
      return false;
    out.runPaths.emplace_back(table + at, name);
  }
  // The names of the dynamic symbols, found through the section headers, and the section's own others.
  if (header.e_shentsize == sizeof(Elf64_Shdr) &&
      fits(header.e_shoff, uint64_t(header.e_shnum) * sizeof(Elf64_Shdr)))
    for (uint16_t i = 0; i < header.e_shnum; ++i) {
      Elf64_Shdr section;
      std::memcpy(&section, bytes.data() + header.e_shoff + i * sizeof section, sizeof section);
      if (section.sh_type != SHT_DYNSYM || section.sh_entsize != sizeof(Elf64_Sym) ||
          !fits(section.sh_offset, section.sh_size))
        continue;
      for (uint64_t at = section.sh_offset; at + sizeof(Elf64_Sym) <= section.sh_offset + section.sh_size;
           at += sizeof(Elf64_Sym)) {
        Elf64_Sym symbol;
        std::memcpy(&symbol, bytes.data() + at, sizeof symbol);
        otherNames.push_back(symbol.st_name);
      }
    }
  otherNames.insert(otherNames.end(), needed.begin(), needed.end());
  for (const auto& [at, path] : out.runPaths)
    for (const uint64_t other : otherNames)
      if (table + other > at && table + other <= at + path.size())
        out.sharedTail = true;
  return true;
}

class Copies
{
public:
  // This process's copies.
  static Copies& ofThisRun()
  {
    static Copies copies;
    return copies;
  }

  // The copy of path, a program or module of the build (with the build's libraries it loads, and a
  // module's resources): made at the first asking; empty where it cannot be made, and why() says why.
  std::string of(const std::string& path)
  {
    if (!why_.empty() || (folder_.empty() && !makeFolder()))
      return "";
    const std::string copy = copied(path, fs::path(path).filename());
    return why_.empty() ? copy : "";
  }
  const std::string& folder() const { return folder_; }
  const std::string& why() const { return why_; }

  ~Copies()
  {
    // Not in a child that the test forked and that ends by exit().
    std::error_code ec;
    if (!folder_.empty() && ::getpid() == maker_)
      fs::remove_all(folder_, ec);
  }
  Copies(const Copies&) = delete;
  Copies& operator=(const Copies&) = delete;

private:
  Copies() = default;

  bool fail(const std::string& what)
  {
    if (why_.empty())
      why_ = "the build's programs cannot be copied where another user may run them: " + what;
    return false;
  }

  // A new folder of the temporary folder, by a name mkdtemp makes up and makes at once (or fails), so
  // that no one can put a folder of theirs there first; then opened to be entered by anyone.
  bool makeFolder()
  {
    std::string name = "/tmp/qor-programs-XXXXXX";
    if (!::mkdtemp(name.data()))
      return fail("mkdtemp in /tmp: " + std::string(std::strerror(errno)));
    folder_ = name;
    maker_ = ::getpid();
    if (::chmod(folder_.c_str(), 0755) != 0)
      return fail(folder_ + ": " + std::strerror(errno));
    return true;
  }

  // The bytes of the file at path, and what it is.
  static bool read(const std::string& path, std::string& bytes, struct stat& info)
  {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
      return false;
    bool ok = ::fstat(fd, &info) == 0;
    bytes.resize(ok ? size_t(info.st_size) : 0);
    for (size_t done = 0; ok && done < bytes.size();) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR)
        continue;
      if (n == 0)
        errno = EIO; // cut short while read
      ok = n > 0;
      done += ok ? size_t(n) : 0;
    }
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
  }

  // A file of the copies' folder, made there new (never one that was there), holding bytes, of the
  // source's time so that what compares a program's time with its sources' sees the build's.
  bool write(const std::string& to, const std::string& bytes, const struct stat& source)
  {
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (fd < 0)
      return fail(to + ": " + std::strerror(errno));
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        break;
      done += size_t(n);
    }
    const timespec times[2] = {source.st_atim, source.st_mtim};
    const bool ok = done == bytes.size() && ::fchmod(fd, 0755) == 0 && ::futimens(fd, times) == 0;
    const int error = errno;
    if (::close(fd) != 0 || !ok)
      return fail(to + ": " + std::strerror(ok ? errno : error));
    return true;
  }

  // The copy of path by the name name (as a library is asked for by the name it is needed by).
  std::string copied(const std::string& path, const std::string& name)
  {
    std::error_code ec;
    const std::string source = fs::canonical(path, ec);
    if (ec) {
      fail(path + ": " + ec.message());
      return "";
    }
    const std::string to = folder_ + "/" + name;
    if (const auto made = made_.find(name); made != made_.end()) {
      if (made->second != source)
        fail("two files by the name " + name + ": " + made->second + " and " + source);
      return to;
    }
    made_[name] = source;
    struct stat info{};
    std::string bytes;
    if (!read(source, bytes, info)) {
      fail(source + ": " + std::strerror(errno));
      return "";
    }
    Dynamic dynamic;
    if (readDynamic(bytes, dynamic) && !dynamic.runPaths.empty()) {
      if (dynamic.sharedTail) {
        fail(source + ": its run path shares its text with another name");
        return "";
      }
      // What it needs from its run paths is copied beside it, and the copy looks there alone.
      for (const std::string& library : dynamic.needed)
        for (const auto& [at, runPath] : dynamic.runPaths) {
          std::string found;
          std::stringstream dirs(runPath);
          for (std::string dir; found.empty() && std::getline(dirs, dir, ':');) {
            if (dir.rfind("$ORIGIN", 0) == 0)
              dir = fs::path(path).parent_path().string() + dir.substr(7);
            if (!dir.empty() && fs::exists(dir + "/" + library, ec))
              found = dir + "/" + library;
          }
          if (!found.empty()) {
            copied(found, library);
            break;
          }
        }
      for (const auto& [at, runPath] : dynamic.runPaths) {
        const std::string origin = "$ORIGIN";
        if (runPath.size() < origin.size()) {
          fail(source + ": its run path is too short to name the copies' folder");
          return "";
        }
        std::memset(bytes.data() + at, 0, runPath.size());
        std::memcpy(bytes.data() + at, origin.data(), origin.size());
      }
    }
    if (!why_.empty() || !write(to, bytes, info))
      return "";
    // A module's resources lie beside it, in MODULE.resources.
    const fs::path resources = fs::path(path).replace_extension(".resources");
    if (fs::path(path).extension() == ".so" && fs::is_directory(resources, ec))
      copyFolder(resources, folder_ + "/" + resources.filename().string());
    return to;
  }

  void copyFolder(const fs::path& from, const std::string& to)
  {
    if (::mkdir(to.c_str(), 0755) != 0 || ::chmod(to.c_str(), 0755) != 0) {
      fail(to + ": " + std::strerror(errno));
      return;
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(from, ec)) {
      const std::string into = to + "/" + entry.path().filename().string();
      if (entry.is_directory(ec)) {
        copyFolder(entry.path(), into);
        continue;
      }
      struct stat info{};
      std::string bytes;
      if (!read(entry.path(), bytes, info))
        fail(entry.path().string() + ": " + std::strerror(errno));
      else
        write(into, bytes, info);
    }
    if (ec)
      fail(from.string() + ": " + ec.message());
  }

  std::string folder_, why_;
  pid_t maker_ = 0;
  std::map<std::string, std::string> made_; // name in the folder: the file it is a copy of
};

// The copies of the build's files paths for a run as user: why they cannot be had, or "" where they are
// (then copies holds them, in order). A run as another user takes root, the system's leave to become
// that user, and the copies within that user's reach.
inline std::string whyNotAs(uid_t user, const std::vector<std::string>& paths,
                            std::vector<std::string>& copies)
{
  if (::geteuid() != 0)
    return "a run as another user takes root, and this run is user " + std::to_string(::geteuid()) + "'s";
  copies.clear();
  for (const std::string& path : paths) {
    copies.push_back(Copies::ofThisRun().of(path));
    if (copies.back().empty())
      return Copies::ofThisRun().why();
  }
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0)
    return std::string("pipe: ") + std::strerror(errno);
  const pid_t child = ::fork();
  if (child == 0) {
    std::string why;
    if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
      why = "the system does not let root become user " + std::to_string(user) + ": " + std::strerror(errno);
    for (const std::string& copy : copies)
      if (why.empty() && ::access(copy.c_str(), R_OK | X_OK) != 0)
        why = "user " + std::to_string(user) + " cannot reach " + copy + ": " + std::strerror(errno);
    if (::write(report[1], why.data(), why.size()) < 0)
      _exit(2);
    _exit(0);
  }
  ::close(report[1]);
  std::string why;
  char buffer[512];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) != 0;)
    if (n > 0)
      why.append(buffer, size_t(n));
    else if (errno != EINTR)
      break;
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (why.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
    why = "the check of a run as user " + std::to_string(user) + " did not end";
  return why;
}

} // namespace otherUserBuild
