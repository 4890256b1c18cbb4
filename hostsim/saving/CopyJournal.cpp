#include "saving/CopyJournal.h"

#include "saving/SavedFiles.h"
#include "win/qorwinFd.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <openssl/evp.h>
#include <sys/file.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace hostsim {

namespace hostsimCopyJournal_detail {

using namespace savedFiles;
using Digest = std::array<unsigned char, 32>;

class Sha256
{
public:
  Sha256() : context_(EVP_MD_CTX_new())
  {
    if (context_ && EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1) {
      EVP_MD_CTX_free(context_);
      context_ = nullptr;
    }
  }
  ~Sha256() { EVP_MD_CTX_free(context_); }
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void add(const void* data, size_t size)
  {
    if (context_ && size && EVP_DigestUpdate(context_, data, size) != 1) {
      EVP_MD_CTX_free(context_);
      context_ = nullptr;
    }
  }
  // False when the hash could not be made (no memory for it).
  bool finish(Digest& digest)
  {
    unsigned size = 0;
    const bool made =
        context_ && EVP_DigestFinal_ex(context_, digest.data(), &size) == 1 && size == digest.size();
    EVP_MD_CTX_free(context_);
    context_ = nullptr;
    return made;
  }

private:
  EVP_MD_CTX* context_;
};

// A journal is, in order: the new text; the drawing's old text (none when its save could not read it); the
// drawing's name; the fixed part, little-endian:
//    0 magic          8 version       12 flags (1: the old text is kept)
//   16 device        24 inode         32 owner         36 group
//   40 birth, seconds 48 nanoseconds  52 birth known   56 chunk size   60 name's length
//   64 new text's length   72 its SHA-256   104 old text's length   112 its SHA-256
//  144 SHA-256 of the name and bytes 0 to 143
// and last the progress slot: where the chunk the copy was writing starts, the drawing's change time
// (seconds, nanoseconds) just before that chunk's first write, and a check of the three.
constexpr char kMagic[8] = {'Q', 'O', 'R', 'C', 'O', 'P', 'Y', '\n'};
constexpr uint32_t kVersion = 1;
constexpr uint32_t kHasOldText = 1;
constexpr size_t kFixedSize = 176;
constexpr size_t kHashedSize = 144; // of the fixed part, hashed with the name
constexpr size_t kSlotSize = 32;
constexpr uint32_t kChunk = 1 << 16;
constexpr size_t kLongestName = 1024;

void put32(unsigned char* at, uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    at[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put64(unsigned char* at, uint64_t v)
{
  for (int i = 0; i < 8; ++i)
    at[i] = static_cast<unsigned char>(v >> (8 * i));
}
uint32_t get32(const unsigned char* at)
{
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | at[i];
  return v;
}
uint64_t get64(const unsigned char* at)
{
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i)
    v = (v << 8) | at[i];
  return v;
}

// The drawing's birth, where the file system keeps it: a file made later under its name, even one given
// its freed inode, is born later.
bool birthOf(int fd, struct statx_timestamp& born)
{
  struct statx info{};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &info) != 0 || !(info.stx_mask & STATX_BTIME))
    return false;
  born = info.stx_btime;
  return true;
}

struct Record
{
  uint32_t flags = 0;
  uint64_t dev = 0, ino = 0;
  uint32_t uid = 0, gid = 0;
  bool bornKnown = false;
  int64_t bornSeconds = 0;
  uint32_t bornNanoseconds = 0;
  uint32_t chunk = 0;
  std::string name;
  uint64_t newLength = 0, oldLength = 0;
  Digest newHash{}, oldHash{};
  // Where the progress slot is, and what it says: the start of the chunk the copy was writing, and the
  // drawing's change time before its first write.
  uint64_t slotAt = 0, progress = 0;
  struct timespec changed{};
};

// Hashes length bytes of fd from at.
bool hashOf(int fd, uint64_t at, uint64_t length, Digest& digest)
{
  Sha256 hash;
  std::vector<char> buffer(kChunk);
  for (uint64_t done = 0; done < length;) {
    const size_t n = size_t(std::min<uint64_t>(buffer.size(), length - done));
    if (!qorwin::readAllAt(fd, buffer.data(), n, off_t(at + done)))
      return false;
    hash.add(buffer.data(), n);
    done += n;
  }
  return hash.finish(digest);
}

bool plainName(const std::string& name)
{
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

uint64_t slotCheck(uint64_t at, const struct timespec& changed)
{
  return ~(at ^ (uint64_t(changed.tv_sec) << 1) ^ (uint64_t(changed.tv_nsec) << 33));
}

// Reads the record of the journal open as fd, of size bytes: false when it is missing or damaged, or when
// a text does not match its length and hash.
bool readRecord(int fd, uint64_t size, Record& r)
{
  if (size < kFixedSize + kSlotSize)
    return false;
  unsigned char fixed[kFixedSize], slot[kSlotSize];
  r.slotAt = size - kSlotSize;
  if (!qorwin::readAllAt(fd, reinterpret_cast<char*>(fixed), kFixedSize, off_t(r.slotAt - kFixedSize)) ||
      !qorwin::readAllAt(fd, reinterpret_cast<char*>(slot), kSlotSize, off_t(r.slotAt)))
    return false;
  if (std::memcmp(fixed, kMagic, sizeof kMagic) != 0 || get32(fixed + 8) != kVersion)
    return false;
  r.flags = get32(fixed + 12);
  r.dev = get64(fixed + 16);
  r.ino = get64(fixed + 24);
  r.uid = get32(fixed + 32);
  r.gid = get32(fixed + 36);
  r.bornSeconds = int64_t(get64(fixed + 40));
  r.bornNanoseconds = get32(fixed + 48);
  r.bornKnown = get32(fixed + 52) == 1;
  r.chunk = get32(fixed + 56);
  const uint32_t nameLength = get32(fixed + 60);
  r.newLength = get64(fixed + 64);
  std::memcpy(r.newHash.data(), fixed + 72, 32);
  r.oldLength = get64(fixed + 104);
  std::memcpy(r.oldHash.data(), fixed + 112, 32);
  // The parts must fill the file exactly, each measured without overflowing.
  const uint64_t record = kFixedSize + nameLength;
  if ((r.flags & ~kHasOldText) || nameLength == 0 || nameLength > kLongestName || r.chunk < 4096 ||
      r.chunk > (1u << 24) || (!(r.flags & kHasOldText) && r.oldLength) || r.newLength > r.slotAt ||
      r.oldLength > r.slotAt - r.newLength || r.slotAt - r.newLength - r.oldLength != record)
    return false;
  r.name.resize(nameLength);
  if (!qorwin::readAllAt(fd, &r.name[0], nameLength, off_t(r.newLength + r.oldLength)))
    return false;
  Sha256 recordHash;
  recordHash.add(r.name.data(), r.name.size());
  recordHash.add(fixed, kHashedSize);
  Digest digest{};
  if (!recordHash.finish(digest) || std::memcmp(digest.data(), fixed + kHashedSize, 32) != 0 ||
      !plainName(r.name))
    return false;
  r.progress = get64(slot);
  r.changed.tv_sec = time_t(get64(slot + 8));
  r.changed.tv_nsec = long(get64(slot + 16));
  if (get64(slot + 24) != slotCheck(r.progress, r.changed) || r.progress > r.newLength)
    return false;
  Digest newHash{}, oldHash{};
  return hashOf(fd, 0, r.newLength, newHash) && newHash == r.newHash &&
         hashOf(fd, r.newLength, r.oldLength, oldHash) && oldHash == r.oldHash;
}

// Sets the progress slot: the copy writes into the drawing (open as to) from at on, the drawing's change
// time read now, before that write.
bool setProgress(int slotFd, uint64_t slotAt, uint64_t at, int to)
{
  struct stat drawing{};
  if (::fstat(to, &drawing) != 0)
    return false;
  unsigned char slot[kSlotSize];
  put64(slot, at);
  put64(slot + 8, uint64_t(drawing.st_ctim.tv_sec));
  put64(slot + 16, uint64_t(drawing.st_ctim.tv_nsec));
  put64(slot + 24, slotCheck(at, drawing.st_ctim));
  return qorwin::writeAllAt(slotFd, reinterpret_cast<const char*>(slot), kSlotSize, off_t(slotAt));
}

// Copies the text (length bytes at the start of from) into to, from at on, where to holds the text up to
// at and the old text (oldLength bytes at oldAt in from) after it. Each chunk starts at its first byte
// that differs from the old text, so that a byte the copy writes always shows in the drawing; the progress
// slot (through slotFd) is set before it. The text, read whole (what is before at for its hash only), must
// be the one hashed as expected. An error number, 0 when done; EIO when the journal was cut or changed.
int copyText(int from, int slotFd, uint64_t slotAt, int to, uint64_t length, uint64_t oldAt,
             uint64_t oldLength, uint32_t chunk, uint64_t at, const Digest& expected)
{
  const StopPoint stop = StopPoint::fromEnvironment(StopPoint::inCopy);
  bool stopping = stop.signal && stop.at >= at && stop.at <= length;
  std::vector<char> buffer(chunk), old(chunk);
  Sha256 hash;
  for (uint64_t done = 0; done < at;) {
    const size_t n = size_t(std::min<uint64_t>(chunk, at - done));
    if (!qorwin::readAllAt(from, buffer.data(), n, off_t(done)))
      return errno;
    hash.add(buffer.data(), n);
    done += n;
  }
  // Set first whatever follows: the journal's last change is then a write, also after its rename.
  if (!setProgress(slotFd, slotAt, at, to))
    return errno;
  for (; at < length;) {
    const size_t n = size_t(std::min<uint64_t>(chunk, length - at));
    if (!qorwin::readAllAt(from, buffer.data(), n, off_t(at)))
      return errno;
    hash.add(buffer.data(), n);
    size_t same = 0;
    if (at < oldLength) {
      const size_t m = size_t(std::min<uint64_t>(n, oldLength - at));
      if (!qorwin::readAllAt(from, old.data(), m, off_t(oldAt + at)))
        return errno;
      same = size_t(std::mismatch(buffer.data(), buffer.data() + m, old.data()).first - buffer.data());
    }
    const uint64_t start = at + same;
    at += n;
    if (same == n)
      continue;
    // A journal cut meanwhile is not made whole again by the slot's write.
    struct stat journal{};
    if (::fstat(slotFd, &journal) != 0 || uint64_t(journal.st_size) != slotAt + kSlotSize)
      return EIO;
    if (!setProgress(slotFd, slotAt, start, to))
      return errno;
    const char* bytes = buffer.data() + same;
    const size_t size = n - same;
    // The tests' stop, where it falls in this chunk (or in the same bytes before it).
    const size_t first = stopping && stop.at < at
                             ? size_t(std::min<uint64_t>(size, stop.at > start ? stop.at - start : 0))
                             : size;
    if (!qorwin::writeAllAt(to, bytes, first, off_t(start)))
      return errno;
    if (first < size) {
      stopping = false;
      stop.send();
      if (!qorwin::writeAllAt(to, bytes + first, size - first, off_t(start + first)))
        return errno;
    }
  }
  Digest copied{};
  if (!hash.finish(copied) || copied != expected)
    return EIO;
  if (stopping && stop.at == length)
    stop.send();
  if (::ftruncate(to, off_t(length)) != 0 || ::fsync(to) != 0)
    return errno;
  return 0;
}

// Whether the file open as fd (info filled) is the drawing the record names: the same device and inode,
// owner and group, and birth where the file system keeps it; a file made under the name later, even one
// given the drawing's freed inode, is not.
bool isRecordedDrawing(int fd, const Record& r, struct stat& info)
{
  struct statx_timestamp born{};
  const bool bornKnown = birthOf(fd, born);
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && uint64_t(info.st_ino) == r.ino &&
         uint64_t(info.st_dev) == r.dev && info.st_uid == r.uid && info.st_gid == r.gid &&
         (!bornKnown || !r.bornKnown || (born.tv_sec == r.bornSeconds && born.tv_nsec == r.bornNanoseconds));
}

// A journal's name: the drawing's inode and which of its journals, or false.
bool parseJournalName(const std::string& name, uint64_t& ino, int& n)
{
  static const std::string mark = ".~copy-";
  const size_t at = name.rfind(mark);
  if (name.size() < 5 || name[0] != '.' || at == std::string::npos || at < 1 ||
      name.compare(name.size() - 4, 4, ".tmp") != 0)
    return false;
  const size_t from = at + mark.size(), to = name.size() - 4;
  ino = 0;
  n = 1;
  size_t i = from;
  for (; i < to && name[i] >= '0' && name[i] <= '9'; ++i) {
    if (i - from >= 20)
      return false;
    ino = ino * 10 + unsigned(name[i] - '0');
  }
  if (i == from)
    return false;
  if (i < to) {
    if (name[i] != '-' || to - i > 4)
      return false;
    n = 0;
    for (++i; i < to; ++i) {
      if (name[i] < '0' || name[i] > '9')
        return false;
      n = n * 10 + (name[i] - '0');
    }
  }
  return true;
}

struct Candidate
{
  std::string name;
  uint64_t ino;
  int n;
};

std::vector<Candidate> journalNamesIn(int folderFd)
{
  std::vector<Candidate> found;
  const int copy = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
  DIR* dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
  if (!dir) {
    if (copy >= 0)
      ::close(copy);
    return found;
  }
  ::rewinddir(dir);
  while (const dirent* entry = ::readdir(dir)) {
    Candidate c{entry->d_name, 0, 1};
    if (parseJournalName(c.name, c.ino, c.n))
      found.push_back(std::move(c));
  }
  ::closedir(dir);
  return found;
}

bool sameTime(const struct timespec& a, const struct timespec& b)
{
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether the file is as this user's save leaves its journal: a plain file of this user's, of one link,
// that no one else may read or write, and whose last change was a write (a rename, link, chmod or chown
// since moves its change time past its modification time).
bool leftAsSaved(const struct stat& s)
{
  return S_ISREG(s.st_mode) && s.st_uid == ::geteuid() && s.st_nlink == 1 && (s.st_mode & 077) == 0 &&
         sameTime(s.st_ctim, s.st_mtim);
}

// Whether a running save holds the file: a journal whose copy is under way (it may be between its rename
// and its first write).
bool heldBySave(int folderFd, const std::string& name, const struct stat& seen)
{
  const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat held{};
  const bool held_ = ::fstat(fd, &held) == 0 && held.st_dev == seen.st_dev && held.st_ino == seen.st_ino &&
                     ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held_;
}

enum class Holds
{
  whatTheCopyLeft,
  somethingElse,
  unreadable,
};

// Whether the drawing (size bytes, open as to, its change time changed) holds exactly what the copy left:
// the new text up to a point within the chunk the slot names, then the old text; its size the old one
// until the copy passes it. Where it does, from is where a copy that goes on starts.
Holds judgeDrawing(int to, uint64_t size, const struct timespec& changed, int journal, const Record& r,
                   uint64_t& from)
{
  const uint64_t N = r.newLength, M = r.oldLength;
  std::vector<char> drawing(kChunk), text(kChunk);
  uint64_t prefix = 0; // how far the drawing is the new text
  bool prefixEnds = false;
  uint64_t oldFrom = 0; // from where it is the old text to the old text's end
  for (uint64_t at = 0; at < size;) {
    const size_t n = size_t(std::min<uint64_t>(kChunk, size - at));
    if (!qorwin::readAllAt(to, drawing.data(), n, off_t(at)))
      return Holds::unreadable;
    if (!prefixEnds) {
      const size_t m = at < N ? size_t(std::min<uint64_t>(n, N - at)) : 0;
      if (m && !qorwin::readAllAt(journal, text.data(), m, off_t(at)))
        return Holds::unreadable;
      const size_t same =
          size_t(std::mismatch(drawing.data(), drawing.data() + m, text.data()).first - drawing.data());
      prefix = at + same;
      prefixEnds = same < n;
    }
    if (at < M) {
      const size_t m = size_t(std::min<uint64_t>(n, M - at));
      if (!qorwin::readAllAt(journal, text.data(), m, off_t(N + at)))
        return Holds::unreadable;
      for (size_t i = m; i-- > 0;)
        if (drawing[i] != text[i]) {
          oldFrom = at + i + 1;
          break;
        }
    }
    at += n;
  }
  // A drawing changed since the slot was set must show the copy's first byte of the chunk, which differs
  // from the old text: one written back to what it held then, or touched otherwise, is not what the copy
  // left.
  const bool touched = !sameTime(changed, r.changed);
  const uint64_t lo = r.progress + (touched ? 1 : 0), hi = std::min<uint64_t>(r.progress + r.chunk, N);
  if (size == N && prefix == N) {
    from = N; // the whole new text: only the journal is left to go
    return Holds::whatTheCopyLeft;
  }
  if (size == M) {
    const uint64_t first = std::max(oldFrom, lo), last = std::min({prefix, M, hi});
    from = last;
    return first <= last ? Holds::whatTheCopyLeft : Holds::somethingElse;
  }
  from = size;
  return size > M && size <= N && prefix >= size && lo <= size && size <= hi ? Holds::whatTheCopyLeft
                                                                             : Holds::somethingElse;
}

struct FolderKey
{
  dev_t dev;
  ino_t ino;
  bool operator<(const FolderKey& o) const { return std::tie(dev, ino) < std::tie(o.dev, o.ino); }
};

// What this run has seen of a folder: its names of journals, read once; whether all of them were looked
// at (by a save into the folder); whether the files left there were said.
struct Looked
{
  bool read = false, all = false, told = false;
  std::vector<Candidate> names;
};

std::map<FolderKey, Looked>& looked()
{
  static std::map<FolderKey, Looked> folders;
  return folders;
}

enum class Verdict
{
  handled,
  live,
  notLeftBySave,
  toBeRead,
};

// What a file named as a journal is by its name alone (seen filled): gone, another user's (or no plain
// file) or this user's but not as its save leaves a journal, both never opened for what they hold; a
// running save's; or one to read.
Verdict byName(int folderFd, const Candidate& c, struct stat& seen)
{
  if (::fstatat(folderFd, c.name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0)
    return Verdict::handled;
  if (!S_ISREG(seen.st_mode) || seen.st_uid != ::geteuid())
    return Verdict::notLeftBySave;
  if (!leftAsSaved(seen))
    return heldBySave(folderFd, c.name, seen) ? Verdict::live : Verdict::notLeftBySave;
  return Verdict::toBeRead;
}

// One file named as a journal: finished, kept beside its drawing, left for a later run, or not this user's
// save's as it left it. With only, the journal of another file is judged but left as it is.
Verdict finishOne(int folderFd, const std::string& folder, const Candidate& c, const struct stat* only)
{
  struct stat seen{};
  if (const Verdict first = byName(folderFd, c, seen); first != Verdict::toBeRead)
    return first;
  StopPoint::reached("looked");
  const int fd = ::openat(folderFd, c.name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return Verdict::notLeftBySave;
  const qorwin::Fd closer(fd);
  struct stat held{};
  if (::fstat(fd, &held) != 0 || held.st_dev != seen.st_dev || held.st_ino != seen.st_ino)
    return Verdict::notLeftBySave;
  // A save that still runs holds its journal's lock. The journal is judged again under the lock.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
    return Verdict::live;
  if (::fstat(fd, &held) != 0 || !leftAsSaved(held))
    return Verdict::notLeftBySave;
  // Emptied by the save or run that ended the copy, which was stopped before the name went: nothing to
  // finish or keep, and the name goes.
  if (held.st_size == 0) {
    if (!only || c.ino == uint64_t(only->st_ino))
      removeIfStill(folderFd, c.name, fd);
    return Verdict::handled;
  }
  Record r;
  if (!readRecord(fd, uint64_t(held.st_size), r) || r.ino != c.ino ||
      CopyJournal::nameFor(folderFd, r.name, ino_t(r.ino), c.n) != c.name)
    return Verdict::notLeftBySave;
  if (only && (r.dev != uint64_t(only->st_dev) || r.ino != uint64_t(only->st_ino)))
    return Verdict::handled;

  const std::string what =
      "a save that was stopped while it wrote " + shown(folder, r.name) + " in place left its whole new text";
  // The drawing is not touched: the text goes beside it, under its kept name, as the new text alone.
  auto keep = [&](const std::string& reason) {
    const Kept kept = keepText(folderFd, folder, fd, r.newLength, r.name);
    if (!kept.name.empty()) {
      StopPoint::reached("keep-named");
      // Emptied before its name goes: wherever another program may have renamed it meanwhile, it is no
      // journal any more.
      if (kept.copy)
        ::ftruncate(fd, 0);
      StopPoint::reached("keep-cut");
      removeIfStill(folderFd, c.name, fd);
      ::fsync(folderFd);
    }
    notice(what + ", and " + reason +
           (kept.name.empty() ? ": the text stays in " + shown(folder, c.name)
                              : ": the text is kept in " + shown(folder, kept.name)));
    return Verdict::handled;
  };
  const int to = ::openat(folderFd, r.name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat drawing{};
  if (to < 0) {
    const int code = errno;
    const int named = ::openat(folderFd, r.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (named < 0)
      return keep(errno == ENOENT
                      ? "the drawing is gone"
                      : std::string("the drawing cannot be found (") + std::strerror(errno) + ")");
    const qorwin::Fd namedCloser(named);
    if (!isRecordedDrawing(named, r, drawing))
      return keep("another file is in the drawing's place");
    if ((drawing.st_mode & 0222) == 0)
      return keep("the drawing is read-only");
    return keep(std::string("the drawing cannot be opened to be read and written (") + std::strerror(code) +
                ")");
  }
  const qorwin::Fd drawingCloser(to);
  if (!isRecordedDrawing(to, r, drawing))
    return keep("another file is in the drawing's place");
  // As the save itself refuses it: no write permission at all marks it read-only, for the superuser too.
  if ((drawing.st_mode & 0222) == 0)
    return keep("the drawing is read-only");
  if (!(r.flags & kHasOldText))
    return keep("its save could not read the drawing's old text, so nothing proves what the drawing holds");
  if (::flock(to, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    notice(what + " in " + shown(folder, c.name) +
           ", and the drawing is locked by another program: it is left for a later run");
    return Verdict::handled;
  }
  uint64_t from = 0;
  const Holds holds = ::fstat(to, &drawing) != 0
                          ? Holds::unreadable
                          : judgeDrawing(to, uint64_t(drawing.st_size), drawing.st_ctim, fd, r, from);
  if (holds == Holds::unreadable)
    return keep(std::string("the drawing could not be read back (") + std::strerror(errno) + ")");
  if (holds == Holds::somethingElse)
    return keep("the drawing was written since");
  // A signal waits until the drawing is whole and the journal gone.
  HoldSignals heldSignals;
  const int code =
      copyText(fd, fd, r.slotAt, to, r.newLength, r.newLength, r.oldLength, r.chunk, from, r.newHash);
  if (code) {
    notice(what + ", and the copy could not be finished (" + std::strerror(code) + "): the text stays in " +
           shown(folder, c.name) + " for a later run");
    return Verdict::handled;
  }
  // Emptied before its name goes, as a save empties its own journal.
  ::ftruncate(fd, 0);
  removeIfStill(folderFd, c.name, fd);
  ::fsync(folderFd);
  notice(what + ": the copy is finished, and the drawing holds it");
  return Verdict::handled;
}

} // namespace hostsimCopyJournal_detail

struct CopyJournal::Hash : hostsimCopyJournal_detail::Sha256
{
  // The new text's, once it is whole.
  hostsimCopyJournal_detail::Digest text{};
};

CopyJournal::CopyJournal() : hash_(std::make_unique<Hash>()) {}

CopyJournal::~CopyJournal() = default;

void CopyJournal::addText(const char* data, size_t size)
{
  hash_->add(data, size);
  textLength_ += size;
}

bool CopyJournal::writeRecord(int fd, int drawingFd, const struct stat& drawing, const std::string& name,
                              const std::string* old)
{
  using namespace hostsimCopyJournal_detail;
  Digest& newHash = hash_->text;
  Digest oldHash{};
  Sha256 oldHashing;
  if (old)
    oldHashing.add(old->data(), old->size());
  if (!hash_->finish(newHash) || !oldHashing.finish(oldHash) || name.empty() || name.size() > kLongestName) {
    errno = name.empty() || name.size() > kLongestName ? ENAMETOOLONG : ENOMEM;
    return false;
  }
  chunk_ = kChunk;
  unsigned char fixed[kFixedSize] = {};
  std::memcpy(fixed, kMagic, sizeof kMagic);
  put32(fixed + 8, kVersion);
  put32(fixed + 12, old ? kHasOldText : 0);
  put64(fixed + 16, uint64_t(drawing.st_dev));
  put64(fixed + 24, uint64_t(drawing.st_ino));
  put32(fixed + 32, drawing.st_uid);
  put32(fixed + 36, drawing.st_gid);
  struct statx_timestamp born{};
  if (birthOf(drawingFd, born)) {
    put64(fixed + 40, uint64_t(born.tv_sec));
    put32(fixed + 48, born.tv_nsec);
    put32(fixed + 52, 1);
  }
  put32(fixed + 56, chunk_);
  put32(fixed + 60, uint32_t(name.size()));
  put64(fixed + 64, textLength_);
  std::memcpy(fixed + 72, newHash.data(), 32);
  put64(fixed + 104, old ? old->size() : 0);
  std::memcpy(fixed + 112, oldHash.data(), 32);
  Sha256 recordHash;
  recordHash.add(name.data(), name.size());
  recordHash.add(fixed, kHashedSize);
  Digest digest{};
  if (!recordHash.finish(digest)) {
    errno = ENOMEM;
    return false;
  }
  std::memcpy(fixed + kHashedSize, digest.data(), 32);
  const uint64_t oldLength = old ? old->size() : 0;
  std::string tail = name + std::string(reinterpret_cast<const char*>(fixed), kFixedSize);
  const uint64_t slotAt = textLength_ + oldLength + tail.size();
  if ((old && !qorwin::writeAllAt(fd, old->data(), old->size(), off_t(textLength_))) ||
      !qorwin::writeAllAt(fd, tail.data(), tail.size(), off_t(textLength_ + oldLength)) ||
      !setProgress(fd, slotAt, 0, drawingFd) || ::fsync(fd) != 0)
    return false;
  recordEnd_ = slotAt;
  oldLength_ = oldLength;
  return true;
}

bool CopyJournal::cutRecord(int fd)
{
  // Never longer: a file cut short by another program is not filled up to the text's length.
  struct stat info{};
  if (::fstat(fd, &info) != 0 ||
      (uint64_t(info.st_size) > textLength_ && ::ftruncate(fd, off_t(textLength_)) != 0))
    return false;
  recordEnd_ = 0;
  return true;
}

int CopyJournal::copy(int from, int slotFd, int to, size_t at) const
{
  return hostsimCopyJournal_detail::copyText(from, slotFd, recordEnd_, to, textLength_, textLength_,
                                             oldLength_, chunk_, at, hash_->text);
}

std::string CopyJournal::nameFor(int folderFd, const std::string& base, ino_t ino, int n)
{
  const std::string tail = ".~copy-" + std::to_string(ino) + (n > 1 ? "-" + std::to_string(n) : "") + ".tmp";
  return "." + savedFiles::cutToCharacter(base, savedFiles::longestName(folderFd) - 1 - tail.size()) + tail;
}

void CopyJournal::finishCopies(int folderFd, const std::string& folder, const struct stat* only)
{
  using namespace hostsimCopyJournal_detail;
  struct stat here{};
  if (::fstat(folderFd, &here) != 0)
    return;
  Looked& folderSeen = looked()[FolderKey{here.st_dev, here.st_ino}];
  // Once a run: what a first look left (another user's files, a save still running) stays so.
  if (folderSeen.all)
    return;
  if (!folderSeen.read)
    folderSeen.names = journalNamesIn(folderFd);
  folderSeen.read = true;
  folderSeen.all = !only;
  // With only, the others are judged too, for the folder's line, but left for a save into the folder.
  size_t left = 0;
  for (const Candidate& c : folderSeen.names)
    left += finishOne(folderFd, folder, c, only) == Verdict::notLeftBySave;
  if (!left || folderSeen.told)
    return;
  folderSeen.told = true;
  if (left == 1)
    notice("1 file in " + qorwin::printedName(folder) +
           " is named as a stopped save's journal but was not left so by this user's " +
           "saves: it is left as it is");
  else
    notice(std::to_string(left) + " files in " + qorwin::printedName(folder) +
           " are named as stopped saves' journals but were not " +
           "left so by this user's saves: they are left as they are");
}

} // namespace hostsim
