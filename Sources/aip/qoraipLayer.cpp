/*
 * Represents a host layer by an owned group art, the first art the host reports for that layer;
 * hostHandle looks the layer handle up again from that art on every call. Flag getters and setters
 * go through flag and setFlag. These take a member of the layer suite and do nothing, or read
 * false, once the layer is marked invalid or the suite is missing. Navigation builds new Layer
 * objects that the caller owns. LayerIterator walks siblings by keeping a window of previous,
 * current and next layers, and deletes them all except the layer it started from.
 */
#include "aip/qoraipLayer.h"

#include <new>

#include "aip/qoraipArt.h"
#include "aip/qoraipArtSuites.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipHostStrings.h"
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"

namespace qor {
namespace aip {

Layer::Layer(LayerHandle layer)
{
    acquireSuite(artSuite, kArtSuiteName, kArtSuiteVersion);
    acquireSuite(layerSuite, kLayerSuiteName, kLayerSuiteVersion);
    acquireSuite(unicodeStringSuite, kUnicodeStringSuiteName, kUnicodeStringSuiteVersion);
    ArtHandle group = nullptr;
    // The layer handle itself is not kept. When this lookup fails group_ stays null, so hostHandle
    // returns null and valid reports false.
    if (artSuite && artSuite->getFirstArtOfLayer(layer, &group) == 0 && group)
        group_ = new Art(group);
}

Layer::~Layer()
{
    delete group_;
}

Layer* Layer::clone() const
{
    // The private default constructor skips the host lookup, and the group is cloned so that each
    // layer deletes only its own art.
    Layer* copy = new Layer();
    copy->valid_ = valid_;
    copy->group_ = group_ ? group_->clone() : nullptr;
    return copy;
}

LayerHandle Layer::hostHandle() const
{
    LayerHandle layer = nullptr;
    if (!valid_ || !group_ || !artSuite || artSuite->getLayerOfArt(group_->hostHandle(), &layer) != 0)
        return nullptr;
    return layer;
}

bool Layer::deleteLayer()
{
    if (!valid_)
        return false;
    // hostHandle needs group_, so the host delete must come before the group is freed. The layer
    // is marked invalid even when the host delete fails.
    bool ok = layerSuite && layerSuite->deleteLayer(hostHandle()) == 0;
    delete group_;
    group_ = nullptr;
    valid_ = false;
    return ok;
}

bool Layer::flag(HostErr (*LayerSuite::*get)(LayerHandle, bool8*)) const
{
    bool8 value = 0;
    // False when the layer is invalid, the suite is missing, the call fails or the host value is
    // 0.
    return valid_ && layerSuite && (layerSuite->*get)(hostHandle(), &value) == 0 && value;
}

void Layer::setFlag(HostErr (*LayerSuite::*set)(LayerHandle, bool8), bool value)
{
    if (valid_ && layerSuite)
        (layerSuite->*set)(hostHandle(), value ? 1 : 0);
}

bool Layer::editable() const
{
    // Editable only when both the host layer flag and the group art say so; setEditable writes
    // both.
    return flag(&LayerSuite::getLayerEditable) && group_ && group_->editable();
}

void Layer::setEditable(bool editable)
{
    if (!valid_)
        return;
    setFlag(&LayerSuite::setLayerEditable, editable);
    if (group_)
        group_->setEditable(editable);
}

bool Layer::locked() const { return !editable(); }
void Layer::setLocked(bool locked) { setEditable(!locked); }

std::string Layer::title() const
{
    if (!valid_ || !layerSuite)
        return std::string();
    ai::HostUnicodeString text;
    layerSuite->getLayerTitle(hostHandle(), text.resetAndGetAddress());
    return hostStringToUtf8(text);
}

void Layer::setTitle(const std::string& title)
{
    if (valid_ && layerSuite)
        layerSuite->setLayerTitle(hostHandle(), utf8ToHostString(title).handle());
}

void Layer::show() { setFlag(&LayerSuite::setLayerVisible, true); }
void Layer::hide() { setFlag(&LayerSuite::setLayerVisible, false); }
bool Layer::visible() const { return flag(&LayerSuite::getLayerVisible); }
void Layer::setVisible(bool visible)
{
    if (visible)
        show();
    else
        hide();
}

Art* Layer::layerArt() const { return valid_ ? group_ : nullptr; }

bool Layer::isCurrent() const
{
    Illustrator* app = Illustrator::instance();
    Document* doc = app ? app->currentDocument() : nullptr;
    // The current layer is compared by host handle through equals, not by object identity.
    return doc && equals(doc->currentLayer());
}

bool Layer::hasArt() const { return flag(&LayerSuite::layerHasArt); }
bool Layer::hasSelectedArt() const { return flag(&LayerSuite::layerHasSelectedArt); }

void Layer::deselectArt()
{
    if (!valid_)
        return;
    // Sublayers are handled first, each recursing into its own sublayers. The inner scope ends the
    // iterator before sub is deleted, because an iterator must not outlive its start layer.
    if (Layer* sub = firstSublayer()) {
        {
            LayerIterator it(sub);
            for (; !it.atEnd(); it.next())
                if (Layer* l = it.current())
                    l->deselectArt();
        }
        delete sub;
    }
    if (layerSuite)
        layerSuite->deselectLayerArt(hostHandle());
}

Color Layer::color() const
{
  Rgb16Color c{0, 0, 0};
  if (!valid_ || !layerSuite)
    return Color::black();
  layerSuite->getLayerColor(hostHandle(), &c);
  return Color(c, 20);
}

void Layer::setColor(const Color& color)
{
  if (valid_ && layerSuite)
    layerSuite->setLayerColor(hostHandle(), color.toIntRGB(20));
}

Layer* Layer::related(HostErr (*LayerSuite::*get)(LayerHandle, LayerHandle*)) const
{
    LayerHandle out = nullptr;
    // Each result is a new Layer that the caller deletes. The result is null when this layer is
    // invalid, the suite is missing, the host call fails or there is no such layer.
    if (!valid_ || !layerSuite || (layerSuite->*get)(hostHandle(), &out) != 0 || !out)
        return nullptr;
    return new Layer(out);
}

Layer* Layer::parent() const { return related(&LayerSuite::getParentLayer); }
Layer* Layer::firstSublayer() const { return related(&LayerSuite::getFirstSublayer); }
Layer* Layer::nextLayer() const { return related(&LayerSuite::getNextLayer); }
Layer* Layer::prevLayer() const { return related(&LayerSuite::getPreviousLayer); }
Layer* Layer::layer() const { return related(&LayerSuite::getLayerPreorderNext); }
bool Layer::preview() const { return flag(&LayerSuite::getLayerPreview); }
void Layer::setPreview(bool v) { setFlag(&LayerSuite::setLayerPreview, v); }
bool Layer::printed() const { return flag(&LayerSuite::getLayerPrinted); }
void Layer::setPrinted(bool v) { setFlag(&LayerSuite::setLayerPrinted, v); }
bool Layer::dimPlacedImages() const { return flag(&LayerSuite::getLayerDimPlacedImages); }
void Layer::setDimPlacedImages(bool v) { setFlag(&LayerSuite::setLayerDimPlacedImages, v); }

bool Layer::equals(const Layer* other) const
{
    // other may be null; a match needs this layer to be valid and both host handles to be equal.
    return valid_ && other && hostHandle() == other->hostHandle();
}

bool Layer::valid()
{
    if (!valid_ || !group_)
        return false;
    // Once the group art reports invalid, valid_ stays false, and every flag, title and navigation
    // call then does nothing.
    valid_ = group_->valid();
    return valid_;
}

// Placement new: the caller supplies the memory and must call the destructor itself rather than
// delete.
LayerIterator* Layer::layerIterator(void* storage) { return new (storage) LayerIterator(this); }

LayerIterator::LayerIterator(Layer* start) : start_(start), current_(start)
{
    // The previous and next layers are new objects that the iterator owns; a null start leaves
    // both null.
    if (start) {
        previous_ = start->prevLayer();
        next_ = start->nextLayer();
    }
}

LayerIterator::~LayerIterator()
{
    // The start layer belongs to the caller, so drop skips it and deletes only the layers the
    // iterator made.
    drop(current_);
    drop(previous_);
    drop(next_);
}

void LayerIterator::drop(Layer* layer)
{
    if (layer != start_)
        delete layer;
}

bool LayerIterator::atEnd() const
{
    // When previous_ is set, the walk ends only when current_ and next_ are both null. Otherwise
    // only current_ is checked, so a null start is at its end at once.
    if (previous_)
        return !current_ && !next_;
    return !current_;
}

void LayerIterator::next()
{
    if (!current_ && !next_)
        return;
    // The window shifts by one. For siblings A, B, C starting at A, one step gives previous A,
    // current B and next C; the old previous layer is dropped unless it is the start.
    Layer* oldPrevious = previous_;
    previous_ = current_;
    current_ = next_;
    next_ = current_ ? current_->nextLayer() : nullptr;
    drop(oldPrevious);
}

}  // namespace aip
}  // namespace qor
