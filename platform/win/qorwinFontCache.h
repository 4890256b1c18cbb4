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

// Whether the font library may read and write the user's own files (its settings, fonts and cache under HOME
// and the XDG folders, and fonts under the data folders XDG_DATA_DIRS lists): only where nothing another user
// planted is on their way (win/qorwinPathWalk.h, OwnFiles), nothing below them, at any depth, is a folder
// others may write or another user's, and no folder on the way to them may be written by anyone but the
// running user and root (a sticky folder of theirs passes where the next name is there and is theirs). The
// check goes a fixed number of levels down and through a fixed number of names: a tree past either is not
// read. When they may not be read, the run says once why; the library then reads and writes the system's
// alone. Worked out once a process, and the font library's switch for the user's files set from it then:
// every configuration the library loads after, the listings' own and the default one (cairo's fallback face,
// the text of a page's image), follows it. The configuration the environment names (FONTCONFIG_FILE,
// FONTCONFIG_PATH, FONTCONFIG_SYSROOT) is held to the same rule then, with the user's own counted as another
// user's in root's run: where it fails, the three are unset, so that the library reads the system's
// configuration, and the run says why once. Then the settings themselves are followed (followFontSettings)
// and where they lead somewhere the rule refuses, the same happens: the user's own files are left out, or the
// environment's configuration. Whatever may start the font library calls this first.
bool userFontFilesMayBeRead();

// Whether a file or folder that a library reads or writes by name may be used: nothing another user planted
// on the way to it, every folder on the way from / one that no one but the running user and root may write
// (a sticky folder of theirs where the next name is there and is theirs), nothing in it, at any depth to the
// bound, a folder others may write or a folder or file of another user's (in root's run, the user's own are
// another user's); a file itself one that no one else may change. A name not yet there passes where the
// folder it would be made in passes. Else why says what keeps it, as the lines name it.
bool namedPlaceHeld(const std::string& path, std::string& why);
// The same for a folder that a library makes new files in (a temporary folder), rather than reads: the way to
// it held and the folder the running user's or root's, where others may write it only with the sticky bit
// (a name made there new cannot be taken over); what is already in it is not looked at.
bool makingFolderHeld(const std::string& path, std::string& why);

// What following the font library's settings found: where they lead somewhere namedPlaceHeld refuses, or
// hold what the run does not follow, whose settings they are (the user's own, reached through HOME and the
// XDG folders; or the environment's, through setting) and why.
struct FontSettingsVerdict
{
  enum Whose
  {
    Clear,
    Users,
    Environments
  } failed = Clear;
  std::string setting, why;
};
// Reads the settings the font library would load now, as it loads them (the environment's FONTCONFIG_FILE,
// FONTCONFIG_PATH and FONTCONFIG_SYSROOT, else its own; with home, the user's too), and every file and
// folder they name: included settings and folders of them, font folders however prefixed, cache folders,
// "~" names; each settings file is judged before it is read. The system's own settings are the system's:
// only what they reach through the user's folders or the environment is judged.
FontSettingsVerdict followFontSettings(bool home);

} // namespace qorwin_detail
