/*
 * Reads and writes the stored font and size through the persistent-font value behind the
 * preference. Each call fetches that value again with storedAs, and the call answers null, false
 * or 0 when the handle holds no such value.
 */
#include "core/qorcoreFontPref.h"

#include "aip/qoraipPersistentFont.h"
#include "core/qorcorePrefStored.h"

namespace qor {
namespace core {

Font* FontPref::fontValue() const
{
  aip::PersistentFont* stored = storedAs<aip::PersistentFont>(*this);
  // The new Font shares the registered object of the stored font's key and belongs to the caller.
  return stored && stored->font() ? new Font(wrapFont(stored->font())) : nullptr;
}

bool FontPref::setFont(const Font& font)
{
  aip::PersistentFont* stored = storedAs<aip::PersistentFont>(*this);
  return stored && stored->setFont(implPointer(font));
}

double FontPref::fontSize() const
{
  aip::PersistentFont* stored = storedAs<aip::PersistentFont>(*this);
  return stored ? stored->size() : 0.0;
}

bool FontPref::setFontSize(double size)
{
  aip::PersistentFont* stored = storedAs<aip::PersistentFont>(*this);
  return stored && stored->setSize(size);
}

PrefData* FontPref::clone() const
{
  return new FontPref(*this);
}

} // namespace core
} // namespace qor
