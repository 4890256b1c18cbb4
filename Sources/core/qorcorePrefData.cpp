/*
 * Implements preference handles as reference-counted pointers to a shared record that owns a
 * persistent value and its detached JSON node. Records with a node are entered in the core
 * globals' registry, keyed by that node, so adoptShared can make a handle join an existing record
 * instead of creating a second one. wrapPrefData picks the concrete handle class from the value's
 * kind and tells dictionary kinds apart by the members they hold. Registry work first reaches the
 * core globals through the plug-in instance; when that chain is broken, records are released
 * without it.
 */
#include "core/qorcorePrefData.h"

#include "aip/qoraipHostValueTests.h"
#include "aip/qoraipPersistentDictionary.h"
#include "core/qorcoreArrayPref.h"
#include "core/qorcoreArtColorPref.h"
#include "core/qorcoreArtboardPointPref.h"
#include "core/qorcoreArtboardRectPref.h"
#include "core/qorcoreBoolPref.h"
#include "core/qorcoreColorPref.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreDashStyleMapPref.h"
#include "core/qorcoreDashStylePref.h"
#include "core/qorcoreDictionaryPref.h"
#include "core/qorcoreFillStyleMapPref.h"
#include "core/qorcoreFillStylePref.h"
#include "core/qorcoreFontPref.h"
#include "core/qorcoreNumberPref.h"
#include "core/qorcorePathStyleMapPref.h"
#include "core/qorcorePathStylePref.h"
#include "core/qorcorePointPref.h"
#include "core/qorcoreRectPref.h"
#include "core/qorcoreReleaseWithoutGlobals.h"
#include "core/qorcoreSizePref.h"
#include "core/qorcoreStringPref.h"
#include "core/qorcoreStrokeStyleMapPref.h"
#include "core/qorcoreStrokeStylePref.h"
#include "core/qorcoreTransformMatrixPref.h"
#include "json/qorjsonReader.h"
#include "json/qorjsonWriter.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace core {

__IntPrefData::~__IntPrefData() {
    // The record owns both its value and the node detached from it, and releases both here.
    delete value;
    value = nullptr;
    json::Node::release(node);
    node = nullptr;
}

CoreGlobals *PrefData::reachableGlobals() {
    // Each link may be missing. No plug-in instance, no UI globals, or UI globals whose core
    // globals were already deleted all give null.
    pui::BasePlugin *plugin = pui::BasePlugin::instance();
    UiGlobals *ui = plugin ? plugin->uiGlobals() : nullptr;
    return ui ? ui->coreGlobals : nullptr;
}

PrefData::PrefData() : data_(new __IntPrefData) { data_->refCount = 1; }

PrefData::PrefData(const PrefData &other) {
    // A copy shares the source's record and raises its count. Copying a handle that has no record
    // gives a fresh record with a count of 1 instead.
    if (other.data_) {
        data_ = other.data_;
        ++data_->refCount;
    } else {
        data_ = new __IntPrefData;
        data_->refCount = 1;
    }
}

void PrefData::dropRecord() {
    CoreGlobals *globals = reachableGlobals();
    if (!data_) return;
    if (!globals) {
        // Without the plug-in nothing registered may be touched; a record no registry holds (one that
        // never held a value, or took its value while no plug-in ran) is still freed by its last handle.
        releaseWithoutGlobals(data_, data_->registered);
        return;
    }
    // Example: two handles share a record with a count of 2. The first drop leaves 1 and keeps the
    // record. The second reaches 0, unregisters the node and deletes the record.
    if (--data_->refCount <= 0) {
        // Several records can stand for one node: erase the entry only when it names this record.
        __IntPrefData *registered = nullptr;
        if (data_->node && globals->prefRegistry.get(data_->node, registered) && registered == data_)
            globals->prefRegistry.remove(data_->node);
        delete data_;
    }
    // The handle is left with no record, so any later use of it sees an empty handle.
    data_ = nullptr;
}

PrefData::~PrefData() { dropRecord(); }

// Returns unchanged for self-assignment, when no globals are reachable, when either handle has no
// record, or when the source holds no value.
PrefData &PrefData::operator=(const PrefData &other) {
    // An empty handle leaves the target as it was.
    if (&other == this || !reachableGlobals() || !data_ || !other.data_ || !other.data_->value) return *this;
    __IntPrefData *shared = other.data_;
    ++shared->refCount; // before dropping: the two may share one record
    dropRecord();
    // Example: a = b while both share a record with a count of 2. The count goes to 3, dropRecord
    // brings it back to 2, and a keeps the same record.
    data_ = shared;
    return *this;
}

void PrefData::adoptValue(plat::PersistentData *value) {
    CoreGlobals *globals = reachableGlobals();
    // Ownership is taken in every case: a value that cannot be stored is deleted at once.
    if (!data_ || !value) {
        delete value;
        return;
    }
    data_->value = value;
    // The node is detached from the value and held in the record, whose destructor releases it.
    data_->node = value->node().detach();
    // Another record may already stand for the node (two handles of one array element): this one is then
    // in no registry, and its last handle frees it with or without the plug-in.
    if (globals && data_->node) data_->registered = globals->prefRegistry.insert(data_->node, data_);
}

void PrefData::adoptShared(plat::PersistentData *value) {
    CoreGlobals *globals = reachableGlobals();
    // With no globals, no record, or a value without a node, the value is deleted and the handle
    // keeps what it had.
    if (!globals || !data_ || !value || !value->nodeRef()) {
        delete value;
        return;
    }
    __IntPrefData *found = nullptr;
    // A node the registry does not know takes the adoptValue route, which registers this record.
    if (!globals->prefRegistry.get(value->nodeRef(), found) || !found) {
        adoptValue(value);
        return;
    }
    // The caller's value is freed unless it is the found record's own value, which must survive.
    if (found->value != value) delete value;
    ++found->refCount;
    // This handle's own record is deleted directly, not through dropRecord. The handle then joins
    // the found record, whose count was just raised.
    delete data_;
    data_ = found;
}

bool PrefData::isEmpty() const { return !data_ || !data_->value; }

bool PrefData::operator==(const PrefData &other) const {
    // Two handles without records are equal; one with a record and one without are not.
    if (!data_ || !other.data_) return !data_ && !other.data_;
    // When both sides hold values, equality means the same node, not equal contents.
    if (data_->value && other.data_->value) return data_->node == other.data_->node;
    // Two value-less records compare equal; a record with a value against one without does not.
    return !data_->value && !other.data_->value;
}

bool PrefData::operator!=(const PrefData &other) const { return !(*this == other); }

PrefDataType PrefData::dataType() const {
    if (!value()) return PrefDataType::None;
    // Each persistent kind maps to the handle kind of the same name, except that Matrix becomes
    // TransformMatrix. Any other kind gives None.
    switch (value()->kind()) {
    case plat::PersistentDataType::Array: return PrefDataType::Array;
    case plat::PersistentDataType::ArtboardPoint: return PrefDataType::ArtboardPoint;
    case plat::PersistentDataType::ArtboardRect: return PrefDataType::ArtboardRect;
    case plat::PersistentDataType::ArtColor: return PrefDataType::ArtColor;
    case plat::PersistentDataType::Bool: return PrefDataType::Bool;
    case plat::PersistentDataType::Color: return PrefDataType::Color;
    case plat::PersistentDataType::Dictionary: return PrefDataType::Dictionary;
    case plat::PersistentDataType::Font: return PrefDataType::Font;
    case plat::PersistentDataType::Matrix: return PrefDataType::TransformMatrix;
    case plat::PersistentDataType::Number: return PrefDataType::Number;
    case plat::PersistentDataType::Point: return PrefDataType::Point;
    case plat::PersistentDataType::Rect: return PrefDataType::Rect;
    case plat::PersistentDataType::Size: return PrefDataType::Size;
    case plat::PersistentDataType::String: return PrefDataType::String;
    default: return PrefDataType::None;
    }
}

// Gives an empty string when there is no value; setKey does nothing in that case.
std::string PrefData::key() const { return value() ? value()->key() : std::string(); }

void PrefData::setKey(const std::string &key) {
    if (value()) value()->setKey(key);
}

std::string PrefData::toJSON() const { return value() ? json::writeJson(value()->nodeRef(), false, 0) : std::string(); }

std::unique_ptr<PrefData> PrefData::fromJSON(const std::string &text) {
    plat::PersistentData *value = aip::PersistentDictionary::wrapHostAware(json::parseJson(text));
    // On success wrapPrefData nulls value, which makes the delete below a no-op.
    PrefData *handle = wrapPrefData(value);
    delete value; // left over only when no handle class took it
    return std::unique_ptr<PrefData>(handle);
}

// A null vector, null handles and empty handles add nothing. The result holds the value pointers
// the handles carry.
plat::PersistentDataVector PrefData::valuesOf(const std::vector<PrefData *> *handles) {
    plat::PersistentDataVector values;
    if (handles)
        for (PrefData *h : *handles)
            if (h && prefDataImpl(*h)) values.pushBack(prefDataImpl(*h));
    return values;
}

bool PrefData::handOut(plat::PersistentData *owned, std::unique_ptr<PrefData> &out) {
    std::unique_ptr<PrefData> handle(wrapPrefData(owned));
    delete owned;
    // When no handle class fits, false is returned and out is left as it was; owned is freed
    // either way.
    if (!handle) return false;
    out = std::move(handle);
    return true;
}

plat::PersistentData *prefDataImpl(const PrefData &pref) { return pref.data_ ? pref.data_->value : nullptr; }

PrefData *wrapPrefData(plat::PersistentData *&value) {
    // Here the value stays with the caller: null is returned and the pointer is not cleared.
    if (!value || !value->nodeRef()) return nullptr;
    PrefData *handle = nullptr;
    switch (value->kind()) {
    case plat::PersistentDataType::Array: handle = new ArrayPref; break;
    case plat::PersistentDataType::ArtboardPoint: handle = new ArtboardPointPref; break;
    case plat::PersistentDataType::ArtboardRect: handle = new ArtboardRectPref; break;
    case plat::PersistentDataType::ArtColor: handle = new ArtColorPref; break;
    case plat::PersistentDataType::Bool: handle = new BoolPref; break;
    case plat::PersistentDataType::Color: handle = new ColorPref; break;
    // Example: a dictionary holding a colour under __col, plus __oprnt, a dash style under __dash,
    // and __w, __cap, __jn and __ml, meets the stroke test first and gets a StrokeStylePref, even
    // though it also meets the fill test.
    case plat::PersistentDataType::Dictionary: {
        auto *dict = dynamic_cast<plat::PersistentDictionary *>(value);
        // A Dictionary kind that is not a plat::PersistentDictionary object yields no handle.
        if (!dict) return nullptr;
        // The first style whose members the dictionary holds decides; maps before their styles, and
        // strokes before fills, since a stroke holds every member a fill has.
        if (isDashStyleMapDict(dict)) handle = new DashStyleMapPref;
        else if (isDashStyleDict(dict)) handle = new DashStylePref;
        else if (isStrokeStyleMapDict(dict)) handle = new StrokeStyleMapPref;
        else if (isStrokeStyleDict(dict)) handle = new StrokeStylePref;
        else if (isFillStyleMapDict(dict)) handle = new FillStyleMapPref;
        else if (isFillStyleDict(dict)) handle = new FillStylePref;
        else if (isPathStyleMapDict(dict)) handle = new PathStyleMapPref;
        else if (isPathStyleDict(dict)) handle = new PathStylePref;
        else handle = new DictionaryPref;
        break;
    }
    case plat::PersistentDataType::Font: handle = new FontPref; break;
    case plat::PersistentDataType::Matrix: handle = new TransformMatrixPref; break;
    case plat::PersistentDataType::Number: handle = new NumberPref; break;
    case plat::PersistentDataType::Point: handle = new PointPref; break;
    case plat::PersistentDataType::Rect: handle = new RectPref; break;
    case plat::PersistentDataType::Size: handle = new SizePref; break;
    case plat::PersistentDataType::String: handle = new StringPref; break;
    default: return nullptr;
    }
    // An array or dictionary handle starts with an empty value of its own: give it up first.
    if (handle->data_->value) {
        // dropRecord releases the starting record, deleting it when this handle held its only
        // count, and a fresh empty record replaces it.
        handle->dropRecord();
        handle->data_ = new __IntPrefData;
        handle->data_->refCount = 1;
    }
    // adoptValue takes the value and registers the record under the value's node.
    handle->adoptValue(value);
    // Cleared so the caller can tell that ownership moved; fromJSON and handOut rely on this.
    value = nullptr;
    return handle;
}

namespace qorcorePrefData_detail {
bool present(plat::PersistentDictionary *d, std::initializer_list<const char *> keys) {
    // Each lookup result is freed at once, since only presence counts. An empty key list passes.
    for (const char *k : keys)
        if (!std::unique_ptr<plat::PersistentData>(d->member(k))) return false;
    return true;
}
bool colour(plat::PersistentDictionary *d, const char *key) {
    // Unlike present, this reads the raw node member, so the colour must be stored there as an
    // art-color or color object.
    json::NodePtr n(d->nodeRef() ? d->nodeRef()->member(key) : nullptr);
    return aip::isArtColorObject(n.get()) || aip::isColorObject(n.get());
}
// A member found by the dictionary's own lookup that is a persistent dictionary (so, in a host-aware
// dictionary, no stored host value) and passes the test.
bool nested(plat::PersistentDictionary *d, const char *key, bool (*test)(plat::PersistentDictionary *)) {
    std::unique_ptr<plat::PersistentData> member(d->member(key));
    auto *inner = member && member->kind() == plat::PersistentDataType::Dictionary
                      ? dynamic_cast<plat::PersistentDictionary *>(member.get())
                      : nullptr;
    // A missing member, a member that is not a dictionary, or one that fails the test all give
    // false.
    return inner && test(inner);
}
} // namespace qorcorePrefData_detail

bool isDashStyleMapDict(plat::PersistentDictionary *d) {
    // Extra members beside the three keys do not stop a dictionary from qualifying.
    return d && qorcorePrefData_detail::present(d, {"__lensKn", "__ctKn", "__offKn"});
}
bool isDashStyleDict(plat::PersistentDictionary *d) {
    return d && qorcorePrefData_detail::present(d, {"__lens", "__ct", "__off"});
}
bool isFillStyleMapDict(plat::PersistentDictionary *d) {
    return d && qorcorePrefData_detail::present(d, {"__colKn", "__oprntKn"});
}
bool isFillStyleDict(plat::PersistentDictionary *d) {
    return d && qorcorePrefData_detail::colour(d, "__col") && qorcorePrefData_detail::present(d, {"__oprnt"});
}
bool isStrokeStyleMapDict(plat::PersistentDictionary *d) {
    // The map form needs its dash member to be a dash style map, plus six more keys.
    return d && qorcorePrefData_detail::nested(d, "__dashKn", &isDashStyleMapDict) &&
           qorcorePrefData_detail::present(d, {"__colKn", "__oprntKn", "__wKn", "__capKn", "__jnKn", "__mlKn"});
}
bool isStrokeStyleDict(plat::PersistentDictionary *d) {
    // Adds a nested dash style and four more keys to the colour and __oprnt checks that the fill
    // style makes.
    return d && qorcorePrefData_detail::colour(d, "__col") && qorcorePrefData_detail::nested(d, "__dash", &isDashStyleDict) &&
           qorcorePrefData_detail::present(d, {"__oprnt", "__w", "__cap", "__jn", "__ml"});
}
bool isPathStyleMapDict(plat::PersistentDictionary *d) {
    return d && qorcorePrefData_detail::nested(d, "__fKn", &isFillStyleMapDict) &&
           qorcorePrefData_detail::nested(d, "__sKn", &isStrokeStyleMapDict) &&
           qorcorePrefData_detail::present(d, {"__ufKn", "__usKn", "__eoKn", "__resKn"});
}
bool isPathStyleDict(plat::PersistentDictionary *d) {
    // A path style nests a full fill style and a full stroke style, plus four more keys.
    return d && qorcorePrefData_detail::nested(d, "__f", &isFillStyleDict) &&
           qorcorePrefData_detail::nested(d, "__s", &isStrokeStyleDict) &&
           qorcorePrefData_detail::present(d, {"__uf", "__us", "__eo", "__res"});
}

} // namespace core
} // namespace qor
