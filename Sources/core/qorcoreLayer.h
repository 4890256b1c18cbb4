// The client handle of a layer. All handles of one host layer share one reference-counted record
// (__IntLayerData) in the layer registry of CoreGlobals.
#pragma once

#include <cstdint>
#include <string>

#include "aip/qoraipLayer.h"
#include "core/qorcoreColor.h"
#include "core/qorcoreImplPointer.h"
#include "hostapi/HostApi.h"

namespace qor {
namespace core {

class Art;
class __IntLayerData;
class __IntLayerIterData;

class Layer {
public:
    class Iterator;

    // Joins or creates the record of the implementation's host layer; the implementation is deleted (and
    // the pointer nulled) when the record already has another. Without a host handle or the plug-in's
    // globals the handle stays empty and the implementation with the caller.
    static Layer LayerFromImpl(aip::Layer*& impl);
    Layer(const Layer& other);
    // Handles share a counted record: only assign() moves a handle to another record.
    Layer& operator=(const Layer&) = delete;

    virtual ~Layer();
    virtual Layer& assign(const Layer& other);
    virtual LayerHandle hostHandle() const;
    virtual bool isEmpty() const;
    virtual bool deleteLayer();
    virtual bool editable() const;
    virtual void setEditable(bool editable);
    virtual bool locked() const;
    virtual void setLocked(bool locked);
    virtual bool hasArt() const;
    virtual bool hasSelectedArt() const;
    virtual void deselectArt();
    // A new handle over a copy of the layer's group art, or null.
    virtual Art* firstArt() const;
    virtual Layer* parent() const;
    virtual Layer* firstSublayer() const;
    virtual Layer* nextLayer() const;
    virtual Layer* prevLayer() const;
    virtual Layer* layer() const;
    virtual bool preview() const;
    virtual void setPreview(bool preview);
    virtual bool printed() const;
    virtual void setPrinted(bool printed);
    virtual bool dimPlacedImages() const;
    virtual void setDimPlacedImages(bool dim);
    virtual bool dissolveSublayer();
    virtual std::string title() const;
    virtual void setTitle(const std::string& title);
    virtual void show();
    virtual void hide();
    virtual bool visible() const;
    virtual void setVisible(bool visible);
    virtual bool isCurrent() const;
    // Opaque black without an implementation.
    virtual Color color() const;
    virtual void setColor(Color color);
    virtual bool equals(const Layer& other) const;
    virtual bool notEquals(const Layer& other) const;
    virtual bool valid() const;

    // An iterator over this layer and the layers after it at the same level; at its end at once for an
    // empty handle.
    Iterator begin() const;

private:
    // The record behind the handle, for implPointer.
    template <class Handle>
    friend auto implPointer(const Handle& handle) -> decltype(handle.data());
    __IntLayerData* data() const { return data_; }

    Layer() = default;
    aip::Layer* impl() const;
    Layer* wrapNew(aip::Layer* impl) const;
    __IntLayerIterData* startIteration() const;
    void release();

    __IntLayerData* data_ = nullptr;
};

// Walks a layer and the layers after it at the same level.
class Layer::Iterator {
public:
    // Starts at the layer; at its end at once for an empty handle.
    explicit Iterator(const Layer& layer);
    Iterator(const Iterator&) = delete;
    Iterator& operator=(const Iterator&) = delete;
    ~Iterator();

    bool atEnd() const;
    void next();
    // A new handle of the current layer, or null at the end.
    Layer* layer() const;

private:
    friend class Layer;
    __IntLayerIterData* data_ = nullptr;
};

class __IntLayerData {
public:
    __IntLayerData() = default;
    __IntLayerData(const __IntLayerData&) = delete;
    __IntLayerData& operator=(const __IntLayerData&) = delete;
    virtual ~__IntLayerData() { delete impl; }
    int32_t count = 0;
    LayerHandle hostHandle = nullptr;
    aip::Layer* impl = nullptr;
};

Layer wrapLayer(aip::Layer* impl);

}  // namespace core
}  // namespace qor
