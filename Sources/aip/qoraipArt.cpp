/*
 * Wraps one host art handle and turns each operation into a call on the host's art, style, group,
 * isolation, matching, symbol and transform suites. When the object is marked invalid or a suite
 * is missing, each operation returns an empty result: 0, false, null or a zero rectangle. The
 * valid_ flag is state that all methods share: dispose clears it, valid() refreshes it from the
 * host, and most methods test it before calling the host. Navigation methods (parent, children,
 * siblings, layer, symbol, style) return new objects the caller must delete, which is why the
 * upward walks delete each step before moving on. Coordinates cross to the host through the
 * document scale factor: matrix translations are divided on the way in and bounds are multiplied
 * on the way out.
 */
#include "aip/qoraipArt.h"

#include <cmath>
#include <memory>

#include "aip/qoraipArtIterator.h"
#include "aip/qoraipArtStyle.h"
#include "aip/qoraipArtSuites.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipHostRefs.h"
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipIllustratorDictionary.h"
#include "aip/qoraipTextArt.h"
#include "aip/qoraipLayer.h"
#include "aip/qoraipPath.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"
#include "aip/qoraipSymbol.h"
#include "aip/qoraipUID.h"

namespace qor {
namespace aip {

namespace qoraipArt_detail {
// Host art type codes as getArtType reports them; type() returns 0 on failure, which matches none
// of them and so falls to the default branches of signedArea and length.
constexpr int16_t group = 1;
constexpr int16_t pathType = 2;
constexpr int16_t compound = 3;
constexpr int16_t placed = 7;
constexpr int16_t pluginGroup = 10;
constexpr int16_t mesh = 11;
constexpr int16_t symbolInstance = 13;
}  // namespace qoraipArt_detail

// Static and called by every constructor, so the suite pointers are requested before any method
// runs; each method still tests its suite for null because a request can leave it empty.
void Art::acquireSuites()
{
    acquireSuite(artSuite, kArtSuiteName, kArtSuiteVersion);
    acquireSuite(artStyleSuite, kArtStyleSuiteName, kArtStyleSuiteVersion);
    acquireSuite(expandSuite, kExpandSuiteName, kExpandSuiteVersion);
    acquireSuite(groupSuite, kGroupSuiteName, kGroupSuiteVersion);
    acquireSuite(isolationModeSuite, kIsolationModeSuiteName, kIsolationModeSuiteVersion);
    acquireSuite(matchingArtSuite, kMatchingArtSuiteName, kMatchingArtSuiteVersion);
    acquireSuite(mdMemorySuite, kMdMemorySuiteName, kMdMemorySuiteVersion);
    acquireSuite(patternSuite, kPatternSuiteName, kPatternSuiteVersion);
    acquireSuite(pluginGroupSuite, kPluginGroupSuiteName, kPluginGroupSuiteVersion);
    acquireSuite(symbolSuite, kSymbolSuiteName, kSymbolSuiteVersion);
    acquireSuite(transformArtSuite, kTransformArtSuiteName, kTransformArtSuiteVersion);
}

Art::Art(ArtHandle art)
{
    acquireSuites();
    art_ = art;
}

// The art owns its lazily made path and text parts and one count of its dictionary; clones do not
// share these caches, so each object frees only its own.
Art::~Art()
{
    if (dictionary_)
        dictionary_->release();
    delete path_;
    delete textArt_;
}

ArtHandle Art::hostHandle() const { return art_; }

TextArt* Art::textArt()
{
    if (!textArt_)
        textArt_ = new TextArt(this, false);
    return textArt_;
}

// The copy shares the host handle and validity but starts with empty path, text and dictionary
// caches, so deleting either object leaves the other usable.
Art* Art::clone() const
{
    Art* copy = new Art(art_);
    copy->valid_ = valid_;
    return copy;
}

bool Art::dispose()
{
    if (!valid_ || !artSuite)
        return false;
    // Cleared before the host call, so the object reads as invalid even when the host refuses the
    // disposal.
    valid_ = false;
    return artSuite->disposeArt(art_) == 0;
}

Art* Art::duplicate(int32_t paintOrder, const Art* target) const
{
    if (!valid_ || !artSuite)
        return nullptr;
    ArtHandle where = nullptr;
    // The paint order is passed by reference because resolvePlacement may rewrite it, for example
    // turning an inside placement on a plain path into above or below.
    resolvePlacement(paintOrder, where, target);
    ArtHandle copy = nullptr;
    if (artSuite->duplicateArt(art_, paintOrder, where, &copy) != 0 || !copy)
        return nullptr;
    return new Art(copy);
}

// Uses the paint order codes listed at duplicate in the header. With a target art, an inside order
// (3 or 4) falls back to above (1) or below (2) when the target is not a group, compound or mesh,
// or is locked. Without a target, 1 and 3 become 5 and 2 and 4 become 6; then, given a current
// document, the art goes inside a layer. For example, order 2 becomes 6, the bottom-most unlocked
// visible layer is chosen, and the order ends as 4 with that layer's art as target.
void Art::resolvePlacement(int32_t& order, ArtHandle& target, const Art* targetArt) const
{
    using namespace qoraipArt_detail;
    target = nullptr;
    if (targetArt) {
        int16_t t = targetArt->type();
        bool container = t == group || t == compound || t == mesh;
        if (!container || targetArt->locked()) {
            if (order == 3)
                order = 1;
            else if (order == 4)
                order = 2;
        }
        target = targetArt->hostHandle();
        return;
    }
    if (order == 1 || order == 3)
        order = 5;
    else if (order == 2 || order == 4)
        order = 6;
    Illustrator* app = Illustrator::instance();
    Document* doc = app ? app->currentDocument() : nullptr;
    if (!doc || (order != 5 && order != 6))
        return;
    // The first unlocked visible layer from the top (or from the bottom) takes the art inside.
    bool top = order == 5;
    // Each layer that is not chosen is deleted here; the chosen one is deleted after its art
    // handle is read.
    uint32_t n = doc->layerCount();
    Layer* chosen = nullptr;
    for (uint32_t k = 0; k < n && !chosen; ++k) {
        Layer* layer = doc->layerAt(top ? k : n - 1 - k);
        if (layer && !layer->locked() && layer->visible())
            chosen = layer;
        else
            delete layer;
    }
    // When every layer is locked or hidden, a new layer is inserted with the same order code 5 or
    // 6.
    if (!chosen)
        chosen = doc->insertLayer(order, nullptr);
    order = top ? 3 : 4;
    if (!chosen)
        return;
    if (Art* groupArt = chosen->layerArt())
        target = groupArt->hostHandle();
    delete chosen;
}

bool Art::valid()
{
    // Overwrites the cached flag with the host's answer, so this can also set it back to true for
    // a handle the host still accepts.
    valid_ = artSuite && artSuite->isArtValid(art_, 1) != 0;
    return valid_;
}

bool Art::equals(const Art* other) const
{
    // Compares handles only, so two separate objects for the same host art are equal; an invalid
    // object equals nothing.
    return valid_ && other && other->hostHandle() == art_;
}

int16_t Art::type() const
{
    int16_t t = 0;
    if (!valid_ || !artSuite || artSuite->getArtType(art_, &t) != 0)
        return 0;
    return t;
}

UID* Art::uid() const
{
    return art_ ? UID::fromArt(art_) : nullptr;
}

IllustratorDictionary* Art::dictionary()
{
    // Looked up once and kept; an invalid art gets null and may look again on a later call.
    if (!dictionary_ && valid_)
        dictionary_ = IllustratorDictionary::forArt(art_);
    return dictionary_;
}

IllustratorDictionary* Art::dictionaryRef()
{
    // Adds a count for the caller on top of the one the art holds and releases in its destructor.
    return retain(dictionary());
}

Path* Art::path()
{
    if (!path_)
        path_ = new Path(this);
    return path_;
}

bool Art::userAttr(int32_t hostMask) const
{
    int32_t attrs = 0;
    if (!valid_ || !artSuite || artSuite->getArtUserAttributes(art_, hostMask, &attrs) != 0)
        return false;
    // True when any bit of the mask is set, not all of them; for example mask 0x9 reads true for
    // art that has only bit 0x1.
    return (hostMask & attrs) != 0;
}

void Art::setUserAttr(int32_t hostMask, bool value)
{
    if (!valid_ || !artSuite)
        return;
    // The mask doubles as the value, so only the bits in the mask change and the others keep their
    // state.
    if (artSuite->setArtUserAttributes(art_, hostMask, value ? hostMask : 0) != 0)
        return;
    // Only the bits that selected() and fullySelected() read (0x1 and 0x8) spread to children;
    // locking and hiding apply to this art alone.
    if (!(hostMask & 0x9))
        return;
    int16_t t = type();
    if (t != qoraipArt_detail::group && t != qoraipArt_detail::compound)
        return;
    // Recurses through setUserAttr, so a selection reaches every nested group and compound below;
    // the first child is deleted after the walk.
    Art* first = firstChild();
    ArtIterator it(first);
    for (; !it.atEnd(); it.next())
        if (Art* child = it.current())
            child->setUserAttr(0x9, value);
    delete first;
}

// Sets both bits that selected() and fullySelected() read, in one host call.
void Art::select() { setUserAttr(0x9, true); }
void Art::deselect() { setUserAttr(0x9, false); }
bool Art::selected() const { return userAttr(0x1); }
void Art::setSelected(bool selected)
{
    if (selected)
        select();
    else
        deselect();
}
bool Art::fullySelected() const { return userAttr(0x8); }
bool Art::locked() const { return userAttr(0x2); }
void Art::setLocked(bool locked) { setUserAttr(0x2, locked); }
bool Art::hidden() const { return userAttr(0x4); }
void Art::setHidden(bool hidden) { setUserAttr(0x4, hidden); }
bool Art::editable() const { return valid_ && !locked(); }
void Art::setEditable(bool editable) { setLocked(!editable); }

bool Art::ancestorSelected() const
{
    // Each parent is a new object: the next parent is fetched before the current one is deleted,
    // and the walk stops at the first hit or at the top.
    for (Art* a = parent(); a;) {
        bool hit = a->selected();
        Art* up = hit ? nullptr : a->parent();
        delete a;
        if (hit)
            return true;
        a = up;
    }
    return false;
}

bool Art::ancestorLocked() const
{
    for (Art* a = parent(); a;) {
        bool hit = a->locked();
        Art* up = hit ? nullptr : a->parent();
        delete a;
        if (hit)
            return true;
        a = up;
    }
    return false;
}

bool Art::ancestorHidden() const
{
    for (Art* a = parent(); a;) {
        bool hit = a->hidden();
        Art* up = hit ? nullptr : a->parent();
        delete a;
        if (hit)
            return true;
        a = up;
    }
    return false;
}

double Art::scaleFactor()
{
    return currentScaleFactor();
}

ArtboardRect Art::transformedBounds(const TransformMatrix* matrix, int32_t hostBits) const
{
    if (!valid_ || !artSuite)
        return ArtboardRect(0, 0, 0, 0);
    // The host works in unscaled units. On the way in, the matrix translation is divided by the
    // scale factor; on the way out, the result rectangle is multiplied by it. With factor 2, a
    // translation of 10 reaches the host as 5, and a host left edge of 3 comes back as 6.
    double s = scaleFactor();
    RealMatrix m{};
    if (matrix) {
        matrix->toHostMatrix(m);
        m.tx /= s;
        m.ty /= s;
    }
    RealRect r{0, 0, 0, 0};
    if (artSuite->getArtBounds(art_, matrix ? &m : nullptr, hostBits, &r) != 0)
        return ArtboardRect(0, 0, 0, 0);
    r = {r.left * s, r.top * s, r.right * s, r.bottom * s};
    return ArtboardRect(r);
}

// bounds66 is the rectangle that every measure and reference point in this file uses.
ArtboardRect Art::bounds64() const { return transformedBounds(nullptr, 64); }
ArtboardRect Art::bounds66() const { return transformedBounds(nullptr, 66); }
ArtboardRect Art::boundsFlags(int32_t hostBits) const { return transformedBounds(nullptr, hostBits); }

void Art::updateBounds()
{
    if (valid_ && artSuite)
        artSuite->updateArtBounds(art_);
}

double Art::boundsX() const { return bounds66().origin.x; }
double Art::boundsY() const { return bounds66().origin.y; }
double Art::boundsWidth() const { return bounds66().size.width; }
double Art::boundsHeight() const { return bounds66().size.height; }

// Containers add their children's signed areas, so children of opposite sign reduce the sum;
// area() takes the absolute value only of the total.
double Art::signedArea() const
{
    using namespace qoraipArt_detail;
    if (!valid_)
        return 0;
    int16_t t = type();
    switch (t) {
    case group:
    case compound:
    case mesh:
        return sumOverChildren(&Art::signedArea);
    case pathType:
        // The cast is needed because path() builds and caches the path object on first use.
        return const_cast<Art*>(this)->path()->area();
    case placed:
        // Placed art is measured by its bounding rectangle.
        return bounds66().area();
    case pluginGroup: {
        ArtHandle result = pluginGroupResult();
        // A temporary wrapper for the plug-in group's result art, measured the same way and
        // destroyed at the end of the statement.
        return result ? Art(result).signedArea() : 0;
    }
    case symbolInstance: {
        std::unique_ptr<Art> d(symbolDefinition());
        if (!d)
            return 0;
        double defArea = d->bounds66().area();
        // A definition without area (a straight line) scales to nothing instead of 0/0.
        if (defArea == 0)
            return 0;
        // The definition's area is scaled by the instance's bounds area over the definition's; a
        // definition of area 10 in bounds of area 4, with instance bounds of area 16, gives 40.
        return d->signedArea() * bounds66().area() / defArea;
    }
    default:
        return 0;
    }
}

double Art::sumOverChildren(double (Art::*measure)() const) const
{
    double sum = 0;
    // ArtIterator starts at the first child; that child object is deleted once the walk is over.
    Art* first = firstChild();
    ArtIterator it(first);
    for (; !it.atEnd(); it.next())
        if (Art* child = it.current())
            sum += (child->*measure)();
    delete first;
    return sum;
}

ArtHandle Art::pluginGroupResult() const
{
    ArtHandle result = nullptr;
    if (!pluginGroupSuite ||
        pluginGroupSuite->getPluginGroupResultArt(art_, &result) != 0)
        return nullptr;
    return result;
}

Art* Art::symbolDefinition() const
{
    std::unique_ptr<Symbol> s(symbol());
    return s ? s->art() : nullptr;
}

Symbol* Art::symbol() const
{
    SymbolHandle symbol = nullptr;
    if (!valid_ || !symbolSuite || type() != qoraipArt_detail::symbolInstance ||
        symbolSuite->getSymbolOfInstance(art_, &symbol) != 0 || !symbol)
        return nullptr;
    return new Symbol(symbol);
}

bool Art::setSymbol(const Symbol* symbol)
{
    return valid_ && symbol && symbolSuite && type() == qoraipArt_detail::symbolInstance &&
           symbolSuite->setSymbolOfInstance(art_, symbol->symbolHandle()) == 0;
}

double Art::area() const { return std::fabs(signedArea()); }

double Art::length() const
{
    using namespace qoraipArt_detail;
    if (!valid_)
        return 0;
    switch (type()) {
    case group:
    case compound:
    case mesh:
        return sumOverChildren(&Art::length);
    case pathType:
        return const_cast<Art*>(this)->path()->length();
    case placed:
        return bounds66().perimeter();
    case pluginGroup: {
        ArtHandle result = pluginGroupResult();
        return result ? Art(result).length() : 0;
    }
    case symbolInstance: {
        std::unique_ptr<Art> d(symbolDefinition());
        if (!d)
            return 0;
        ArtboardRect db = d->bounds66(), ib = bounds66();
        double defArea = db.area();
        if (defArea != 0)
            return d->length() * std::sqrt(ib.area() / defArea);
        // A flat definition scales by the ratio of its one non-zero extent.
        if (db.size.width != 0)
            return d->length() * std::fabs(ib.size.width / db.size.width);
        if (db.size.height != 0)
            return d->length() * std::fabs(ib.size.height / db.size.height);
        // A definition with no extent at all is returned at its own length.
        return d->length();
    }
    default:
        return 0;
    }
}

bool Art::centerPointVisible() const
{
    bool8 visible = 0;
    return valid_ && artSuite && artSuite->getArtCenterPointVisible(art_, &visible) == 0 && visible;
}

void Art::setCenterPointVisible(bool visible)
{
    if (valid_ && artSuite)
        artSuite->setArtCenterPointVisible(art_, visible ? 1 : 0);
}

Layer* Art::layer() const
{
    LayerHandle layer = nullptr;
    if (!valid_ || !artSuite || artSuite->getLayerOfArt(art_, &layer) != 0 || !layer)
        return nullptr;
    return new Layer(layer);
}

// Shared by the five navigation getters: a pointer to an ArtSuite member holding a function
// pointer picks the host entry, and any failure or empty answer yields null.
Art* Art::related(HostErr (*ArtSuite::*get)(ArtHandle, ArtHandle*)) const
{
    ArtHandle out = nullptr;
    if (!valid_ || !artSuite || (artSuite->*get)(art_, &out) != 0 || !out)
        return nullptr;
    return new Art(out);
}

Art* Art::parent() const { return related(&ArtSuite::getArtParent); }
Art* Art::firstChild() const { return related(&ArtSuite::getArtFirstChild); }
Art* Art::lastChild() const { return related(&ArtSuite::getArtLastChild); }
Art* Art::nextSibling() const { return related(&ArtSuite::getArtNextSibling); }
Art* Art::priorSibling() const { return related(&ArtSuite::getArtPriorSibling); }

int32_t Art::childCount() const
{
    Art* first = firstChild();
    if (!first)
        return 0;
    int32_t n = 0;
    {
        // The inner braces end the iterator before its starting art is deleted.
        ArtIterator it(first);
        for (; !it.atEnd(); it.next())
            ++n;
    }
    delete first;
    return n;
}

bool Art::hasFill() const { return valid_ && artSuite && artSuite->artHasFill(art_); }
bool Art::hasStroke() const { return valid_ && artSuite && artSuite->artHasStroke(art_); }
bool Art::isStyledArt() const { return valid_ && artSuite && artSuite->isArtStyled(art_); }

ArtStyle* Art::artStyle() const
{
    ArtStyleHandle style = nullptr;
    if (!valid_ || !artStyleSuite || artStyleSuite->getArtStyle(art_, &style) != 0 || !style)
        return nullptr;
    return new ArtStyle(style);
}

void Art::setArtStyle(const ArtStyle* style)
{
    if (valid_ && artStyleSuite && style)
        artStyleSuite->setArtStyle(art_, style->hostHandle());
}

bool Art::isLayerGroup() const
{
    bool8 flag = 0;
    return valid_ && artSuite && artSuite->isArtLayerGroup(art_, &flag) == 0 && flag;
}

bool Art::groupClipped() const
{
    bool8 clipped = 0;
    return valid_ && groupSuite && type() == qoraipArt_detail::group &&
           groupSuite->getGroupClipped(art_, &clipped) == 0 && clipped;
}

bool Art::reorder(int32_t paintOrder, const Art* target)
{
    if (!valid_ || !artSuite)
        return false;
    ArtHandle where = nullptr;
    resolvePlacement(paintOrder, where, target);
    // Follows the same placement rules as duplicate, but moves this art instead of copying it.
    return artSuite->reorderArt(art_, paintOrder, where) == 0;
}

bool Art::expand(int32_t hostBits, int32_t steps)
{
    if (!valid_ || !expandSuite)
        return false;
    // The host replaces the art it expands; the art's unique id then names the replacement.
    UID* id = uid();
    bool ok = expandSuite->expandArt(art_, hostBits, steps) == 0;
    if (ok && id) {
        if (ArtHandle replacement = id->art())
            art_ = replacement;
    }
    // The id is released on every path, including when the host fails.
    if (id)
        id->release();
    return ok;
}

void Art::artSuiteCall()
{
    if (valid_ && artSuite)
        artSuite->artQuery29(art_);
}

// ---- Transformations ----

void Art::transform(const TransformMatrix& matrix, bool flag)
{
    if (!valid_ || !transformArtSuite)
        return;
    // The same unit conversion as in transformedBounds: only the translation is divided by the
    // scale factor, since the rotation and scale parts carry no units.
    double s = scaleFactor();
    RealMatrix m{};
    matrix.toHostMatrix(m);
    m.tx /= s;
    m.ty /= s;
    transformArtSuite->transformArt(art_, &m, 1.0, flag ? 65 : 1);
}

void Art::translate(double dx, double dy, bool flag)
{
    // A zero move is skipped without calling the host.
    if (!valid_ || (dx == 0 && dy == 0))
        return;
    TransformMatrix m;
    m.setTranslation(dx, dy);
    transform(m, flag);
}

void Art::rotate(const geo::Angle& angle, const ArtboardPoint& origin, bool flag)
{
    if (!valid_ || angle.radians() == 0)
        return;
    TransformMatrix m;
    // Moving the origin to zero, rotating and moving back turns the art about the origin point;
    // with origin (10, 0), the point (10, 0) stays where it is.
    m.setTranslation(-origin.x, -origin.y);
    m.postRotate(angle);
    m.postTranslate(origin.x, origin.y);
    transform(m, flag);
}

void Art::scale(double sx, double sy, const ArtboardPoint& origin, bool flag)
{
    if (!valid_ || (sx == 1 && sy == 1))
        return;
    TransformMatrix m;
    m.setTranslation(-origin.x, -origin.y);
    m.postScale(sx, sy);
    m.postTranslate(origin.x, origin.y);
    transform(m, flag);
}

void Art::scaleUniform(double factor, const ArtboardPoint& origin, bool flag)
{
    scale(factor, factor, origin, flag);
}

void Art::rotateAbout(const geo::Angle& angle, int32_t refPoint, bool flag)
{
    if (!valid_ || angle.radians() == 0)
        return;
    // The pivot is a reference point of bounds66 chosen by refPoint; the center variants below
    // pass 5.
    rotate(angle, bounds66().pointAt(refPoint), flag);
}

void Art::scaleAbout(double sx, double sy, int32_t refPoint, bool flag)
{
    if (!valid_ || (sx == 1 && sy == 1))
        return;
    scale(sx, sy, bounds66().pointAt(refPoint), flag);
}

void Art::scaleUniformAbout(double factor, int32_t refPoint, bool flag)
{
    scaleAbout(factor, factor, refPoint, flag);
}

void Art::rotateAboutCenter(const geo::Angle& angle, bool flag)
{
    rotateAbout(angle, 5, flag);
}

void Art::scaleAboutCenter(double sx, double sy, bool flag)
{
    scaleAbout(sx, sy, 5, flag);
}

void Art::scaleUniformAboutCenter(double factor, bool flag)
{
    scaleUniformAbout(factor, 5, flag);
}

void Art::moveFromTo(const ArtboardPoint& target, const ArtboardPoint& source, bool flag)
{
    if (!valid_ || (target.x == source.x && target.y == source.y))
        return;
    TransformMatrix m;
    // The net matrix is a translation by target minus source; moving from (1, 2) to (4, 6) shifts
    // the art by (3, 4).
    m.setTranslation(-source.x, -source.y);
    m.postTranslate(target.x, target.y);
    transform(m, flag);
}

void Art::moveBoundsPointTo(const ArtboardPoint& target, int32_t refPoint, bool flag)
{
    if (valid_)
        moveFromTo(target, bounds66().pointAt(refPoint), flag);
}

// ---- Isolation ----

Art* Art::isolationTarget() const
{
    if (!valid_ || !isolationModeSuite)
        return nullptr;
    // Starts from a clone so the returned object is always new and owned by the caller; a
    // layer-group parent ends the walk, so that parent and everything above it is never tested.
    for (Art* a = clone(); a;) {
        if (isolationModeSuite->isArtTheIsolatedArt(a->hostHandle()))
            return a;
        Art* up = a->parent();
        delete a;
        if (up && up->isLayerGroup()) {
            delete up;
            return nullptr;
        }
        a = up;
    }
    return nullptr;
}

bool Art::isolationQuery() const
{
    Art* target = isolationTarget();
    // Only whether a target exists matters, so it is deleted at once.
    delete target;
    return target != nullptr;
}

bool Art::isolationSet(bool isolated)
{
    Art* target = isolationTarget();
    if (!target)
        return false;
    // isolationTarget returns non-null only when the isolation suite is present, so the suite is
    // not tested again here.
    isolationModeSuite->setArtIsolated(target->hostHandle(), isolated ? 1 : 0);
    delete target;
    return true;
}

bool Art::inIsolatedArt() const
{
    if (!valid_ || !isolationModeSuite)
        return false;
    if (isolationModeSuite->isArtInIsolatedArt(art_))
        return true;
    Art* p = parent();
    if (!p)
        return false;
    // First recurses up through parents that are not layer groups. When that finds nothing, the
    // ancestors from the parent upward are compared by handle with the current document's isolated
    // art.
    bool result = !p->isLayerGroup() && p->inIsolatedArt();
    if (!result) {
        Illustrator* app = Illustrator::instance();
        Document* doc = app ? app->currentDocument() : nullptr;
        Art* isolated = doc ? doc->isolatedArt() : nullptr;
        if (isolated) {
            for (Art* a = p->clone(); a && !result;) {
                result = a->equals(isolated);
                Art* up = result ? nullptr : a->parent();
                delete a;
                a = up;
            }
        }
        delete isolated;
    }
    delete p;
    return result;
}

// ---- Matching art ----

utils::Vector<Art*> Art::matchingArt(const std::vector<MatchSpec>& specs) const
{
    utils::Vector<Art*> result;
    if (!valid_ || !matchingArtSuite || specs.empty())
        return result;
    // Copied because the host takes a non-const array; the count is narrowed to int16_t.
    std::vector<MatchSpec> copy(specs);
    ArtHandle* found = nullptr;
    int32_t count = 0;
    if (matchingArtSuite->getMatchingArtBelow(art_, copy.data(), static_cast<int16_t>(copy.size()), &found,
                                              &count) != 0)
        return result;
    // Each found handle becomes a new Art owned by the caller; the host's array is freed
    // afterwards through the memory suite.
    for (int32_t k = 0; k < count; ++k)
        result.pushBack(new Art(found[k]));
    if (mdMemorySuite)
        mdMemorySuite->freeMemoryBlock(found);
    return result;
}

ArtIterator* Art::siblingIterator()
{
    // The caller owns the iterator; it starts at this art.
    return new ArtIterator(this);
}

}  // namespace aip
}  // namespace qor
