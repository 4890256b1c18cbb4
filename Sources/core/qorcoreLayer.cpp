/*
 * Layer handles over one host layer share a single counted __IntLayerData, which the layer
 * registry in CoreGlobals files by host handle through SharedRecord and LayerKey. LayerFromImpl
 * and wrapLayer join or create that record, the copy constructor shares it, assign moves a handle
 * to another record, and release or the destructor drop the count. Accessors forward to the
 * record's aip::Layer and return a neutral value on an empty handle. Navigation returns new heap
 * handles over fresh implementations. Iteration builds an aip::LayerIterator in place inside
 * __IntLayerIterData, starting from a copy of the layer.
 */
#include "core/qorcoreLayer.h"

#include "aip/qoraipArt.h"
#include "aip/qoraipArtSuites.h"
#include "core/qorcoreArt.h"
#include "core/qorcoreColor.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreHandleGlobals.h"
#include "core/qorcoreImplPointer.h"
#include "core/qorcoreIterData.h"
#include "core/qorcoreSharedRecord.h"

#include <memory>
#include <new>

namespace qor {
namespace core {

namespace qorcoreLayer_detail {

// Layers are registered by their host handle.
struct LayerKey
{
  static LayerHandle& of(__IntLayerData& r) { return r.hostHandle; }
  static const LayerHandle& of(const __IntLayerData& r) { return r.hostHandle; }
  // A null host handle is never entered in the registry.
  static bool registrable(LayerHandle key) { return key != nullptr; }
};

using Records = SharedRecord<__IntLayerData, LayerHandle, LayerKey>;

} // namespace qorcoreLayer_detail

// Iterator state, released through its virtual destructor by destroyIterData.
class __IntLayerIterData
{
public:
  __IntLayerIterData() = default;
  __IntLayerIterData(const __IntLayerIterData&) = delete;
  __IntLayerIterData& operator=(const __IntLayerIterData&) = delete;
  virtual ~__IntLayerIterData()
  {
    // The walker was built in raw storage, so its destructor is called by hand; this happens
    // before its start layer is deleted.
    if (aip::LayerIterator* w = walker())
      w->~LayerIterator();
    delete start;
  }
  // The walker built in this record's storage, or null: there is one once the walk has its start.
  aip::LayerIterator* walker() const
  {
    // start is set only after layerIterator has built a walker in storage, so a non-null start
    // means the storage holds a live object; launder is needed because that object was created in
    // raw bytes.
    return start ? std::launder(reinterpret_cast<aip::LayerIterator*>(const_cast<unsigned char*>(storage)))
                 : nullptr;
  }

  alignas(aip::LayerIterator) unsigned char storage[sizeof(aip::LayerIterator)];
  // The copy of the layer the walk starts at, which the walker leaves with its maker.
  aip::Layer* start = nullptr;
};

Layer Layer::LayerFromImpl(aip::Layer*& impl)
{
  Layer l;
  // Even an empty handle owns a record, with count 1 and no implementation.
  l.data_ = new __IntLayerData();
  l.data_->count = 1;
  CoreGlobals* globals = handleGlobals();
  LayerHandle key = impl ? impl->hostHandle() : nullptr;
  // Without an implementation, host handle or globals the record stays empty and the
  // implementation stays with the caller.
  if (!impl || !key || !globals)
    return l;
  // join may hand back an existing record for the same host layer instead of the fresh one.
  l.data_ = qorcoreLayer_detail::Records::join(globals->layerRegistry, l.data_, key, impl);
  return l;
}

// Adopts a fresh implementation; one that no record took over is deleted here.
Layer wrapLayer(aip::Layer* impl)
{
  aip::Layer* held = impl;
  Layer l = Layer::LayerFromImpl(held);
  // If the record does not hold this very implementation (for example one without a host handle,
  // or a duplicate of a registered layer), it is deleted here so it does not leak.
  if (held && (!implPointer(l) || implPointer(l)->impl != held))
    delete held;
  return l;
}

Layer::Layer(const Layer& other) : data_(qorcoreLayer_detail::Records::share(other.data_)) {}

void Layer::release()
{
  if (CoreGlobals* globals = handleGlobals())
    qorcoreLayer_detail::Records::release(globals->layerRegistry, data_);
}

Layer::~Layer()
{
  // With no globals there is no registry to update, so the record is released on its own.
  if (!handleGlobals()) {
    qorcoreLayer_detail::Records::releaseWithoutGlobals(data_);
    return;
  }
  release();
  data_ = nullptr;
}

Layer& Layer::assign(const Layer& other)
{
  CoreGlobals* globals = handleGlobals();
  // A null registry is passed when the globals are gone.
  qorcoreLayer_detail::Records::assign(globals ? &globals->layerRegistry : nullptr, data_, other.data_);
  return *this;
}

aip::Layer* Layer::impl() const
{
  return data_ ? data_->impl : nullptr;
}

Layer* Layer::wrapNew(aip::Layer* impl) const
{
  // The new handle takes ownership of impl through wrapLayer; a null impl gives no handle.
  return impl ? new Layer(wrapLayer(impl)) : nullptr;
}

LayerHandle Layer::hostHandle() const
{
  return impl() ? impl()->hostHandle() : nullptr;
}
bool Layer::isEmpty() const
{
  // True both with no record and with a record whose implementation is gone, as after
  // dissolveSublayer().
  return !data_ || !data_->impl;
}
bool Layer::deleteLayer()
{
  return impl() && impl()->deleteLayer();
}
bool Layer::editable() const
{
  return impl() && impl()->editable();
}

void Layer::setEditable(bool editable)
{
  if (aip::Layer* i = impl())
    i->setEditable(editable);
}

bool Layer::locked() const
{
  return impl() && impl()->locked();
}

void Layer::setLocked(bool locked)
{
  if (aip::Layer* i = impl())
    i->setLocked(locked);
}

bool Layer::hasArt() const
{
  return impl() && impl()->hasArt();
}
bool Layer::hasSelectedArt() const
{
  return impl() && impl()->hasSelectedArt();
}

void Layer::deselectArt()
{
  if (aip::Layer* i = impl())
    i->deselectArt();
}

Art* Layer::firstArt() const
{
  aip::Layer* i = impl();
  aip::Art* group = i ? i->layerArt() : nullptr;
  if (!group)
    return nullptr;
  // The group art is cloned so the new Art handle owns its own implementation.
  return new Art(wrapArt(group->clone()));
}

Layer* Layer::parent() const
{
  return impl() ? wrapNew(impl()->parent()) : nullptr;
}
Layer* Layer::firstSublayer() const
{
  return impl() ? wrapNew(impl()->firstSublayer()) : nullptr;
}
Layer* Layer::nextLayer() const
{
  return impl() ? wrapNew(impl()->nextLayer()) : nullptr;
}
Layer* Layer::prevLayer() const
{
  return impl() ? wrapNew(impl()->prevLayer()) : nullptr;
}
Layer* Layer::layer() const
{
  return impl() ? wrapNew(impl()->layer()) : nullptr;
}
bool Layer::preview() const
{
  return impl() && impl()->preview();
}

void Layer::setPreview(bool preview)
{
  if (aip::Layer* i = impl())
    i->setPreview(preview);
}

bool Layer::printed() const
{
  return impl() && impl()->printed();
}

void Layer::setPrinted(bool printed)
{
  if (aip::Layer* i = impl())
    i->setPrinted(printed);
}

bool Layer::dimPlacedImages() const
{
  return impl() && impl()->dimPlacedImages();
}

void Layer::setDimPlacedImages(bool dim)
{
  if (aip::Layer* i = impl())
    i->setDimPlacedImages(dim);
}

bool Layer::dissolveSublayer()
{
  CoreGlobals* globals = handleGlobals();
  aip::Layer* i = impl();
  if (!globals || !i || !aip::layerSuite)
    return false;
  LayerHandle handle = i->hostHandle();
  LayerHandle parent = nullptr, child = nullptr;
  // Only a layer with a parent can be dissolved; a nonzero status from the suite also fails.
  if (aip::layerSuite->getParentLayer(handle, &parent) != 0 || !parent)
    return false;
  // A layer that still has sublayers is refused.
  if (aip::layerSuite->getFirstSublayer(handle, &child) != 0 || child)
    return false;
  if (aip::layerSuite->dissolveSublayer(handle) != 0)
    return false;
  // Only this very record leaves the registry: one kept from an earlier run of the plug-in is not the
  // one registered now.
  __IntLayerData* registered = nullptr;
  if (globals->layerRegistry.get(data_->hostHandle, registered) && registered == data_)
    globals->layerRegistry.remove(data_->hostHandle);
  // The record survives but is emptied, so every handle sharing it reads as empty afterwards.
  delete data_->impl;
  data_->impl = nullptr;
  data_->hostHandle = nullptr;
  return true;
}

std::string Layer::title() const
{
  return impl() ? impl()->title() : std::string();
}

void Layer::setTitle(const std::string& title)
{
  if (aip::Layer* i = impl())
    i->setTitle(title);
}

void Layer::show()
{
  if (aip::Layer* i = impl())
    i->show();
}

void Layer::hide()
{
  if (aip::Layer* i = impl())
    i->hide();
}

bool Layer::visible() const
{
  return impl() && impl()->visible();
}

void Layer::setVisible(bool visible)
{
  if (visible)
    show();
  else
    hide();
}

bool Layer::isCurrent() const
{
  return impl() && impl()->isCurrent();
}

Color Layer::color() const
{
  aip::Layer* i = impl();
  return wrapColor(i ? i->color() : aip::Color::black());
}

void Layer::setColor(Color color)
{
  if (aip::Layer* i = impl())
    i->setColor(*colorImpl(color));
}

bool Layer::equals(const Layer& other) const
{
  // Handles are equal when their records name the same host object, not only when they share a
  // record.
  return sameHostObject(data_, other.data_);
}

bool Layer::notEquals(const Layer& other) const
{
  return !equals(other);
}
bool Layer::valid() const
{
  return impl() && impl()->valid();
}

__IntLayerIterData* Layer::startIteration() const
{
  // unique_ptr guards both the record and the start copy if cloning or building the walker throws.
  std::unique_ptr<__IntLayerIterData> data(new __IntLayerIterData());
  // The walk starts at a copy of this layer, so that it outlives this handle.
  if (aip::Layer* i = impl()) {
    std::unique_ptr<aip::Layer> start(i->clone());
    start->layerIterator(data->storage);
    // start is released into the record only after the walker exists, which keeps walker()'s rule;
    // an empty handle leaves start null, so the iterator is at its end at once.
    data->start = start.release();
  }
  return data.release();
}

Layer::Iterator Layer::begin() const
{
  return Iterator(*this);
}

Layer::Iterator::Iterator(const Layer& layer) : data_(layer.startIteration()) {}

Layer::Iterator::~Iterator()
{
  // Deletes the iteration record and nulls the pointer, so the walker and its start layer go with
  // the iterator.
  destroyIterData(&data_);
}

bool Layer::Iterator::atEnd() const
{
  // With no record or no walker, the iterator is at its end.
  return !data_ || !data_->walker() || data_->walker()->atEnd();
}

void Layer::Iterator::next()
{
  if (data_ && data_->walker())
    data_->walker()->next();
}

Layer* Layer::Iterator::layer() const
{
  if (atEnd() || !data_->walker()->current())
    return nullptr;
  // The current layer is cloned so the handle owns its implementation and the walker keeps its
  // own.
  return new Layer(wrapLayer(data_->walker()->current()->clone()));
}

} // namespace core
} // namespace qor
