/*
 * Keeps localised texts in a map from key to a per-key map from locale to text. The localizer owns
 * every per-key map and frees it in the destructor. set makes a key's map on first use and clears
 * any earlier text for that locale before inserting. get falls back to the default locale, then to
 * an empty string.
 */
#include "plat/qorplatLocalizer.h"

namespace qor {
namespace plat {

Localizer::Localizer(Locale defaultLocale)
  : texts(new utils::Map<const std::string, LocaleTexts*>()), defaultLocale_(defaultLocale)
{
}

Localizer::~Localizer()
{
  for (auto& entry : *texts) {
    delete entry.second;
    entry.second = nullptr;
  }
  texts->clear();
  delete texts;
}

Locale Localizer::defaultLocale() const
{
  return defaultLocale_;
}

void Localizer::setDefaultLocale(Locale locale)
{
  defaultLocale_ = locale;
}

void Localizer::set(const std::string& key, Locale locale, const std::string& text)
{
  LocaleTexts* perKey = findKey(key);
  if (!perKey) {
    perKey = new LocaleTexts();
    texts->insert(key, perKey);
  }
  if (perKey->contains(locale))
    remove(key, locale);
  perKey->insert(locale, text);
}

void Localizer::remove(const std::string& key, Locale locale)
{
  if (LocaleTexts* perKey = findKey(key))
    perKey->remove(locale);
}

Localizer::LocaleTexts* Localizer::findKey(const std::string& key) const
{
  LocaleTexts* perKey = nullptr;
  texts->get(key, perKey);
  return perKey;
}

std::string Localizer::get(const std::string& key, Locale locale) const
{
  const LocaleTexts* perKey = findKey(key);
  if (!perKey)
    return std::string();
  std::string text;
  // The tests are whether get found an entry, so a stored empty text for the asked locale is
  // returned rather than the default's.
  if (perKey->get(locale, text) || perKey->get(defaultLocale_, text))
    return text;
  return std::string();
}

}  // namespace plat
}  // namespace qor
