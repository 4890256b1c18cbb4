// GDI objects, device contexts and fonts. The font catalogue is this machine's sfnt fonts as
// fontconfig lists them, read a family at a time as fonts are selected (all of them only to
// enumerate); each face is named from its own "name" table (family id 1, style id 2, full name id 4)
// the way the system names it, and GetFontData reads the face's tables with FreeType.
#include "qorwinFontCache.h"
#include "qorwinState.h"
#include "win/WinBase.h"
#include "win/WinGdi.h"
#include "win/WinTest.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_SFNT_NAMES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

namespace qorwin_detail {

// One record per handle, whatever its kind: only the fields its kind uses are meaningful, and
// `kind` must match before any field is read (findGdiLocked checks it).
struct GdiObject
{
  enum Kind
  {
    Font,
    Dc,
    Brush,
    Pen,
    Bitmap,
    Region
  } kind = Font;
  LOGFONTW font{};
  // A stock object is never freed: DeleteObject answers TRUE for it and leaves it in place.
  bool stock = false;
  // Null for a memory DC; drawing records are filed under this value, so every memory DC shares
  // the null entry.
  HWND window = nullptr;
  // A DC's font, brush and pen handles are kept as handles and looked up at each use, so an
  // unknown or stale handle falls back to defaults instead of dangling.
  HGDIOBJ selectedFont = nullptr;
  int face = -1; // resolved face of a font, -1 until first needed
  // A brush or pen: its colour; a null one draws nothing.
  COLORREF color = 0;
  bool null = false;
  // A DC's drawing state.
  HGDIOBJ selectedBrush = nullptr;
  HGDIOBJ selectedPen = nullptr;
  COLORREF textColor = 0;
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  POINT position{0, 0};
  RECT clip{};
  // Where a DC draws: a surface (a reference it holds, none for a memory DC without a bitmap), the
  // surface pixel of its (0, 0), the pixels it may cover there and a clip region in its coordinates.
  // A window's DC holds its top-level window's pixels, and takes their surface (dcSurfaceLocked) only
  // when it first draws or reads.
  cairo_surface_t* surface = nullptr;
  std::shared_ptr<WindowPixels> windowPixels;
  POINT origin{0, 0};
  PixelRegion visible;
  PixelRegion userClip;
  bool hasUserClip = false;
  // Null until a bitmap is first selected; selectBitmapLocked then fills in the no-pixel stock
  // bitmap so there is always a previous handle to hand back.
  HGDIOBJ selectedBitmap = nullptr;
  // A bitmap's pixels (a reference the bitmap holds) and a region's pixels.
  cairo_surface_t* pixels = nullptr;
  PixelRegion region;
  // A DIB section: its depth (0 for other bitmaps), row order and bits, written at GdiFlush.
  int dibBitCount = 0;
  bool dibTopDown = false;
  std::shared_ptr<std::vector<unsigned char>> dibBits;
};

struct Gdi
{
  // Guards every field below; every function taking a `Gdi&` with a name ending in Locked expects
  // it held.
  std::mutex lock;
  // Keyed by the handle's numeric value; std::map keeps element addresses stable across
  // insertions, so a GdiObject* stays valid until its own entry is erased.
  std::map<uintptr_t, GdiObject> objects;
  // Handles start well above COLOR_MENUBAR + 1 and step by 4, so they never collide with the
  // system-colour brush values that objectColorLocked accepts.
  uintptr_t nextHandle = 0x400000;
  // Stock index to handle, filled lazily by stockLocked.
  std::map<int, uintptr_t> stock;
  // The font catalogue grows as families are asked for; `catalogued` once every font was read.
  // Faces are only ever appended: fonts keep their face by index.
  bool catalogued = false;
  std::vector<FontFace> faces;
  // Every (file, index) pair already tried, including those that named no face, so no file is
  // opened twice.
  std::set<std::pair<std::string, int>> read;
  // Folded family names already listed through fontconfig.
  std::set<std::u16string> familiesRead;
  // Counts open attempts in readFaceLocked, failed ones included; fontFilesRead reports it.
  size_t filesOpened = 0;
  // Created by the first listing; GetFontData answers GDI_ERROR while it is still null.
  FT_Library freetype = nullptr;
  // Draw records per window handle, appended by recordLocked and copied out by drawRecords.
  std::map<HWND, std::vector<qorwin::DrawRecord>> records;
};

Gdi& gdi()
{
  // Allocated once and never destroyed, so it stays usable while other statics are being torn
  // down.
  static Gdi* theGdi = new Gdi;
  return *theGdi;
}

// A charset is claimed for a face when its Unicode cmap maps `probe` to a glyph.
struct CharsetProbe
{
  BYTE charset;
  char32_t probe;
  const char16_t* script;
};

// Checked in this order, which is also the order a face's charsets are listed and enumerated in.
const CharsetProbe charsetProbes[] = {
    {ANSI_CHARSET, 0x00E9, u"Western"},
    {EASTEUROPE_CHARSET, 0x0141, u"Central European"},
    {RUSSIAN_CHARSET, 0x0416, u"Cyrillic"},
    {GREEK_CHARSET, 0x03A9, u"Greek"},
    {TURKISH_CHARSET, 0x011E, u"Turkish"},
    {HEBREW_CHARSET, 0x05D0, u"Hebrew"},
    {ARABIC_CHARSET, 0x0627, u"Arabic"},
    {BALTIC_CHARSET, 0x0156, u"Baltic"},
    {THAI_CHARSET, 0x0E01, u"Thai"},
    {SHIFTJIS_CHARSET, 0x3042, u"Japanese"},
    {HANGUL_CHARSET, 0xAC00, u"Hangul"},
    {GB2312_CHARSET, 0x4E2D, u"CHINESE_GB2312"},
    {CHINESEBIG5_CHARSET, 0x8AAA, u"CHINESE_BIG5"},
};

// Symbol has no probe entry, so it is answered first; a charset in neither place gets an empty
// script name.
const char16_t* scriptName(BYTE charset)
{
  if (charset == SYMBOL_CHARSET)
    return u"Symbol";
  for (auto& p : charsetProbes)
    if (p.charset == charset)
      return p.script;
  return u"";
}

std::u16string sfntText(const FT_SfntName& name)
{
  std::u16string out;
  // Platforms 0 and 3 hold big-endian UTF-16: two bytes per unit, and a trailing odd byte is
  // dropped.
  if (name.platform_id == 0 || name.platform_id == 3) {
    for (FT_UInt i = 0; i + 1 < name.string_len; i += 2)
      out.push_back(static_cast<char16_t>((name.string[i] << 8) | name.string[i + 1]));
  } else if (name.platform_id == 1 && name.encoding_id == 0 && name.string_len > 0) {
    // The Macintosh single-byte record goes through code page 10000; one byte makes at most one
    // UTF-16 unit, so string_len units are always enough.
    std::u16string buffer(name.string_len, u'\0');
    int n = MultiByteToWideChar(10000, 0, reinterpret_cast<const char*>(name.string),
                                static_cast<int>(name.string_len), buffer.data(),
                                static_cast<int>(buffer.size()));
    // A failed conversion returns 0, giving an empty string, which sfntName treats as no usable
    // record.
    out.assign(buffer.data(), static_cast<size_t>(std::max(n, 0)));
  }
  return out;
}

// The face's name of this id as the system reads it: Windows English first, then any Windows
// record, then Unicode, then Macintosh.
std::u16string sfntName(FT_Face face, FT_UShort id)
{
  // Rank 0 is never accepted, so records of other platforms or encodings are ignored.
  int bestRank = 0;
  std::u16string best;
  FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) || name.name_id != id)
      continue;
    int rank = 0;
    // Windows Unicode BMP or symbol records rank 3, and 4 when the language is 0x409.
    if (name.platform_id == 3 && (name.encoding_id == 1 || name.encoding_id == 0))
      rank = name.language_id == 0x409 ? 4 : 3;
    else if (name.platform_id == 0)
      rank = 2;
    else if (name.platform_id == 1 && name.encoding_id == 0)
      rank = 1;
    // Strictly greater: among records of equal rank the first one with non-empty text wins.
    if (rank > bestRank) {
      std::u16string text = sfntText(name);
      if (!text.empty()) {
        bestRank = rank;
        best = text;
      }
    }
  }
  return best;
}

bool lessFolded(const std::u16string& a, const std::u16string& b)
{
  return foldCase(a) < foldCase(b);
}

// Names a face from its file's tables (f.file and f.index set); f.sfnt tells whether it holds one.
void readFaceLocked(Gdi& g, FontFace& f)
{
  // Counted before opening, so a file FreeType rejects still counts as read.
  ++g.filesOpened;
  FT_Face face = nullptr;
  if (FT_New_Face(g.freetype, f.file.c_str(), f.index, &face))
    return;
  if (!FT_IS_SFNT(face)) {
    FT_Done_Face(face);
    return;
  }
  f.family = sfntName(face, 1);
  f.style = sfntName(face, 2);
  f.fullName = sfntName(face, 4);
  // A face with no family name is left with sfnt false, so addFaceLocked drops it.
  if (f.family.empty()) {
    FT_Done_Face(face);
    return;
  }
  f.sfnt = true;
  f.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  f.fixedPitch = FT_IS_FIXED_WIDTH(face);
  // usWeightClass of 0 is read as FW_NORMAL; without an OS/2 table only the bold style flag
  // decides between 400 and 700.
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)))
    f.weight = os2->usWeightClass ? os2->usWeightClass : FW_NORMAL;
  else
    f.weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL;
  // Metrics at a 16-pixel em, as the enumeration reports them.
  if (face->units_per_EM) {
    // Integer division truncates: an ascender of 1901 in a 2048-unit em gives 1901 * 16 / 2048 =
    // 14.
    f.ascent = face->ascender * 16 / face->units_per_EM;
    f.descent = -face->descender * 16 / face->units_per_EM;
    f.maxWidth = face->max_advance_width * 16 / face->units_per_EM;
    // Half the widest advance, and never below 1.
    f.averageWidth = std::max<LONG>(1, f.maxWidth / 2);
  }
  // A symbol cmap makes the face SYMBOL_CHARSET only; otherwise every probe its Unicode cmap maps
  // adds a charset.
  bool symbol = false;
  for (int i = 0; i < face->num_charmaps; ++i)
    if (face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL)
      symbol = true;
  if (symbol) {
    f.charsets.push_back(SYMBOL_CHARSET);
  } else if (!FT_Select_Charmap(face, FT_ENCODING_UNICODE)) {
    for (auto& p : charsetProbes)
      if (FT_Get_Char_Index(face, p.probe))
        f.charsets.push_back(p.charset);
  }
  // A face with neither a symbol cmap nor any probe character still enumerates, as ANSI_CHARSET.
  if (f.charsets.empty())
    f.charsets.push_back(ANSI_CHARSET);
  FT_ULong length = 0;
  const FT_ULong nameTag = FT_MAKE_TAG('n', 'a', 'm', 'e');
  // The first call with a null buffer only asks for the length; a failed second read leaves
  // nameTable empty, and GetFontData then reads the table from the file.
  if (!FT_Load_Sfnt_Table(face, nameTag, 0, nullptr, &length) && length) {
    f.nameTable.resize(length);
    if (FT_Load_Sfnt_Table(face, nameTag, 0, f.nameTable.data(), &length))
      f.nameTable.clear();
  }
  FT_Done_Face(face);
}

// Adds the face of one font file (once per file and index) to the catalogue: from the cache while the
// file is unchanged, else read from the file's own tables.
void addFaceLocked(Gdi& g, const std::string& file, int index)
{
  // Face indices above 0xFFFF are refused; the insert both tests and marks the pair, so a later
  // listing of the same file is skipped.
  if (index > 0xFFFF || !g.read.insert({file, index}).second)
    return;
  FontFace f;
  // On a cache miss the face is read from the file and handed to rememberFontFace whether or not
  // it named a face.
  if (!cachedFontFace(file, index, f)) {
    readFaceLocked(g, f);
    rememberFontFace(f);
  }
  // Only faces named from an sfnt are appended; indices already handed out stay valid because
  // nothing is ever removed.
  if (f.sfnt)
    g.faces.push_back(std::move(f));
}

// Adds the faces of the files fontconfig lists for the pattern (`complete`: every font) that are not in
// the catalogue yet, in file order. Only the listing comes from fontconfig; faces are named from their
// own tables, or from the cache of what those said.
void addListedFacesLocked(Gdi& g, FcPattern* pattern, bool complete)
{
  // FreeType is set up on the first listing; if that fails nothing is listed, and the next listing
  // tries again.
  if (!g.freetype && FT_Init_FreeType(&g.freetype))
    return;
  // A configuration of its own for each listing: one kept for the process leaves parts of it unreachable.
  // The user's own font files are left out where another user may have put them there, or may yet.
  userFontFilesMayBeRead();
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config)
    return;
  // Only the file path and face index are asked for: names come from the faces' own tables.
  FcObjectSet* fields = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  FcFontSet* set = FcFontList(config, pattern, fields);
  std::vector<std::pair<std::string, int>> files;
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
      continue;
    // A font with no FC_INDEX keeps index 0.
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    files.emplace_back(reinterpret_cast<const char*>(file), index);
  }
  if (set)
    FcFontSetDestroy(set);
  FcObjectSetDestroy(fields);
  FcConfigDestroy(config);
  // Sorted by path, then index, so faces are appended in the same order on every run whatever
  // order fontconfig lists them in.
  std::sort(files.begin(), files.end());
  for (auto& entry : files)
    addFaceLocked(g, entry.first, entry.second);
  saveFontCache(complete, files);
}

// Every font of the machine: only enumerating all families needs them.
void catalogueLocked(Gdi& g)
{
  if (g.catalogued)
    return;
  // Set before listing, so a failed listing is not retried, and familyLocked stops listing per
  // family from then on.
  g.catalogued = true;
  FcPattern* all = FcPatternCreate();
  addListedFacesLocked(g, all, true);
  FcPatternDestroy(all);
}

// The faces of one family (case folded): fontconfig lists the files that may hold it, so looking up a
// font costs the same whatever else the machine has installed. The list is a superset (fontconfig also
// knows a face by its typographic family); callers match the family each face names itself by.
void familyLocked(Gdi& g, const std::u16string& family)
{
  // An empty family is never listed; a family already listed, or any family once everything is
  // catalogued, costs nothing.
  if (g.catalogued || family.empty() || !g.familiesRead.insert(family).second)
    return;
  FcPattern* pattern = FcPatternCreate();
  // The name is already case folded by the callers; fontconfig gets it in that form.
  std::string name = narrow(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  addListedFacesLocked(g, pattern, false);
  FcPatternDestroy(pattern);
}

// Faces in family order (case folded, then as read), the order enumeration reports them in.
std::vector<const FontFace*> facesByFamily(const Gdi& g)
{
  std::vector<const FontFace*> sorted;
  sorted.reserve(g.faces.size());
  for (auto& f : g.faces)
    sorted.push_back(&f);
  // stable_sort keeps faces of one family in the order they were appended.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const FontFace* a, const FontFace* b) { return lessFolded(a->family, b->family); });
  return sorted;
}

// A mismatch in italics costs 1000, more than any weight difference between 1 and 1000: wanting
// 400 upright, a 700 italic face scores 300 + 1000 = 1300 and loses to a 900 upright face at 500.
int faceScore(const FontFace& f, LONG weight, bool italic)
{
  if (weight == 0)
    weight = FW_NORMAL;
  return static_cast<int>(std::abs(f.weight - weight)) + (f.italic != italic ? 1000 : 0);
}

// The face a logical font selects: its family's closest face, else DejaVu Sans, else the first face
// of the first family.
int resolveFaceLocked(Gdi& g, const LOGFONTW& font)
{
  // The face name stops at its first NUL, or at LF_FACESIZE characters when there is none.
  std::u16string wanted =
      foldCase(std::u16string(font.lfFaceName, std::find(font.lfFaceName, font.lfFaceName + LF_FACESIZE, 0)));
  // Each candidate family is listed from fontconfig before its faces are searched; faces of other
  // families that the listing brought in are skipped by the name check.
  for (const std::u16string& family : {wanted, std::u16string(u"dejavu sans")}) {
    familyLocked(g, family);
    int best = -1;
    for (size_t i = 0; i < g.faces.size(); ++i) {
      if (foldCase(g.faces[i].family) != family)
        continue;
      // Strict less-than: among equal scores the face appended first wins.
      if (best < 0 || faceScore(g.faces[i], font.lfWeight, font.lfItalic) <
                          faceScore(g.faces[static_cast<size_t>(best)], font.lfWeight, font.lfItalic))
        best = static_cast<int>(i);
    }
    if (best >= 0)
      return best;
  }
  // Neither family had a face: everything is catalogued and the face that sorts first by family is
  // taken, or -1 when the machine has no sfnt fonts at all.
  catalogueLocked(g);
  if (g.faces.empty())
    return -1;
  // facesByFamily points into g.faces, so subtracting its data pointer gives the face's index.
  return static_cast<int>(facesByFamily(g).front() - g.faces.data());
}

bool textFaceFile(bool bold, bool italic, std::string* file, int* index)
{
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  LOGFONTW font{};
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = italic;
  const char16_t* family = u"DejaVu Sans";
  // Eleven characters fill "DejaVu Sans"; the rest of lfFaceName stays zero from the value
  // initialisation.
  std::copy(family, family + 11, font.lfFaceName);
  int face = resolveFaceLocked(g, font);
  if (face < 0)
    return false;
  *file = g.faces[static_cast<size_t>(face)].file;
  *index = g.faces[static_cast<size_t>(face)].index;
  return true;
}

GdiObject* findGdiLocked(Gdi& g, HGDIOBJ object, GdiObject::Kind kind)
{
  auto it = g.objects.find(reinterpret_cast<uintptr_t>(object));
  // A handle of another kind is treated like an unknown one.
  return it == g.objects.end() || it->second.kind != kind ? nullptr : &it->second;
}

HGDIOBJ addGdiLocked(Gdi& g, GdiObject object)
{
  uintptr_t handle = g.nextHandle;
  g.nextHandle += 4;
  g.objects.emplace(handle, std::move(object));
  return reinterpret_cast<HGDIOBJ>(handle);
}

void setFaceName(LOGFONTW& font, const std::u16string& name)
{
  // At most LF_FACESIZE - 1 characters are kept, and the rest of the array is zeroed so the name
  // is always terminated.
  size_t n = std::min<size_t>(name.size(), LF_FACESIZE - 1);
  std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n), font.lfFaceName);
  std::fill(font.lfFaceName + n, font.lfFaceName + LF_FACESIZE, 0);
}

// The bitmap a memory DC starts with: no pixels.
const int noBitmapStock = 0x7F;

// Each stock object is made on first request and reused from then on; an index handled by no case
// gets null and is not remembered.
HGDIOBJ stockLocked(Gdi& g, int index)
{
  auto it = g.stock.find(index);
  if (it != g.stock.end())
    return reinterpret_cast<HGDIOBJ>(it->second);
  GdiObject object;
  object.stock = true;
  switch (index) {
  case SYSTEM_FONT:
    object.font.lfHeight = 16;
    object.font.lfWeight = FW_BOLD;
    setFaceName(object.font, u"System");
    break;
  case DEFAULT_GUI_FONT:
    object.font.lfHeight = -11;
    object.font.lfWeight = FW_NORMAL;
    setFaceName(object.font, u"MS Shell Dlg");
    break;
  case ANSI_VAR_FONT:
    object.font.lfHeight = 13;
    object.font.lfWeight = FW_NORMAL;
    setFaceName(object.font, u"MS Sans Serif");
    break;
  case WHITE_BRUSH:
  case LTGRAY_BRUSH:
  case GRAY_BRUSH:
  case DKGRAY_BRUSH:
  case BLACK_BRUSH:
  case NULL_BRUSH: {
    // Indexed directly by the stock index, which works because WHITE_BRUSH through NULL_BRUSH are
    // 0 to 5 in this order; the null brush's colour is never drawn.
    static const COLORREF greys[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                     RGB(64, 64, 64), RGB(0, 0, 0), 0};
    object.kind = GdiObject::Brush;
    object.color = greys[index];
    object.null = index == NULL_BRUSH;
    break;
  }
  case noBitmapStock:
    object.kind = GdiObject::Bitmap;
    break;
  case WHITE_PEN:
  case BLACK_PEN:
  case NULL_PEN:
    object.kind = GdiObject::Pen;
    // Both the black and the null pen get colour 0; only `null` tells them apart.
    object.color = index == WHITE_PEN ? RGB(255, 255, 255) : 0;
    object.null = index == NULL_PEN;
    break;
  default:
    return nullptr;
  }
  HGDIOBJ handle = addGdiLocked(g, object);
  g.stock[index] = reinterpret_cast<uintptr_t>(handle);
  return handle;
}

// A DC of a window (its client area, or the whole window), of nothing when window is null, and
// limited to the pixels of paintArea (client coordinates) when given.
HDC newDc(HWND window, bool wholeWindow = false, const PixelRegion* paintArea = nullptr)
{
  RECT client{};
  DcTarget target;
  if (window) {
    // The whole-window rectangle is moved to (0, 0), so the DC's coordinates start at the window's
    // top-left corner.
    if (wholeWindow) {
      GetWindowRect(window, &client);
      OffsetRect(&client, -client.left, -client.top);
    } else {
      GetClientRect(window, &client);
    }
    // With no window, target stays default: no pixels and an empty visible region, so the DC draws
    // nowhere.
    target = windowTarget(window, wholeWindow);
  }
  loadTextFaces();
  // The paint area is in client coordinates; moving it by the target's origin puts it in surface
  // pixels before it narrows what the DC may cover, and its bounds become the DC's clip box.
  if (paintArea) {
    PixelRegion area = *paintArea;
    area.offset(target.origin.x, target.origin.y);
    target.visible.intersect(area);
    client = paintArea->bounds();
  }
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject dc;
  dc.kind = GdiObject::Dc;
  dc.window = window;
  // Every new DC starts with the system font, a white brush and a black pen.
  dc.selectedFont = stockLocked(g, SYSTEM_FONT);
  dc.selectedBrush = stockLocked(g, WHITE_BRUSH);
  dc.selectedPen = stockLocked(g, BLACK_PEN);
  dc.clip = client;
  dc.windowPixels = target.pixels;
  dc.origin = target.origin;
  dc.visible = target.visible;
  return static_cast<HDC>(addGdiLocked(g, dc));
}

// The window whose WM_PAINT the layer is running on this thread: BeginPaint validates only there,
// so a DC taken outside painting (to read the display's resolution) leaves pending painting alone.
thread_local HWND paintingWindow = nullptr;

HWND exchangePaintingWindow(HWND window)
{
  // Returns the previous value so a caller can restore it after a nested paint.
  HWND previous = paintingWindow;
  paintingWindow = window;
  return previous;
}

// A memory DC draws on the bitmap selected into it; its first bitmap is a stock one of no pixels.
HGDIOBJ selectBitmapLocked(Gdi& g, GdiObject* d, HGDIOBJ bitmap)
{
  // A window's DC keeps its window's pixels: selecting a bitmap into it fails with null.
  if (d->window)
    return nullptr;
  GdiObject* b = findGdiLocked(g, bitmap, GdiObject::Bitmap);
  if (!b)
    return nullptr;
  if (!d->selectedBitmap)
    d->selectedBitmap = stockLocked(g, noBitmapStock);
  HGDIOBJ previous = d->selectedBitmap;
  // The reference to the old bitmap's surface is released before taking one on the new bitmap, so
  // each DC holds at most one.
  if (d->surface)
    cairo_surface_destroy(d->surface);
  d->surface = b->pixels ? cairo_surface_reference(b->pixels) : nullptr;
  d->origin = POINT{0, 0};
  d->visible = PixelRegion();
  // Only a bitmap with pixels makes the DC cover anything; the no-pixel stock bitmap leaves the
  // visible region empty and the clip box as it was.
  if (b->pixels) {
    RECT all{0, 0, cairo_image_surface_get_width(b->pixels), cairo_image_surface_get_height(b->pixels)};
    d->visible = PixelRegion(all);
    d->clip = all;
  }
  d->selectedBitmap = bitmap;
  return previous;
}

bool regionPixels(HRGN region, PixelRegion* out)
{
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* r = findGdiLocked(g, region, GdiObject::Region);
  if (!r)
    return false;
  // A null `out` only tests that the handle is a region.
  if (out)
    *out = r->region;
  return true;
}

bool setRegionPixels(HRGN region, const PixelRegion& pixels)
{
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* r = findGdiLocked(g, region, GdiObject::Region);
  if (!r)
    return false;
  r->region = pixels;
  return true;
}

// The face selected into a DC, resolved on first use; -1 when the machine has no fonts.
int dcFaceLocked(Gdi& g, HDC dc)
{
  // The face index is cached on the font object, so every DC sharing the font resolves it once.
  GdiObject* d = findGdiLocked(g, dc, GdiObject::Dc);
  if (!d)
    return -1;
  GdiObject* font = findGdiLocked(g, d->selectedFont, GdiObject::Font);
  if (!font)
    return -1;
  if (font->face < 0)
    font->face = resolveFaceLocked(g, font->font);
  return font->face;
}

} // namespace qorwin_detail

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint)
{
  using namespace qorwin_detail;
  if (!paint || !IsWindow(window))
    return nullptr;
  *paint = PAINTSTRUCT{};
  PixelRegion update;
  bool erase = false;
  // Only the window this thread is painting has its update taken, and only that path may ask for
  // erasing; any other BeginPaint just reads the current update region.
  if (window == paintingWindow)
    erase = takeUpdate(window, &update);
  else
    update = updateRegion(window);
  // The paint rectangle and the new DC's limits both come from the same update region, in client
  // coordinates.
  paint->rcPaint = update.bounds();
  paint->hdc = newDc(window, false, &update);
  // The background is erased before painting when the invalidation asked for it.
  if (erase)
    paint->fErase = SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) ? FALSE : TRUE;
  return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint)
{
  if (!paint)
    return FALSE;
  // Deleting the DC releases its surface reference; the objects selected into it stay alive.
  return DeleteDC(paint->hdc);
}

HDC GetDC(HWND window)
{
  using namespace qorwin_detail;
  // A null window is accepted and gives a DC that draws nowhere.
  if (window && !IsWindow(window))
    return nullptr;
  return newDc(window);
}

HDC GetWindowDC(HWND window)
{
  using namespace qorwin_detail;
  if (window && !IsWindow(window))
    return nullptr;
  return newDc(window, true);
}

int ReleaseDC(HWND, HDC dc)
{
  return DeleteDC(dc);
}

// The DC passed in is ignored: the new DC has no window and no bitmap until one is selected.
HDC CreateCompatibleDC(HDC)
{
  return qorwin_detail::newDc(nullptr);
}

BOOL DeleteDC(HDC dc)
{
  using namespace qorwin_detail;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* d = findGdiLocked(g, dc, GdiObject::Dc);
  if (!d)
    return FALSE;
  // Releases the DC's reference on its surface before the record, and with it the window pixels it
  // held, is erased.
  if (d->surface)
    cairo_surface_destroy(d->surface);
  g.objects.erase(reinterpret_cast<uintptr_t>(dc));
  return TRUE;
}

HWND WindowFromDC(HDC dc)
{
  using namespace qorwin_detail;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* d = findGdiLocked(g, dc, GdiObject::Dc);
  return d ? d->window : nullptr;
}

HGDIOBJ GetStockObject(int index)
{
  using namespace qorwin_detail;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  return stockLocked(g, index);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
  using namespace qorwin_detail;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* d = findGdiLocked(g, dc, GdiObject::Dc);
  auto it = g.objects.find(reinterpret_cast<uintptr_t>(object));
  // A DC cannot be selected; the error is set for unknown handles too.
  if (!d || it == g.objects.end() || it->second.kind == GdiObject::Dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The region is copied, so later changes to the region object do not move the clip; the handle
  // value returned is the clip's region kind, not a previous object.
  if (it->second.kind == GdiObject::Region) {
    // Selecting a region sets the clip region to a copy of it.
    d->userClip = it->second.region;
    d->hasUserClip = true;
    return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(d->userClip.rects().size() > 1 ? COMPLEXREGION
                                                            : d->userClip.empty()            ? NULLREGION
                                                                                             : SIMPLEREGION));
  }
  if (it->second.kind == GdiObject::Bitmap)
    return selectBitmapLocked(g, d, object);
  // Fonts, brushes and pens each have one slot; the handle is stored as given and only looked up
  // when drawing.
  HGDIOBJ* slot = it->second.kind == GdiObject::Font    ? &d->selectedFont
                  : it->second.kind == GdiObject::Brush ? &d->selectedBrush
                                                        : &d->selectedPen;
  HGDIOBJ previous = *slot;
  *slot = object;
  return previous;
}

BOOL DeleteObject(HGDIOBJ object)
{
  using namespace qorwin_detail;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  auto it = g.objects.find(reinterpret_cast<uintptr_t>(object));
  if (it == g.objects.end() || it->second.kind == GdiObject::Dc)
    return FALSE;
  if (it->second.stock)
    return TRUE;
  // An object still selected into any DC is refused, so DC slots never point at erased handles.
  for (auto& entry : g.objects)
    if (entry.second.kind == GdiObject::Dc &&
        (entry.second.selectedFont == object || entry.second.selectedBrush == object ||
         entry.second.selectedPen == object || entry.second.selectedBitmap == object))
      return FALSE;
  // A bitmap drops its reference on its pixels; a DC that had it selected was refused above.
  if (it->second.pixels)
    cairo_surface_destroy(it->second.pixels);
  g.objects.erase(reinterpret_cast<uintptr_t>(object));
  return TRUE;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID out)
{
  using namespace qorwin_detail;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  // Only fonts answer; any other kind gives 0.
  GdiObject* o = findGdiLocked(g, object, GdiObject::Font);
  if (!o)
    return 0;
  // A null buffer asks for the size of a LOGFONTW; a smaller buffer gets the leading `size` bytes.
  if (!out)
    return sizeof(LOGFONTW);
  int n = std::min<int>(size, sizeof(LOGFONTW));
  if (n <= 0)
    return 0;
  std::memcpy(out, &o->font, static_cast<size_t>(n));
  return n;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
  using namespace qorwin_detail;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* d = findGdiLocked(g, dc, GdiObject::Dc);
  if (!d)
    return nullptr;
  // Only font, brush and pen types answer; any other type gives null.
  return type == OBJ_FONT ? d->selectedFont : type == OBJ_BRUSH ? d->selectedBrush : type == OBJ_PEN ? d->selectedPen : nullptr;
}

HFONT CreateFontIndirectW(const LOGFONTW* font)
{
  using namespace qorwin_detail;
  if (!font) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject object;
  object.font = *font;
  // The last character is forced to NUL so the face name is always terminated, whatever the caller
  // passed.
  object.font.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(addGdiLocked(g, object));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName)
{
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfEscapement = escapement;
  font.lfOrientation = orientation;
  font.lfWeight = weight;
  font.lfItalic = static_cast<BYTE>(italic);
  font.lfUnderline = static_cast<BYTE>(underline);
  font.lfStrikeOut = static_cast<BYTE>(strikeOut);
  font.lfCharSet = static_cast<BYTE>(charSet);
  font.lfOutPrecision = static_cast<BYTE>(outPrecision);
  font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  font.lfQuality = static_cast<BYTE>(quality);
  font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // setFaceName truncates a name longer than LF_FACESIZE - 1 characters.
  if (faceName)
    qorwin_detail::setFaceName(font, faceName);
  return CreateFontIndirectW(&font);
}

int EnumFontFamiliesExW(HDC dc, LPLOGFONTW font, FONTENUMPROCW proc, LPARAM param, DWORD)
{
  using namespace qorwin_detail;
  if (!font || !proc)
    return 0;
  struct Entry
  {
    ENUMLOGFONTEXW logFont;
    TEXTMETRICW metrics;
  };
  // Results are collected under the GDI lock and the callback runs after it is released, so a
  // callback may call GDI functions without the non-recursive mutex blocking it.
  std::vector<Entry> entries;
  {
    auto& g = gdi();
    std::lock_guard<std::mutex> guard(g.lock);
    if (!findGdiLocked(g, dc, GdiObject::Dc))
      return 0;
    std::u16string wanted = foldCase(
        std::u16string(font->lfFaceName, std::find(font->lfFaceName, font->lfFaceName + LF_FACESIZE, 0)));
    // Enumerating every family needs the whole catalogue; a named family only lists that family.
    if (wanted.empty())
      catalogueLocked(g);
    else
      familyLocked(g, wanted);
    std::vector<const FontFace*> sorted = facesByFamily(g);
    std::vector<const FontFace*> chosen;
    if (wanted.empty()) {
      // Every family once, by its regular face.
      for (size_t i = 0; i < sorted.size();) {
        size_t j = i;
        const FontFace* best = sorted[i];
        while (j < sorted.size() && foldCase(sorted[j]->family) == foldCase(sorted[i]->family)) {
          // Strict less-than keeps the earliest of equally scored faces.
          if (faceScore(*sorted[j], FW_NORMAL, false) < faceScore(*best, FW_NORMAL, false))
            best = sorted[j];
          ++j;
        }
        chosen.push_back(best);
        i = j;
      }
    } else {
      // Every face of the family named.
      for (const FontFace* f : sorted)
        if (foldCase(f->family) == wanted)
          chosen.push_back(f);
    }
    for (const FontFace* f : chosen) {
      // One entry per charset of the face; a request for one charset other than DEFAULT_CHARSET
      // keeps only faces that list it.
      for (BYTE charset : f->charsets) {
        if (font->lfCharSet != DEFAULT_CHARSET && font->lfCharSet != charset)
          continue;
        Entry e{};
        LOGFONTW& lf = e.logFont.elfLogFont;
        // Metrics are the ones read at a 16-pixel em: an ascent of 14 and a descent of 3 report a
        // height of 17.
        lf.lfHeight = f->ascent + f->descent;
        lf.lfWidth = f->averageWidth;
        lf.lfWeight = f->weight;
        lf.lfItalic = f->italic ? 1 : 0;
        lf.lfCharSet = charset;
        lf.lfOutPrecision = OUT_STROKE_PRECIS;
        lf.lfClipPrecision = CLIP_STROKE_PRECIS;
        lf.lfQuality = DRAFT_QUALITY;
        lf.lfPitchAndFamily =
            static_cast<BYTE>((f->fixedPitch ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_SWISS));
        setFaceName(lf, f->family);
        auto copy = [](WCHAR* out, size_t size, const std::u16string& text) {
          size_t n = std::min(text.size(), size - 1);
          std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), out);
          out[n] = 0;
        };
        copy(e.logFont.elfFullName, LF_FULLFACESIZE, f->fullName);
        copy(e.logFont.elfStyle, LF_FACESIZE, f->style);
        copy(e.logFont.elfScript, LF_FACESIZE, scriptName(charset));
        TEXTMETRICW& tm = e.metrics;
        tm.tmHeight = f->ascent + f->descent;
        tm.tmAscent = f->ascent;
        tm.tmDescent = f->descent;
        tm.tmAveCharWidth = f->averageWidth;
        tm.tmMaxCharWidth = f->maxWidth;
        tm.tmWeight = f->weight;
        tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
        tm.tmFirstChar = 0x20;
        tm.tmLastChar = 0xFFFC;
        tm.tmDefaultChar = 0x1F;
        tm.tmBreakChar = 0x20;
        tm.tmItalic = lf.lfItalic;
        // The low bit is set for variable pitch, as that flag works the other way round to its
        // name; 0x02 marks a vector font.
        tm.tmPitchAndFamily = static_cast<BYTE>((f->fixedPitch ? 0 : 1) | 0x04 /* TMPF_TRUETYPE */ | 0x02);
        tm.tmCharSet = charset;
        entries.push_back(e);
      }
    }
  }
  // With no entries the answer is 1; otherwise it is the last callback's result, 0 when a callback
  // stopped the enumeration.
  int last = 1;
  for (auto& e : entries) {
    last = proc(&e.logFont.elfLogFont, &e.metrics, TRUETYPE_FONTTYPE, param);
    if (!last)
      break;
  }
  return last;
}

DWORD GetFontData(HDC dc, DWORD table, DWORD offset, LPVOID buffer, DWORD size)
{
  using namespace qorwin_detail;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  int faceIndex = dcFaceLocked(g, dc);
  // dcFaceLocked resolves the DC's font first; no face or no FreeType answers GDI_ERROR.
  if (faceIndex < 0 || !g.freetype)
    return GDI_ERROR;
  const FontFace& f = g.faces[static_cast<size_t>(faceIndex)];
  std::vector<unsigned char> data;
  // Compared in the caller's byte order, first character in the lowest byte.
  const DWORD nameTag = 'n' | ('a' << 8) | ('m' << 16) | (static_cast<DWORD>('e') << 24);
  // The name table kept when the face was read is answered without opening the file.
  if (table == nameTag && !f.nameTable.empty()) {
    data = f.nameTable;
  } else if (table == 0) {
    std::ifstream in(f.file, std::ios::binary);
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (data.empty())
      return GDI_ERROR;
  } else {
    FT_Face face = nullptr;
    if (FT_New_Face(g.freetype, f.file.c_str(), f.index, &face))
      return GDI_ERROR;
    // The caller's tag has its first character in the lowest byte; FreeType's in the highest.
    FT_ULong tag = ((table & 0xFF) << 24) | ((table & 0xFF00) << 8) | ((table >> 8) & 0xFF00) | (table >> 24);
    FT_ULong length = 0;
    bool found = !FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length);
    if (found) {
      data.resize(length);
      // A table of zero length counts as found, with no bytes to copy.
      found = length == 0 || !FT_Load_Sfnt_Table(face, tag, 0, data.data(), &length);
    }
    FT_Done_Face(face);
    if (!found)
      return GDI_ERROR;
  }
  // An offset equal to the size is allowed and leaves 0 bytes available.
  if (offset > data.size())
    return GDI_ERROR;
  DWORD available = static_cast<DWORD>(data.size() - offset);
  // A null buffer or zero size asks only how many bytes remain from the offset.
  if (!buffer || size == 0)
    return available;
  DWORD n = std::min(size, available);
  std::memcpy(buffer, data.data() + offset, n);
  return n;
}

int GetTextFaceW(HDC dc, int size, LPWSTR out)
{
  using namespace qorwin_detail;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  int faceIndex = dcFaceLocked(g, dc);
  if (faceIndex < 0)
    return 0;
  // The family of the resolved face, not the name the font asked for: a font asking for a missing
  // family reports the fallback's family.
  const std::u16string& name = g.faces[static_cast<size_t>(faceIndex)].family;
  // Without a buffer the answer is the length plus one for the terminator; with one it is the
  // characters copied plus one.
  if (!out)
    return static_cast<int>(name.size()) + 1;
  if (size <= 0)
    return 0;
  int n = std::min(static_cast<int>(name.size()), size - 1);
  std::copy(name.begin(), name.begin() + n, out);
  out[n] = 0;
  return n + 1;
}

// Drawing: a record of each call (qorwin::drawRecords), pixels on the DC's surface, and the
// text measured as it draws.

namespace qorwin_detail {

struct TextMetric
{
  LONG em;
  LONG advance; // the average character width
  LONG line;
  TextStyle style;

  // The width a line draws at, in whole pixels.
  LONG width(const std::u16string& text) const { return textWidth(text, style); }
};

// Text metrics come from the logical font alone, with no face data: lfHeight 16 gives em 16,
// advance 8 and line (96 + 2) / 5 = 19.
TextMetric metricOf(const LOGFONTW& font)
{
  LONG em = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
  if (em == 0)
    em = 12;
  TextMetric m{em, (em + 1) / 2, (em * 6 + 2) / 5, TextStyle{}};
  m.style.em = em;
  const std::u16string face(font.lfFaceName, std::find(font.lfFaceName, font.lfFaceName + LF_FACESIZE, 0));
  // Bold from the weight, or from "bold" anywhere in the case-folded face name.
  m.style.bold = font.lfWeight >= FW_SEMIBOLD || foldCase(face).find(u"bold") != std::u16string::npos;
  m.style.italic = font.lfItalic != 0;
  m.style.underline = font.lfUnderline != 0;
  return m;
}

// The DC and, for drawing, the font it has selected; lock held.
GdiObject* dcLocked(Gdi& g, HDC dc)
{
  return findGdiLocked(g, dc, GdiObject::Dc);
}

TextMetric dcMetricLocked(Gdi& g, GdiObject* d)
{
  GdiObject* font = findGdiLocked(g, d->selectedFont, GdiObject::Font);
  // A DC whose font handle is not a font measures with an all-default logical font, that is with
  // em 12.
  return metricOf(font ? font->font : LOGFONTW{});
}

COLORREF objectColorLocked(Gdi& g, HGDIOBJ object, bool* null)
{
  // A system colour index plus one stands for that colour's brush, as in a window class.
  auto value = reinterpret_cast<uintptr_t>(object);
  // Values 1 to COLOR_MENUBAR + 1 are system-colour brushes; nextHandle starts above this range,
  // so no handle can be mistaken for one.
  if (value >= 1 && value <= COLOR_MENUBAR + 1) {
    if (null)
      *null = false;
    return systemColor(static_cast<int>(value) - 1);
  }
  auto it = g.objects.find(reinterpret_cast<uintptr_t>(object));
  // Anything that is neither a brush nor a pen is reported as null with colour 0, so callers draw
  // nothing with it.
  if (it == g.objects.end() || (it->second.kind != GdiObject::Brush && it->second.kind != GdiObject::Pen)) {
    if (null)
      *null = true;
    return 0;
  }
  if (null)
    *null = it->second.null;
  return it->second.color;
}

// The surface a DC draws on (null for none), made now for a window's DC that had not used it yet.
cairo_surface_t* dcSurfaceLocked(GdiObject* d)
{
  // A window DC takes its surface only on first use, so a DC that never draws or reads never takes
  // one.
  if (!d->surface && d->windowPixels)
    d->surface = pixelSurface(*d->windowPixels);
  return d->surface;
}

bool hasSurfaceLocked(const GdiObject* d)
{
  // True for a window DC before its surface is taken; blit and GetPixel use it to test without
  // taking the surface.
  return d->surface || d->windowPixels;
}

// A Cairo context on a DC's surface, clipped to what the DC may cover, with user space in the DC's
// coordinates and anti-aliasing off; null when the DC draws nowhere.
cairo_t* dcCairoLocked(GdiObject* d)
{
  // Null when the DC covers no pixels or has no surface, so every drawing path must check it.
  if (d->visible.empty() || !dcSurfaceLocked(d))
    return nullptr;
  cairo_t* cr = cairo_create(d->surface);
  // The visible region is applied before the translation, so it is in surface pixels; the user
  // clip comes after it, in the DC's coordinates.
  d->visible.clip(cr);
  cairo_translate(cr, d->origin.x, d->origin.y);
  if (d->hasUserClip)
    d->userClip.clip(cr);
  // Anti-aliasing off keeps whole-pixel rectangles exact.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  return cr;
}

int regionKind(const PixelRegion& pixels)
{
  return pixels.empty() ? NULLREGION : pixels.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void setColor(cairo_t* cr, COLORREF color)
{
  cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

void fillPixels(cairo_t* cr, LONG left, LONG top, LONG right, LONG bottom, COLORREF color)
{
  // An empty or inverted rectangle draws nothing.
  if (right <= left || bottom <= top)
    return;
  setColor(cr, color);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_fill(cr);
}

// A one-pixel frame just inside the rectangle.
void framePixels(cairo_t* cr, const RECT& r, COLORREF color, LONG width = 1)
{
  // A rectangle too small for a hollow frame is filled: 2 by 2 fills, while 3 by 3 leaves its
  // centre pixel.
  if (r.right - r.left <= 2 * width || r.bottom - r.top <= 2 * width) {
    fillPixels(cr, r.left, r.top, r.right, r.bottom, color);
    return;
  }
  // Top and bottom rows take full width; the side columns fill only between them, so no pixel is
  // painted twice.
  fillPixels(cr, r.left, r.top, r.right, r.top + width, color);
  fillPixels(cr, r.left, r.bottom - width, r.right, r.bottom, color);
  fillPixels(cr, r.left, r.top + width, r.left + width, r.bottom - width, color);
  fillPixels(cr, r.right - width, r.top + width, r.right, r.bottom - width, color);
}

// A line of one-pixel steps from (x0, y0) towards (x1, y1), the end point left out.
void linePixels(cairo_t* cr, LONG x0, LONG y0, LONG x1, LONG y1, COLORREF color)
{
  // Horizontal and vertical lines are one rectangle: from x 5 to x 2 fills pixels 3 to 5, leaving
  // out 2.
  if (y0 == y1) {
    fillPixels(cr, std::min(x0, x1 + 1), y0, std::max(x0 + 1, x1), y0 + 1, color);
    return;
  }
  if (x0 == x1) {
    fillPixels(cr, x0, std::min(y0, y1 + 1), x0 + 1, std::max(y0 + 1, y1), color);
    return;
  }
  // Otherwise a Bresenham walk adds one pixel square per step and fills them together once the end
  // point is reached.
  setColor(cr, color);
  LONG dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  LONG sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  LONG error = dx + dy;
  while (x0 != x1 || y0 != y1) {
    cairo_rectangle(cr, x0, y0, 1, 1);
    LONG twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
  cairo_fill(cr);
}

// Draws what a shape record describes.
void rasterLocked(GdiObject* d, const qorwin::DrawRecord& r)
{
  // Each shape gets its own context, freed before returning.
  cairo_t* cr = dcCairoLocked(d);
  if (!cr)
    return;
  const RECT& box = r.rect;
  switch (r.op) {
  case qorwin::DrawRecord::FillRect:
  // A pattern block and a pixel are both plain rectangles in the record's colour.
  case qorwin::DrawRecord::PatBlt:
  case qorwin::DrawRecord::Pixel:
    fillPixels(cr, box.left, box.top, box.right, box.bottom, r.color);
    break;
  case qorwin::DrawRecord::FrameRect:
    framePixels(cr, box, r.color);
    break;
  case qorwin::DrawRecord::Line:
    linePixels(cr, box.left, box.top, box.right, box.bottom, r.color);
    break;
  case qorwin::DrawRecord::Rectangle:
    // The fill comes first, so the frame is drawn over its border pixels.
    if (!r.noFill)
      fillPixels(cr, box.left, box.top, box.right, box.bottom, r.fill);
    if (!r.noPen)
      framePixels(cr, box, r.color);
    break;
  case qorwin::DrawRecord::Ellipse:
    cairo_save(cr);
    cairo_translate(cr, (box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0);
    // The path is scaled to radii one pixel less than half the box, never below a half pixel, and
    // built around the box centre.
    cairo_scale(cr, std::max<LONG>(box.right - box.left - 1, 1) / 2.0, std::max<LONG>(box.bottom - box.top - 1, 1) / 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
    // Restored before stroking so the one-pixel line width is not scaled with the ellipse.
    cairo_restore(cr);
    if (!r.noFill) {
      setColor(cr, r.fill);
      cairo_fill_preserve(cr);
    }
    if (!r.noPen) {
      setColor(cr, r.color);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
    // fill_preserve and stroke can leave a path behind; clearing it keeps it from leaking into
    // later drawing on this context.
    cairo_new_path(cr);
    break;
  case qorwin::DrawRecord::FocusRect: {
    // Every other pixel of the frame inverted, so drawing it twice takes it away.
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (LONG x = box.left; x < box.right; x += 2) {
      cairo_rectangle(cr, x, box.top, 1, 1);
      if (box.bottom - 1 > box.top)
        cairo_rectangle(cr, x, box.bottom - 1, 1, 1);
    }
    // The side columns start two pixels down and stop above the bottom row, so no corner pixel is
    // inverted twice.
    for (LONG y = box.top + 2; y < box.bottom - 1; y += 2) {
      cairo_rectangle(cr, box.left, y, 1, 1);
      if (box.right - 1 > box.left)
        cairo_rectangle(cr, box.right - 1, y, 1, 1);
    }
    cairo_fill(cr);
    break;
  }
  default:
    break;
  }
  cairo_destroy(cr);
}

void recordLocked(Gdi& g, GdiObject* d, qorwin::DrawRecord record)
{
  g.records[d->window].push_back(std::move(record));
}

HGDIOBJ addColorObject(GdiObject::Kind kind, COLORREF color, bool null)
{
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject object;
  object.kind = kind;
  // The top byte is masked off, so only the red, green and blue bytes are kept.
  object.color = color & 0x00FFFFFF;
  object.null = null;
  return addGdiLocked(g, object);
}

// The text as shown: without DT_NOPREFIX, "&x" shows x and "&&" one ampersand.
std::u16string shownText(LPCWSTR text, int length, UINT format)
{
  std::u16string raw;
  // A negative length means a NUL-terminated text.
  if (text)
    raw = length < 0 ? std::u16string(text) : std::u16string(text, static_cast<size_t>(length));
  if (format & DT_NOPREFIX)
    return raw;
  std::u16string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == u'&') {
      // The character after an ampersand is kept and the ampersand dropped: "&&Save &As" shows
      // "&Save As"; an ampersand at the very end is dropped alone.
      if (i + 1 < raw.size())
        out += raw[++i];
      continue;
    }
    out += raw[i];
  }
  return out;
}

// The lines of a text for a format and a rectangle width in pixels.
std::vector<std::u16string> textLines(const std::u16string& text, UINT format, LONG width, const TextMetric& m)
{
  std::vector<std::u16string> lines;
  if (text.empty())
    return lines;
  // A single line drops carriage returns and line feeds instead of breaking there.
  if (format & DT_SINGLELINE) {
    std::u16string line;
    for (char16_t c : text)
      if (c != u'\r' && c != u'\n')
        line += c;
    lines.push_back(line);
    return lines;
  }
  // Each line feed starts a paragraph; carriage returns are dropped, so "a\r\nb" gives two lines.
  std::vector<std::u16string> paragraphs(1);
  for (char16_t c : text) {
    if (c == u'\n')
      paragraphs.emplace_back();
    else if (c != u'\r')
      paragraphs.back() += c;
  }
  for (const std::u16string& paragraph : paragraphs) {
    // Without DT_WORDBREAK each paragraph is one line, however wide.
    if (!(format & DT_WORDBREAK)) {
      lines.push_back(paragraph);
      continue;
    }
    // Greedy breaking at spaces; a word wider than the rectangle keeps a line of its own.
    std::u16string line;
    bool any = false;
    size_t at = 0;
    // Running to `at <= size` handles the last word, which ends at the paragraph's end;
    // consecutive spaces give empty words, which are skipped, so runs of spaces collapse to one.
    while (at <= paragraph.size()) {
      size_t end = paragraph.find(u' ', at);
      if (end == std::u16string::npos)
        end = paragraph.size();
      std::u16string word = paragraph.substr(at, end - at);
      at = end + 1;
      if (word.empty())
        continue;
      std::u16string candidate = any ? line + u' ' + word : word;
      // The first word always fits; each next word joins the line only while the joined line is no
      // wider than the rectangle.
      if (!any || m.width(candidate) <= width) {
        line = candidate;
        any = true;
      } else {
        lines.push_back(line);
        line = word;
      }
    }
    // Every paragraph adds at least one line, so an empty paragraph is an empty line.
    lines.push_back(line);
  }
  return lines;
}

int drawText(HDC dc, LPCWSTR text, int length, LPRECT rect, UINT format)
{
  // No rectangle and no text both answer 0, as does an unknown DC.
  if (!rect)
    return 0;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* d = dcLocked(g, dc);
  if (!d || !text)
    return 0;
  TextMetric m = dcMetricLocked(g, d);
  // An empty text measures as on the system: no width, one line's height on a single line and none
  // across lines; either way the answer is one line's height.
  const bool empty = length == 0 || (length < 0 && !text[0]);
  if (empty && (format & DT_CALCRECT)) {
    rect->right = rect->left;
    rect->bottom = rect->top + ((format & DT_SINGLELINE) ? m.line : 0);
    return m.line;
  }
  std::u16string shown = shownText(text, length, format);
  // Lines are broken against the rectangle's width even when DT_CALCRECT only measures.
  std::vector<std::u16string> lines = textLines(shown, format, rect->right - rect->left, m);
  LONG widest = 0;
  for (const auto& line : lines)
    widest = std::max(widest, m.width(line));
  LONG height = static_cast<LONG>(lines.size()) * m.line;
  // Measuring only: the rectangle is widened or narrowed to the widest line and made as tall as
  // the lines, and nothing is drawn or recorded.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  // Only a single line that overflows is cut; the loop removes at least one character before
  // testing, and may cut the text down to the ellipsis alone.
  if ((format & DT_END_ELLIPSIS) && lines.size() == 1 && widest > rect->right - rect->left) {
    // The longest start that fits with the ellipsis after it.
    std::u16string cut = lines[0];
    do
      cut.pop_back();
    while (!cut.empty() && m.width(cut + u"...") > rect->right - rect->left);
    lines[0] = cut + u"...";
    widest = m.width(lines[0]);
  }
  qorwin::DrawRecord r;
  r.op = qorwin::DrawRecord::Text;
  LONG top = rect->top;
  // Vertical alignment applies only to single-line text; multi-line text starts at the top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      top = rect->top + (rect->bottom - rect->top - height) / 2;
    else if (format & DT_BOTTOM)
      top = rect->bottom - height;
  }
  LONG left = rect->left;
  // DT_CENTER wins over DT_RIGHT, here and in the per-line alignment below.
  if (format & DT_CENTER)
    left = rect->left + (rect->right - rect->left - widest) / 2;
  else if (format & DT_RIGHT)
    left = rect->right - widest;
  // The record holds the bounds of the text as placed, with its lines joined by line feeds.
  r.rect = RECT{left, top, left + widest, top + height};
  for (size_t i = 0; i < lines.size(); ++i)
    r.text += (i ? u"\n" : u"") + lines[i];
  r.color = d->textColor;
  r.format = format;
  r.backgroundMode = d->bkMode;
  r.background = d->bkColor;
  TextStyle style = m.style;
  style.color = d->textColor;
  style.align = (format & DT_CENTER) ? 1 : (format & DT_RIGHT) ? 2 : 0;
  if (GdiObject* font = findGdiLocked(g, d->selectedFont, GdiObject::Font)) {
    r.face = font->font.lfFaceName;
    r.fontHeight = font->font.lfHeight;
  }
  if (cairo_t* cr = dcCairoLocked(d)) {
    // Unless DT_NOCLIP is set, drawing is also clipped to the caller's rectangle.
    if (!(format & DT_NOCLIP)) {
      cairo_rectangle(cr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
      cairo_clip(cr);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      LONG width = m.width(lines[i]);
      // Each line is aligned on its own, so centred lines of different widths each sit centred.
      LONG x = style.align == 1 ? rect->left + (rect->right - rect->left - width) / 2
               : style.align == 2 ? rect->right - width
                                  : rect->left;
      LONG y = top + static_cast<LONG>(i) * m.line;
      // An opaque background is filled behind each line only as wide as that line.
      if (d->bkMode == OPAQUE)
        fillPixels(cr, x, y, x + width, y + m.line, d->bkColor);
      drawTextLine(cr, lines[i], x, y, width, style);
    }
    cairo_destroy(cr);
  }
  recordLocked(g, d, std::move(r));
  // Empty text still answers one line's height.
  return empty ? m.line : height;
}

// Records a shape drawn with a colour taken from the DC; false for an unknown DC.
bool recordShape(HDC dc, qorwin::DrawRecord::Op op, const RECT& rect, HGDIOBJ colorObject, bool useBrush,
                 bool usePen)
{
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* d = dcLocked(g, dc);
  if (!d)
    return false;
  qorwin::DrawRecord r;
  r.op = op;
  r.rect = rect;
  bool null = false;
  // An explicit brush (FillRect, FrameRect) decides the colour; a null one draws nothing but still
  // succeeds.
  if (colorObject) {
    r.color = objectColorLocked(g, colorObject, &null);
    if (null)
      return true;
  }
  if (usePen) {
    r.color = objectColorLocked(g, d->selectedPen, &null);
    // A line drawn with a null pen draws and records nothing; other shapes keep their fill and
    // only skip the frame.
    if (null && op == qorwin::DrawRecord::Line)
      return true;
    r.noPen = null;
  }
  if (useBrush) {
    bool noFill = false;
    COLORREF fill = objectColorLocked(g, d->selectedBrush, &noFill);
    // A pattern block paints in the brush colour alone; with a null brush nothing happens.
    if (op == qorwin::DrawRecord::PatBlt) {
      if (noFill)
        return true;
      r.color = fill;
    } else {
      r.fill = fill;
      r.noFill = noFill;
    }
  }
  rasterLocked(d, r);
  recordLocked(g, d, std::move(r));
  return true;
}

} // namespace qorwin_detail

int GetDeviceCaps(HDC dc, int index)
{
  using namespace qorwin_detail;
  {
    // The GDI lock is released before state().lock is taken, so this call never holds both.
    auto& g = gdi();
    std::lock_guard<std::mutex> guard(g.lock);
    if (!dcLocked(g, dc))
      return 0;
  }
  // The answers come from the shared state, whatever DC was given.
  std::lock_guard<std::mutex> guard(state().lock);
  switch (index) {
  case LOGPIXELSX:
  case LOGPIXELSY:
    return state().dpi;
  case HORZRES:
    return state().screenWidth;
  case VERTRES:
    return state().screenHeight;
  case BITSPIXEL:
    return 32;
  default:
    return 0;
  }
}

HBRUSH CreateSolidBrush(COLORREF color)
{
  return static_cast<HBRUSH>(qorwin_detail::addColorObject(qorwin_detail::GdiObject::Brush, color, false));
}

HPEN CreatePen(int style, int, COLORREF color)
{
  // Only the style's null case matters; the width is ignored and every other style draws a solid
  // one-pixel line.
  return static_cast<HPEN>(qorwin_detail::addColorObject(qorwin_detail::GdiObject::Pen, color, style == PS_NULL));
}

COLORREF GetBrushColor(HBRUSH brush)
{
  using namespace qorwin_detail;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* b = findGdiLocked(g, brush, GdiObject::Brush);
  return b ? b->color : CLR_INVALID;
}

namespace qorwin_detail {

// Reads or swaps one field of a DC's state; `fallback` for an unknown DC.
template <class T> T swapDcField(HDC dc, T GdiObject::*field, const T* value, T fallback)
{
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* d = dcLocked(g, dc);
  if (!d)
    return fallback;
  T previous = d->*field;
  if (value)
    d->*field = *value;
  return previous;
}

} // namespace qorwin_detail

COLORREF SetTextColor(HDC dc, COLORREF color)
{
  // Colours are stored without the top byte, so the returned previous colour never has one either.
  color &= 0x00FFFFFF;
  return qorwin_detail::swapDcField(dc, &qorwin_detail::GdiObject::textColor, &color, CLR_INVALID);
}

COLORREF GetTextColor(HDC dc)
{
  return qorwin_detail::swapDcField<COLORREF>(dc, &qorwin_detail::GdiObject::textColor, nullptr, CLR_INVALID);
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
  color &= 0x00FFFFFF;
  return qorwin_detail::swapDcField(dc, &qorwin_detail::GdiObject::bkColor, &color, CLR_INVALID);
}

COLORREF GetBkColor(HDC dc)
{
  return qorwin_detail::swapDcField<COLORREF>(dc, &qorwin_detail::GdiObject::bkColor, nullptr, CLR_INVALID);
}

int SetBkMode(HDC dc, int mode)
{
  // Only the two known modes are stored; any other answers 0 without touching the DC.
  if (mode != TRANSPARENT && mode != OPAQUE)
    return 0;
  return qorwin_detail::swapDcField(dc, &qorwin_detail::GdiObject::bkMode, &mode, 0);
}

int GetBkMode(HDC dc)
{
  return qorwin_detail::swapDcField<int>(dc, &qorwin_detail::GdiObject::bkMode, nullptr, 0);
}

int GetClipBox(HDC dc, LPRECT rect)
{
  if (!rect)
    return 0;
  using namespace qorwin_detail;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* d = dcLocked(g, dc);
  if (!d)
    return ERROR;
  // The clip box is the DC's area, narrowed by the user clip when one is set, so its kind is
  // NULLREGION once the clip excludes everything.
  PixelRegion area(d->clip);
  if (d->hasUserClip)
    area.intersect(d->userClip);
  *rect = area.bounds();
  return regionKind(area);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
  return rect && qorwin_detail::recordShape(dc, qorwin::DrawRecord::FillRect, *rect, brush, false, false);
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
  return rect && qorwin_detail::recordShape(dc, qorwin::DrawRecord::FrameRect, *rect, brush, false, false);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD)
{
  return qorwin_detail::recordShape(dc, qorwin::DrawRecord::PatBlt, RECT{x, y, x + width, y + height}, nullptr,
                                    true, false);
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous)
{
  POINT to{x, y};
  // (-1, -1) is the answer for an unknown DC, so that old position reads as failure unless the new
  // point itself has a -1 in it.
  POINT old = qorwin_detail::swapDcField(dc, &qorwin_detail::GdiObject::position, &to, POINT{-1, -1});
  if (previous)
    *previous = old;
  return old.x != -1 || old.y != -1 || x == -1 || y == -1;
}

BOOL LineTo(HDC dc, int x, int y)
{
  POINT to{x, y};
  // The line runs from the old position, and the position moves to the end point before the line
  // is drawn; the end pixel itself is left out.
  POINT from = qorwin_detail::swapDcField(dc, &qorwin_detail::GdiObject::position, &to, POINT{x, y});
  return qorwin_detail::recordShape(dc, qorwin::DrawRecord::Line, RECT{from.x, from.y, x, y}, nullptr, false,
                                    true);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
  using namespace qorwin_detail;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* d = dcLocked(g, dc);
  if (!d)
    return CLR_INVALID;
  qorwin::DrawRecord r;
  r.op = qorwin::DrawRecord::Pixel;
  r.rect = RECT{x, y, x + 1, y + 1};
  // The colour is stored and answered without its top byte; nothing reads the pixel back to report
  // what was actually drawn.
  r.color = color & 0x00FFFFFF;
  rasterLocked(d, r);
  recordLocked(g, d, r);
  return r.color;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
  return qorwin_detail::recordShape(dc, qorwin::DrawRecord::Rectangle, RECT{left, top, right, bottom}, nullptr,
                                    true, true);
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
  return qorwin_detail::recordShape(dc, qorwin::DrawRecord::Ellipse, RECT{left, top, right, bottom}, nullptr,
                                    true, true);
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
  return rect && qorwin_detail::recordShape(dc, qorwin::DrawRecord::FocusRect, *rect, nullptr, false, false);
}

int DrawTextW(HDC dc, LPCWSTR text, int length, LPRECT rect, UINT format)
{
  return qorwin_detail::drawText(dc, text, length, rect, format);
}

int DrawTextExW(HDC dc, LPWSTR text, int length, LPRECT rect, UINT format, LPDRAWTEXTPARAMS)
{
  return qorwin_detail::drawText(dc, text, length, rect, format);
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, LPSIZE size)
{
  using namespace qorwin_detail;
  if (!size || length < 0)
    return FALSE;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* d = dcLocked(g, dc);
  if (!d)
    return FALSE;
  if (!text && length > 0)
    return FALSE;
  TextMetric m = dcMetricLocked(g, d);
  size->cx = length ? m.width(std::u16string(text, static_cast<size_t>(length))) : 0;
  size->cy = m.line;
  return TRUE;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics)
{
  using namespace qorwin_detail;
  if (!metrics)
    return FALSE;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* d = dcLocked(g, dc);
  if (!d)
    return FALSE;
  TextMetric m = dcMetricLocked(g, d);
  *metrics = TEXTMETRICW{};
  metrics->tmHeight = m.line;
  metrics->tmAscent = m.em;
  metrics->tmDescent = m.line - m.em;
  metrics->tmInternalLeading = m.line - m.em;
  metrics->tmAveCharWidth = m.advance;
  metrics->tmMaxCharWidth = m.advance;
  metrics->tmWeight = FW_NORMAL;
  metrics->tmCharSet = DEFAULT_CHARSET;
  return TRUE;
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT*)
{
  // The opaque rectangle is filled with a temporary brush of the background colour, deleted once
  // drawn.
  if (rect && (options & ETO_OPAQUE)) {
    COLORREF back = GetBkColor(dc);
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, rect, brush);
    DeleteObject(brush);
  }
  // The text is not clipped (a rectangle that large would not fit the drawing's fixed-point range).
  RECT at{x, y, x + 0x3FFFFFFF, y + 0x3FFFFFFF};
  // A null text succeeds after any background fill.
  return text ? qorwin_detail::drawText(dc, text, static_cast<int>(length), &at,
                                        DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP) >= 0
              : TRUE;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int length)
{
  // A negative length becomes 0, so nothing is drawn.
  return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(std::max(length, 0)), nullptr);
}

namespace qorwin {

std::vector<DrawRecord> drawRecords(HWND window)
{
  auto& g = qorwin_detail::gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  auto it = g.records.find(window);
  // The records are copied out, so the caller's vector does not change with later drawing.
  return it == g.records.end() ? std::vector<DrawRecord>() : it->second;
}

void clearDrawRecords()
{
  auto& g = qorwin_detail::gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  g.records.clear();
}

size_t fontFilesRead()
{
  auto& g = qorwin_detail::gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  return g.filesOpened;
}

} // namespace qorwin

// Bitmaps, block transfers, regions and clipping, polygons and the system colours.

namespace qorwin_detail {

HBITMAP addBitmap(int width, int height)
{
  if (width <= 0 || height <= 0)
    return nullptr;
  // The surface is made and painted before taking the GDI lock; addBitmap's record then owns its
  // reference.
  cairo_surface_t* pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // A new bitmap is black and opaque, as a device bitmap is.
  cairo_t* cr = cairo_create(pixels);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject object;
  object.kind = GdiObject::Bitmap;
  object.pixels = pixels;
  return static_cast<HBITMAP>(addGdiLocked(g, object));
}

HRGN addRegion(const PixelRegion& pixels)
{
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject object;
  object.kind = GdiObject::Region;
  object.region = pixels;
  return static_cast<HRGN>(addGdiLocked(g, object));
}

// Changes a DC's clip region; answers its kind afterwards, or ERROR for an unknown DC.
int changeClip(HDC dc, const std::function<void(GdiObject*)>& change)
{
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* d = dcLocked(g, dc);
  if (!d)
    return ERROR;
  // The first change starts from the DC's clip box, so intersecting or excluding works on the
  // whole area the DC covers.
  if (!d->hasUserClip) {
    d->userClip = PixelRegion(d->clip);
    d->hasUserClip = true;
  }
  change(d);
  return regionKind(d->userClip);
}

// Copies (and scales) pixels of one DC to another. A source that is the target is copied first.
BOOL blit(HDC target, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh, DWORD rop)
{
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* d = dcLocked(g, target);
  if (!d)
    return FALSE;
  // These three operations use no source: the target is filled with black, white or the selected
  // brush, which when null leaves it untouched.
  if (rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS) {
    bool null = false;
    COLORREF color = rop == BLACKNESS ? RGB(0, 0, 0)
                     : rop == WHITENESS ? RGB(255, 255, 255)
                                        : objectColorLocked(g, d->selectedBrush, &null);
    if (null)
      return TRUE;
    qorwin::DrawRecord r;
    r.op = qorwin::DrawRecord::PatBlt;
    r.rect = RECT{x, y, x + width, y + height};
    r.color = color;
    rasterLocked(d, r);
    recordLocked(g, d, r);
    return TRUE;
  }
  GdiObject* s = dcLocked(g, source);
  // Any other operation than a straight copy fails; so does an unknown source.
  if (!s || rop != SRCCOPY)
    return FALSE;
  // A source with nothing to copy, or a zero source width or height, succeeds without drawing,
  // which also avoids dividing by zero in the scale below.
  if (!hasSurfaceLocked(s) || sw == 0 || sh == 0)
    return TRUE;
  cairo_t* cr = dcCairoLocked(d);
  if (!cr)
    return TRUE;
  // Takes the source's surface now; hasSurfaceLocked above guarantees there is one.
  dcSurfaceLocked(s);
  // The source's pixels that the source DC can reach, as a pattern in target coordinates.
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::abs(sw), std::abs(sh));
  cairo_t* grab = cairo_create(copy);
  // The grab starts at the source rectangle's lower corner in surface pixels, so a negative source
  // width or height still copies the same pixels.
  cairo_set_source_surface(grab, s->surface, -(s->origin.x + std::min(sx, sx + sw)), -(s->origin.y + std::min(sy, sy + sh)));
  cairo_set_operator(grab, CAIRO_OPERATOR_SOURCE);
  cairo_paint(grab);
  cairo_destroy(grab);
  cairo_rectangle(cr, std::min(x, x + width), std::min(y, y + height), std::abs(width), std::abs(height));
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  // A ratio of 2 doubles each pixel; opposite signs of the target and source sizes mirror the
  // copy.
  cairo_scale(cr, static_cast<double>(width) / sw, static_cast<double>(height) / sh);
  cairo_set_source_surface(cr, copy, std::min(0, sw), std::min(0, sh));
  // Nearest filtering keeps scaled pixels hard-edged instead of blended.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(copy);
  return TRUE;
}

cairo_t* dcCairo(HDC dc)
{
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* d = dcLocked(g, dc);
  // The caller owns the returned context and must destroy it; it stays tied to the DC's surface
  // after the lock is released.
  return d ? dcCairoLocked(d) : nullptr;
}

} // namespace qorwin_detail

COLORREF GetPixel(HDC dc, int x, int y)
{
  using namespace qorwin_detail;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* d = dcLocked(g, dc);
  // The point must be visible, tested in surface pixels, and inside the user clip, tested in DC
  // coordinates; otherwise CLR_INVALID.
  if (!d || !hasSurfaceLocked(d) || !d->visible.contains(x + d->origin.x, y + d->origin.y) ||
      (d->hasUserClip && !d->userClip.contains(x, y)))
    return CLR_INVALID;
  // Flushing makes pending drawing visible in the raw data before it is read.
  cairo_surface_flush(dcSurfaceLocked(d));
  const unsigned char* data = cairo_image_surface_get_data(d->surface);
  uint32_t p = reinterpret_cast<const uint32_t*>(data + (y + d->origin.y) * cairo_image_surface_get_stride(d->surface))
      [x + d->origin.x];
  // Stored pixels are premultiplied ARGB; unpremultiplying gives the plain colour before it is
  // packed back into a COLORREF.
  uint32_t plain = unpremultiplied(p);
  return RGB(plain >> 16 & 0xFF, plain >> 8 & 0xFF, plain & 0xFF);
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
  return qorwin_detail::addBitmap(width, height);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
  HBITMAP bitmap = qorwin_detail::addBitmap(width, height);
  // Only single-plane 32-bit bits are copied in; any other form gives the black bitmap unchanged.
  if (!bitmap || !bits || planes != 1 || bitsPerPixel != 32)
    return bitmap;
  using namespace qorwin_detail;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* b = findGdiLocked(g, bitmap, GdiObject::Bitmap);
  cairo_surface_flush(b->pixels);
  unsigned char* data = cairo_image_surface_get_data(b->pixels);
  int stride = cairo_image_surface_get_stride(b->pixels);
  // Source rows are read as tightly packed 32-bit pixels, width per row; the alpha byte is forced
  // opaque.
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      reinterpret_cast<uint32_t*>(data + row * stride)[col] =
          0xFF000000u | (static_cast<const uint32_t*>(bits)[row * width + col] & 0x00FFFFFFu);
  // Marking the surface dirty tells Cairo the data changed behind its back.
  cairo_surface_mark_dirty(b->pixels);
  return bitmap;
}

namespace qorwin_detail {

size_t dibStride(int width, int bitCount)
{
  // Rows are padded to four bytes: width 5 at 24 bits gives 15 + 3 = 18, rounded down to a
  // multiple of four, 16.
  return (size_t(width) * size_t(bitCount) / 8 + 3) & ~size_t(3);
}

// The drawn pixels into a DIB section's bits.
void writeDibBitsLocked(GdiObject& bitmap)
{
  if (!bitmap.dibBits || !bitmap.pixels)
    return;
  cairo_surface_flush(bitmap.pixels);
  const int width = cairo_image_surface_get_width(bitmap.pixels);
  const int height = cairo_image_surface_get_height(bitmap.pixels);
  const unsigned char* data = cairo_image_surface_get_data(bitmap.pixels);
  const int stride = cairo_image_surface_get_stride(bitmap.pixels);
  const size_t rowBytes = dibStride(width, bitmap.dibBitCount);
  const int bytes = bitmap.dibBitCount / 8;
  for (int row = 0; row < height; ++row) {
    const auto* in = reinterpret_cast<const uint32_t*>(data + row * stride);
    // Bottom-up sections store the last pixel row first.
    unsigned char* out =
        bitmap.dibBits->data() + size_t(bitmap.dibTopDown ? row : height - 1 - row) * rowBytes;
    for (int col = 0; col < width; ++col) {
      const uint32_t p = unpremultiplied(in[col]);
      // Each pixel is written blue, green, red, with a zero fourth byte at 32 bits.
      out[col * bytes] = BYTE(p & 0xFF);
      out[col * bytes + 1] = BYTE(p >> 8 & 0xFF);
      out[col * bytes + 2] = BYTE(p >> 16 & 0xFF);
      if (bytes == 4)
        out[col * bytes + 3] = 0;
    }
  }
}

cairo_surface_t* bitmapPixelsCopy(HBITMAP bitmap, int* bitCount)
{
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* b = findGdiLocked(g, bitmap, GdiObject::Bitmap);
  if (!b || !b->pixels)
    return nullptr;
  cairo_surface_flush(b->pixels);
  const int width = cairo_image_surface_get_width(b->pixels),
            height = cairo_image_surface_get_height(b->pixels);
  // The copy is opaque and unpremultiplied; the caller owns it.
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_flush(copy);
  const unsigned char* from = cairo_image_surface_get_data(b->pixels);
  unsigned char* to = cairo_image_surface_get_data(copy);
  const int fromStride = cairo_image_surface_get_stride(b->pixels),
            toStride = cairo_image_surface_get_stride(copy);
  for (int row = 0; row < height; ++row) {
    const auto* in = reinterpret_cast<const uint32_t*>(from + row * fromStride);
    auto* out = reinterpret_cast<uint32_t*>(to + row * toStride);
    for (int col = 0; col < width; ++col)
      out[col] = 0xFF000000u | (unpremultiplied(in[col]) & 0x00FFFFFFu);
  }
  cairo_surface_mark_dirty(copy);
  if (bitCount)
    *bitCount = b->dibBitCount ? b->dibBitCount : 32;
  return copy;
}

} // namespace qorwin_detail

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
  using namespace qorwin_detail;
  if (bits)
    *bits = nullptr;
  // Only DIB_RGB_COLORS without a file-mapping section is accepted; `bits` is cleared first, so it
  // is null on every failure.
  if (!info || usage != DIB_RGB_COLORS || section)
    return nullptr;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  // Only an uncompressed 24- or 32-bit header of the plain size is accepted; a height of LONG's
  // minimum is refused since it has no positive value.
  if (header.biSize != sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 || header.biCompression != BI_RGB ||
      (header.biBitCount != 24 && header.biBitCount != 32) || header.biWidth <= 0 || header.biHeight == 0 ||
      header.biHeight == std::numeric_limits<LONG>::min())
    return nullptr;
  const int width = header.biWidth, height = std::abs(header.biHeight);
  // Sides above 32767 are refused.
  if (width > 32767 || height > 32767)
    return nullptr;
  HBITMAP bitmap = addBitmap(width, height);
  if (!bitmap)
    return nullptr;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* b = findGdiLocked(g, bitmap, GdiObject::Bitmap);
  b->dibBitCount = header.biBitCount;
  b->dibTopDown = header.biHeight < 0;
  b->dibBits =
      std::make_shared<std::vector<unsigned char>>(dibStride(width, header.biBitCount) * size_t(height));
  // The new bits start as the black of the new bitmap; drawing reaches them again only at
  // GdiFlush.
  writeDibBitsLocked(*b);
  // `bits` points into the buffer the bitmap holds.
  if (bits)
    *bits = b->dibBits->data();
  return bitmap;
}

BOOL GdiFlush()
{
  using namespace qorwin_detail;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  // Every DIB section's bits are rewritten from its pixels; other bitmaps have no bits and are
  // skipped by writeDibBitsLocked.
  for (auto& entry : g.objects)
    if (entry.second.kind == GdiObject::Bitmap)
      writeDibBitsLocked(entry.second);
  return TRUE;
}

BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop)
{
  return qorwin_detail::blit(target, x, y, width, height, source, sx, sy, width, height, rop);
}

BOOL StretchBlt(HDC target, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                DWORD rop)
{
  return qorwin_detail::blit(target, x, y, width, height, source, sx, sy, sw, sh, rop);
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
  return qorwin_detail::addRegion(qorwin_detail::PixelRegion(RECT{left, top, right, bottom}));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

int CombineRgn(HRGN target, HRGN a, HRGN b, int mode)
{
  using namespace qorwin_detail;
  PixelRegion first, second;
  // RGN_COPY needs only the first region; the second is read only for the other modes.
  if (!regionPixels(a, &first) || (mode != RGN_COPY && !regionPixels(b, &second)))
    return ERROR;
  switch (mode) {
  case RGN_AND:
    first.intersect(second);
    break;
  case RGN_OR:
    first.add(second);
    break;
  case RGN_DIFF:
    first.subtract(second);
    break;
  // Exclusive or is the union minus the intersection.
  case RGN_XOR: {
    PixelRegion both = first;
    both.intersect(second);
    first.add(second);
    first.subtract(both);
    break;
  }
  case RGN_COPY:
    break;
  default:
    return ERROR;
  }
  // Both inputs were copied out before the target is written, so the target may be one of them.
  return setRegionPixels(target, first) ? regionKind(first) : ERROR;
}

int OffsetRgn(HRGN region, int dx, int dy)
{
  using namespace qorwin_detail;
  PixelRegion pixels;
  if (!regionPixels(region, &pixels))
    return ERROR;
  pixels.offset(dx, dy);
  setRegionPixels(region, pixels);
  return regionKind(pixels);
}

int GetRgnBox(HRGN region, LPRECT rect)
{
  using namespace qorwin_detail;
  PixelRegion pixels;
  if (!rect || !regionPixels(region, &pixels))
    return ERROR;
  *rect = pixels.bounds();
  return regionKind(pixels);
}

BOOL PtInRegion(HRGN region, int x, int y)
{
  qorwin_detail::PixelRegion pixels;
  return qorwin_detail::regionPixels(region, &pixels) && pixels.contains(x, y);
}

int SelectClipRgn(HDC dc, HRGN region)
{
  using namespace qorwin_detail;
  PixelRegion pixels;
  // A null region removes the clip and resets the user clip to the DC's clip box.
  bool none = !region;
  if (!none && !regionPixels(region, &pixels))
    return ERROR;
  return changeClip(dc, [&](GdiObject* d) {
    d->userClip = none ? PixelRegion(d->clip) : pixels;
    d->hasUserClip = !none;
  });
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
  return qorwin_detail::changeClip(dc, [&](qorwin_detail::GdiObject* d) {
    d->userClip.intersect(RECT{left, top, right, bottom});
  });
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
  return qorwin_detail::changeClip(dc, [&](qorwin_detail::GdiObject* d) {
    d->userClip.subtract(RECT{left, top, right, bottom});
  });
}

namespace qorwin_detail {

// Records and draws a polygon (filled when closed) through the points.
BOOL polygon(HDC dc, const POINT* points, int count, bool closed)
{
  // Fewer than two points draws and records nothing and fails.
  if (!points || count < 2)
    return FALSE;
  auto& g = gdi();
  std::lock_guard<std::mutex> guard(g.lock);
  GdiObject* d = dcLocked(g, dc);
  if (!d)
    return FALSE;
  qorwin::DrawRecord r;
  r.op = closed ? qorwin::DrawRecord::Polygon : qorwin::DrawRecord::Line;
  RECT bounds{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    bounds.left = std::min(bounds.left, points[i].x);
    bounds.top = std::min(bounds.top, points[i].y);
    bounds.right = std::max(bounds.right, points[i].x);
    bounds.bottom = std::max(bounds.bottom, points[i].y);
  }
  // An open polyline never fills, so its brush is not consulted.
  bool noPen = false, noFill = !closed;
  r.color = objectColorLocked(g, d->selectedPen, &noPen);
  if (closed)
    r.fill = objectColorLocked(g, d->selectedBrush, &noFill);
  r.noPen = noPen;
  r.noFill = noFill;
  if (cairo_t* cr = dcCairoLocked(d)) {
    if (!noFill) {
      // Points are moved to pixel centres, and the even-odd rule leaves holes where the outline
      // crosses itself.
      cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
      for (int i = 1; i < count; ++i)
        cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
      cairo_close_path(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      setColor(cr, r.fill);
      cairo_fill(cr);
    }
    if (!noPen) {
      // Edges are drawn after the fill with linePixels, each leaving out its end point; for a
      // closed polygon the closing edge returns to the first point.
      for (int i = 0; i + 1 < count; ++i)
        linePixels(cr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, r.color);
      if (closed)
        linePixels(cr, points[count - 1].x, points[count - 1].y, points[0].x, points[0].y, r.color);
    }
    cairo_destroy(cr);
  }
  // A polygon is one record with its bounds; a polyline is one Line record per segment, and none
  // when the pen is null.
  if (closed) {
    r.rect = bounds;
    recordLocked(g, d, r);
  } else {
    for (int i = 0; i + 1 < count; ++i) {
      r.rect = RECT{points[i].x, points[i].y, points[i + 1].x, points[i + 1].y};
      if (!noPen)
        recordLocked(g, d, r);
    }
  }
  return TRUE;
}

} // namespace qorwin_detail

BOOL Polygon(HDC dc, const POINT* points, int count)
{
  return qorwin_detail::polygon(dc, points, count, true);
}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
  return qorwin_detail::polygon(dc, points, count, false);
}

DWORD GetSysColor(int index)
{
  return qorwin_detail::systemColor(index);
}

HBRUSH GetSysColorBrush(int index)
{
  // Brushes of the system colours are stock objects: one per colour, never deleted.
  static std::mutex lock;
  // Allocated once and never destroyed; one brush per index, guarded by its own lock taken before
  // the GDI lock.
  static std::map<int, HBRUSH>* brushes = new std::map<int, HBRUSH>;
  std::lock_guard<std::mutex> guard(lock);
  HBRUSH& brush = (*brushes)[index];
  if (!brush) {
    using namespace qorwin_detail;
    auto& g = gdi();
    std::lock_guard<std::mutex> hold(g.lock);
    GdiObject object;
    object.kind = GdiObject::Brush;
    // Marked stock so DeleteObject keeps it; its colour is read once, when the brush is first
    // made.
    object.stock = true;
    object.color = systemColor(index);
    brush = static_cast<HBRUSH>(addGdiLocked(g, object));
  }
  return brush;
}
