#pragma once
// A face of the machine's font catalogue as its own tables name it, and a cache of them kept between
// runs (under $XDG_CACHE_HOME, else ~/.cache), so that listing the fonts does not open every font file
// each time a program starts.
#include "win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qorwin_detail {

struct FontFace
{
  std::string file;
  int index = 0;
  // The file's modification time (ns) and size when it was read: a cached face is used only while
  // both still hold.
  int64_t modified = 0;
  int64_t size = 0;
  bool sfnt = false; // false: the file holds no face the catalogue lists
  std::u16string family, style, fullName;
  LONG weight = 400;
  bool italic = false;
  bool fixedPitch = false;
  std::vector<BYTE> charsets;
  LONG ascent = 13, descent = 3, averageWidth = 7, maxWidth = 16;
  // The face's "name" table, which callers read to name it.
  std::vector<unsigned char> nameTable;
};

// The cached face of this file and index if the file has not changed since (stamps it into `face`
// either way: modified and size). Callers hold the font lock.
bool cachedFontFace(const std::string& file, int index, FontFace& face);
// Remembers a face read from its file; saveFontCache writes what was added.
void rememberFontFace(const FontFace& face);
// Writes the cache when faces were added: the faces of `listed` files only when `complete`
// (every font of the machine was listed), else every face known.
void saveFontCache(bool complete, const std::vector<std::pair<std::string, int>>& listed);

// Whether the font library may read and write the user's own files (its settings, fonts and cache under
// HOME and the XDG folders): only where nothing another user planted is on their way (win/qorwinPathWalk.h,
// OwnFiles), no folder below them, at any depth, is one others may write or another user's, and no folder
// on the way to them may be written by anyone but the running user and root (a sticky folder of theirs
// passes where the next name is there and is theirs). The check goes a fixed number of levels down and
// through a fixed number of names: a tree past either is not read. When they may not be read, the run says
// once why; the library then reads and writes the system's alone. Worked out once a process, and the font
// library's switch for the user's files set from it then: every configuration the library loads after,
// the listings' own and the default one (cairo's fallback face, the text of a page's image), follows it.
// Whatever may start the font library calls this first.
bool userFontFilesMayBeRead();

} // namespace qorwin_detail
