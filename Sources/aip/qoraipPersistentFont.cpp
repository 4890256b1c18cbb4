/*
 * Keeps a font and its size in a JSON object and holds one counted reference to a host font. The
 * constructor reads "__face" and "__size" (default 12) and resolves the stored name, falling back
 * to the default font. setFont swaps the held font and stores its full name, and freeMembers drops
 * the held count.
 */
#include "aip/qoraipPersistentFont.h"

#include "aip/qoraipFont.h"
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipPersistentMembers.h"
#include "plat/qorplatPersistentDictionary.h"
#include "plat/qorplatPersistentNumber.h"
#include "plat/qorplatPersistentString.h"

namespace qor {
namespace aip {

namespace qoraipPersistentFont_detail {
// The installed font of that name with one count for the caller, else the default font.
Font* installedOrDefault(const std::string& name)
{
  // Without a host instance no lookup is possible, so any name gives the default font.
  Illustrator* host = Illustrator::instance();
  Font* found = host ? host->fontByName(name) : nullptr;
  return found ? found : Font::defaultFont();
}
} // namespace qoraipPersistentFont_detail

PersistentFont::PersistentFont(json::Node* adopted)
    : plat::PersistentData(adopted, plat::PersistentDataType::Font)
{
  // A member that cannot be made takes back those made before it.
  try {
    view_ = memberView(adopted);
    font_ = Font::defaultFont();
    const std::string defaultName = font_ ? font_->fullName() : std::string();
    face_ = textMember(*view_, "__face", defaultName);
    size_ = realMember(*view_, "__size", 12.0);
    const std::string stored = textOf(face_);
    // When the stored name is the default font's own, the count already taken is kept and the
    // lookup is skipped. Otherwise that count is released and the name is looked up.
    if (!font_ || stored != defaultName) {
      Font::resetRef(font_);
      font_ = qoraipPersistentFont_detail::installedOrDefault(stored);
    }
  } catch (...) {
    freeMembers();
    throw;
  }
}

PersistentFont::PersistentFont(Font* font, double size, const std::string& key)
    : PersistentFont(json::Node::create(json::Object, key))
{
  // fallback carries its own count from defaultFont. It is released on both paths once setFont has
  // taken a count of its own.
  Font* fallback = font ? nullptr : Font::defaultFont();
  try {
    setFont(font ? font : fallback);
  } catch (...) {
    Font::resetRef(fallback);
    throw;
  }
  Font::resetRef(fallback);
  setSize(size);
}

PersistentFont::~PersistentFont()
{
  freeMembers();
}

void PersistentFont::freeMembers()
{
  delete face_;
  delete size_;
  delete view_;
  Font::resetRef(font_);
}

Font* PersistentFont::font() const
{
  return font_;
}

bool PersistentFont::setFont(Font* font)
{
  if (!font)
    return false;
  // The new count is taken before the old one is dropped, so setting the font already held never
  // frees it in between.
  retain(font);
  Font::resetRef(font_);
  font_ = font;
  return writeText(*this, "__face", face_, font->fullName());
}

bool PersistentFont::setFontByName(const std::string& name)
{
  Font* found = qoraipPersistentFont_detail::installedOrDefault(name);
  const bool written = setFont(found);
  Font::resetRef(found);
  return written;
}

double PersistentFont::size() const
{
  return realOf(size_);
}

bool PersistentFont::setSize(double size)
{
  return writeReal(*this, "__size", size_, size);
}

} // namespace aip
} // namespace qor
