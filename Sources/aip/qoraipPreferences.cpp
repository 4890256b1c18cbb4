#include "aip/qoraipPreferences.h"

#include "aip/qoraipPersistentArray.h"
#include "aip/qoraipPersistentDictionary.h"
#include "aip/qoraipPersistentArtboardPoint.h"
#include "aip/qoraipPersistentArtboardRect.h"
#include "aip/qoraipPersistentArtColor.h"
#include "aip/qoraipPersistentColor.h"
#include "aip/qoraipPersistentFont.h"
#include "aip/qoraipPersistentMatrix.h"
#include "aip/qoraipPersistentPoint.h"
#include "aip/qoraipPersistentRect.h"
#include "aip/qoraipPersistentSize.h"
#include "plat/qorplatMemberLookup.h"
#include "json/qorjsonReader.h"
#include "plat/qorplatConstants.h"
#include "plat/qorplatFileSystem.h"
#include "utils/qorutilsStrings.h"
#include "win/WinBase.h"
#include "win/WinFileSystem.h"

namespace qor {
namespace aip {

Preferences::Preferences(json::Node *prefsAdopted, json::Node *rootAdopted)
    : plat::Preferences(prefsAdopted, rootAdopted) {
    ensureInteger(plat::saveCountKey);
}

plat::PersistentData *Preferences::member(const std::string &key) {
    return nodeRef() ? aip::PersistentDictionary::wrapHostAware(nodeRef()->member(key)) : nullptr;
}

PersistentArray *Preferences::getHostArray(const std::string &key) {
    return plat::memberLookup::get<PersistentArray>(*this, key, plat::PersistentDataType::Array);
}

PersistentArray *Preferences::getOrCreateHostArray(const std::string &key, const plat::PersistentDataVector *values) {
    return plat::memberLookup::getOrCreate<PersistentArray>(*this, key, plat::PersistentDataType::Array, values);
}

plat::PersistentDictionary *Preferences::getHostDictionary(const std::string &key) {
    return plat::memberLookup::get<aip::PersistentDictionary>(*this, key, plat::PersistentDataType::Dictionary);
}

plat::PersistentDictionary *Preferences::getOrCreateHostDictionary(const std::string &key,
                                                                   const plat::PersistentDataVector *values) {
    return plat::memberLookup::getOrCreate<aip::PersistentDictionary>(*this, key, plat::PersistentDataType::Dictionary, values);
}

PersistentArtboardPoint *Preferences::getArtboardPoint(const std::string &key) {
    return plat::memberLookup::get<PersistentArtboardPoint>(*this, key, plat::PersistentDataType::ArtboardPoint);
}

PersistentArtboardPoint *Preferences::getOrCreateArtboardPoint(const std::string &key, const ArtboardPoint &value) {
    return plat::memberLookup::getOrCreate<PersistentArtboardPoint>(*this, key, plat::PersistentDataType::ArtboardPoint, value);
}

PersistentArtboardRect *Preferences::getArtboardRect(const std::string &key) {
    return plat::memberLookup::get<PersistentArtboardRect>(*this, key, plat::PersistentDataType::ArtboardRect);
}

PersistentArtboardRect *Preferences::getOrCreateArtboardRect(const std::string &key, const ArtboardRect &value) {
    return plat::memberLookup::getOrCreate<PersistentArtboardRect>(*this, key, plat::PersistentDataType::ArtboardRect, value);
}

PersistentArtColor *Preferences::getArtColor(const std::string &key) {
    return plat::memberLookup::get<PersistentArtColor>(*this, key, plat::PersistentDataType::ArtColor);
}

PersistentArtColor *Preferences::getOrCreateArtColor(const std::string &key, const ArtColor &value) {
    return plat::memberLookup::getOrCreate<PersistentArtColor>(*this, key, plat::PersistentDataType::ArtColor, value);
}

PersistentColor *Preferences::getColor(const std::string &key) {
    return plat::memberLookup::get<PersistentColor>(*this, key, plat::PersistentDataType::Color);
}

PersistentColor *Preferences::getOrCreateColor(const std::string &key, const Color &value) {
    return plat::memberLookup::getOrCreate<PersistentColor>(*this, key, plat::PersistentDataType::Color, value);
}

PersistentFont *Preferences::getFont(const std::string &key) {
    return plat::memberLookup::get<PersistentFont>(*this, key, plat::PersistentDataType::Font);
}

PersistentFont *Preferences::getOrCreateFont(const std::string &key, Font *font, double size) {
    return plat::memberLookup::getOrCreate<PersistentFont>(*this, key, plat::PersistentDataType::Font, font, size);
}

PersistentMatrix *Preferences::getMatrix(const std::string &key) {
    return plat::memberLookup::get<PersistentMatrix>(*this, key, plat::PersistentDataType::Matrix);
}

PersistentMatrix *Preferences::getOrCreateMatrix(const std::string &key, const TransformMatrix &value) {
    return plat::memberLookup::getOrCreate<PersistentMatrix>(*this, key, plat::PersistentDataType::Matrix, value);
}

PersistentPoint *Preferences::getPoint(const std::string &key) {
    return plat::memberLookup::get<PersistentPoint>(*this, key, plat::PersistentDataType::Point);
}

PersistentPoint *Preferences::getOrCreatePoint(const std::string &key, const Point &value) {
    return plat::memberLookup::getOrCreate<PersistentPoint>(*this, key, plat::PersistentDataType::Point, value);
}

PersistentRect *Preferences::getRect(const std::string &key) {
    return plat::memberLookup::get<PersistentRect>(*this, key, plat::PersistentDataType::Rect);
}

PersistentRect *Preferences::getOrCreateRect(const std::string &key, const Rect &value) {
    return plat::memberLookup::getOrCreate<PersistentRect>(*this, key, plat::PersistentDataType::Rect, value);
}

PersistentSize *Preferences::getSize(const std::string &key) {
    return plat::memberLookup::get<PersistentSize>(*this, key, plat::PersistentDataType::Size);
}

PersistentSize *Preferences::getOrCreateSize(const std::string &key, const Size &value) {
    return plat::memberLookup::getOrCreate<PersistentSize>(*this, key, plat::PersistentDataType::Size, value);
}

namespace qoraipPreferences_detail {
// Moves the file to the first free name path.unreadable, path.unreadable-2, ...; "" when it cannot.
std::string setAside(const std::string &path) {
    const std::u16string from = utils::utf8ToUtf16(path);
    for (int i = 1; i <= 100; ++i) {
        std::string to = path + ".unreadable" + (i > 1 ? "-" + std::to_string(i) : std::string());
        if (plat::pathExists(to)) continue;
        if (!MoveFileExW(from.c_str(), utils::utf8ToUtf16(to).c_str(), MOVEFILE_WRITE_THROUGH)) return std::string();
        return to;
    }
    SetLastError(ERROR_ALREADY_EXISTS);
    return std::string();
}
} // namespace qoraipPreferences_detail

Preferences *loadPreferencesFile(const std::string &path) {
    std::string text = plat::readTextFile(path);
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    json::Node *root = json::parseJson(text);
    if (root && root->type() != json::Object) {
        json::Node::release(root);
        root = nullptr;
    }
    bool unusable = !root && plat::pathExists(path);
    if (!root) {
        root = json::Node::create(json::Object, std::string());
        root->addMember(json::NodePtr(json::Node::create(json::Object, plat::prefsKey)).get());
    }
    json::NodePtr prefs(root->member(plat::prefsKey));
    if (!prefs || prefs->type() != json::Object) {
        // An object root without an object "Prefs": a fresh "Prefs", the root's other members kept.
        if (prefs) root->removeMember(prefs.get());
        prefs = json::NodePtr(json::Node::create(json::Object, plat::prefsKey));
        root->addMember(prefs.get());
    }
    auto *document = new Preferences(prefs.detach(), root);
    if (unusable) {
        const std::string aside = qoraipPreferences_detail::setAside(path);
        if (aside.empty())
            document->protectPath(path, plat::systemErrorText(GetLastError()));
        else
            document->noteSetAside(aside);
    }
    return document;
}

} // namespace aip
} // namespace qor
