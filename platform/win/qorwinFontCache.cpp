// The font face cache: one binary file of records, read whole once per process and replaced whole
// (a temporary file renamed over it) when a run has read faces it did not hold. A file that cannot be
// read, or that holds anything unexpected, is ignored: the faces are read from their files again.
#include "qorwinFontCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>

namespace qorwinFontCache_detail {

using qorwin_detail::FontFace;

const char kMagic[] = "qorwin font faces 1\n";

struct Cache
{
  bool loaded = false;
  bool changed = false;
  std::map<std::pair<std::string, int>, FontFace> faces;
};

Cache& cache()
{
  static Cache* theCache = new Cache;
  return *theCache;
}

std::string cachePath()
{
  const char* base = std::getenv("XDG_CACHE_HOME");
  if (base && base[0] == '/')
    return std::string(base) + "/qorwin/font-faces";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/')
    return std::string(home) + "/.cache/qorwin/font-faces";
  return {};
}

class Writer
{
public:
  std::string out;
  void u64(uint64_t v)
  {
    for (int i = 0; i < 8; ++i)
      out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  void bytes(const void* data, size_t n)
  {
    u64(n);
    out.append(static_cast<const char*>(data), n);
  }
  void text(const std::string& s) { bytes(s.data(), s.size()); }
  void text(const std::u16string& s)
  {
    u64(s.size());
    for (char16_t c : s) {
      out.push_back(static_cast<char>(c & 0xFF));
      out.push_back(static_cast<char>(c >> 8));
    }
  }
};

class Reader
{
public:
  Reader(const std::string& in) : in_(in) {}
  bool ok = true;
  uint64_t u64()
  {
    if (at_ + 8 > in_.size()) {
      ok = false;
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
      v |= static_cast<uint64_t>(static_cast<unsigned char>(in_[at_ + i])) << (8 * i);
    at_ += 8;
    return v;
  }
  // A length that the rest of the input can hold, each unit `unit` bytes long.
  size_t length(size_t unit)
  {
    uint64_t n = u64();
    if (!ok || n > (in_.size() - at_) / unit) {
      ok = false;
      return 0;
    }
    return static_cast<size_t>(n);
  }
  std::string text()
  {
    size_t n = length(1);
    std::string s = in_.substr(at_, n);
    at_ += n;
    return s;
  }
  std::u16string wide()
  {
    size_t n = length(2);
    std::u16string s(n, u'\0');
    for (size_t i = 0; i < n; ++i)
      s[i] = static_cast<char16_t>(static_cast<unsigned char>(in_[at_ + 2 * i]) |
                                   (static_cast<unsigned char>(in_[at_ + 2 * i + 1]) << 8));
    at_ += 2 * n;
    return s;
  }
  bool done() const { return at_ == in_.size(); }

private:
  const std::string& in_;
  size_t at_ = 0;
};

void write(Writer& w, const FontFace& f)
{
  w.text(f.file);
  w.u64(static_cast<uint64_t>(f.index));
  w.u64(static_cast<uint64_t>(f.modified));
  w.u64(static_cast<uint64_t>(f.size));
  w.u64(f.sfnt ? 1 : 0);
  w.text(f.family);
  w.text(f.style);
  w.text(f.fullName);
  w.u64(static_cast<uint64_t>(f.weight));
  w.u64((f.italic ? 1 : 0) | (f.fixedPitch ? 2 : 0));
  w.bytes(f.charsets.data(), f.charsets.size());
  for (LONG v : {f.ascent, f.descent, f.averageWidth, f.maxWidth})
    w.u64(static_cast<uint64_t>(static_cast<int64_t>(v)));
  w.bytes(f.nameTable.data(), f.nameTable.size());
}

bool read(Reader& r, FontFace& f)
{
  f.file = r.text();
  f.index = static_cast<int>(r.u64());
  f.modified = static_cast<int64_t>(r.u64());
  f.size = static_cast<int64_t>(r.u64());
  f.sfnt = r.u64() != 0;
  f.family = r.wide();
  f.style = r.wide();
  f.fullName = r.wide();
  f.weight = static_cast<LONG>(r.u64());
  uint64_t flags = r.u64();
  f.italic = flags & 1;
  f.fixedPitch = flags & 2;
  std::string charsets = r.text();
  f.charsets.assign(charsets.begin(), charsets.end());
  for (LONG* v : {&f.ascent, &f.descent, &f.averageWidth, &f.maxWidth})
    *v = static_cast<LONG>(static_cast<int64_t>(r.u64()));
  std::string table = r.text();
  f.nameTable.assign(table.begin(), table.end());
  return r.ok;
}

void load(Cache& c)
{
  if (c.loaded)
    return;
  c.loaded = true;
  std::string path = cachePath();
  if (path.empty())
    return;
  std::ifstream in(path, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.compare(0, sizeof kMagic - 1, kMagic) != 0)
    return;
  data.erase(0, sizeof kMagic - 1);
  Reader r(data);
  std::map<std::pair<std::string, int>, FontFace> faces;
  while (!r.done()) {
    FontFace f;
    if (!read(r, f))
      return; // a damaged cache is no cache
    faces[{f.file, f.index}] = std::move(f);
  }
  c.faces = std::move(faces);
}

bool stamp(const std::string& file, FontFace& face)
{
  struct stat st;
  if (stat(file.c_str(), &st) != 0)
    return false;
  face.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  face.size = static_cast<int64_t>(st.st_size);
  return true;
}

bool makeFolders(const std::string& path)
{
  for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
    std::string folder = path.substr(0, at);
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
      return false;
  }
  return true;
}

} // namespace qorwinFontCache_detail

namespace qorwin_detail {

using namespace qorwinFontCache_detail;

bool cachedFontFace(const std::string& file, int index, FontFace& face)
{
  Cache& c = cache();
  load(c);
  face.file = file;
  face.index = index;
  if (!stamp(file, face))
    return false;
  auto found = c.faces.find({file, index});
  if (found == c.faces.end() || found->second.modified != face.modified || found->second.size != face.size)
    return false;
  face = found->second;
  return true;
}

void rememberFontFace(const FontFace& face)
{
  Cache& c = cache();
  c.faces[{face.file, face.index}] = face;
  c.changed = true;
}

void saveFontCache(bool complete, const std::vector<std::pair<std::string, int>>& listed)
{
  Cache& c = cache();
  if (!c.changed)
    return;
  c.changed = false;
  std::string path = cachePath();
  if (path.empty() || !makeFolders(path))
    return;
  Writer w;
  w.out = kMagic;
  if (complete) {
    std::set<std::pair<std::string, int>> keep(listed.begin(), listed.end());
    for (auto& entry : c.faces)
      if (keep.count(entry.first))
        write(w, entry.second);
  } else {
    for (auto& entry : c.faces)
      write(w, entry.second);
  }
  // A name of its own per writer, so programs saving at once never write into one file.
  std::random_device random;
  std::string temporary = path + "." + std::to_string(getpid()) + "." + std::to_string(random()) + ".tmp";
  FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out)
    return;
  bool ok = std::fwrite(w.out.data(), 1, w.out.size(), out) == w.out.size();
  ok = std::fflush(out) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0)
    std::remove(temporary.c_str());
}

} // namespace qorwin_detail
