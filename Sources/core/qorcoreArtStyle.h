// The client handle of an art style of the host document: a shared record per host style (registered
// in the art-style map of CoreGlobals) owning the aip::ArtStyle and a host style parser made once, when
// the record is created, which hands out the style's paint fields, effects and blend field.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "aip/qoraipArtStyle.h"
#include "core/qorcoreImplPointer.h"

namespace qor {
namespace core {

class __IntArtStyleData {
public:
    __IntArtStyleData() = default;
    __IntArtStyleData(const __IntArtStyleData&) = delete;
    __IntArtStyleData& operator=(const __IntArtStyleData&) = delete;
    // Disposes of a remaining parser.
    virtual ~__IntArtStyleData();
    int32_t count = 0;
    // The registry key; null while unregistered.
    ArtStyleHandle key = nullptr;
    aip::ArtStyle* impl = nullptr;
    StyleParser parser = nullptr;
};

class __IntArtStylePaintFieldData {
public:
    virtual ~__IntArtStylePaintFieldData() = default;
    ArtStyleHandle style = nullptr;
    StylePaintField part = nullptr;
};

class __IntArtStyleEffectData {
public:
    virtual ~__IntArtStyleEffectData() = default;
    ArtStyleHandle style = nullptr;
    StyleEffect part = nullptr;
};

class __IntArtStyleBlendFieldData {
public:
    virtual ~__IntArtStyleBlendFieldData() = default;
    ArtStyleHandle style = nullptr;
    StyleBlendField part = nullptr;
    int32_t reserved = 0;
};

class ArtStyle {
public:
    // The parts taken from a parsed style: each owns its record and is owned by whoever asked for it.
    class PaintField {
    public:
        PaintField(const PaintField&) = delete;
        PaintField& operator=(const PaintField&) = delete;
        virtual ~PaintField() { delete data_; }

    private:
        friend class ArtStyle;
        template <class Handle>
        friend auto implPointer(const Handle& handle) -> decltype(handle.data());
        explicit PaintField(__IntArtStylePaintFieldData* data) : data_(data) {}
        const __IntArtStylePaintFieldData* data() const { return data_; }
        __IntArtStylePaintFieldData* data_;
    };
    class Effect {
    public:
        Effect(const Effect&) = delete;
        Effect& operator=(const Effect&) = delete;
        virtual ~Effect() { delete data_; }

    private:
        friend class ArtStyle;
        template <class Handle>
        friend auto implPointer(const Handle& handle) -> decltype(handle.data());
        explicit Effect(__IntArtStyleEffectData* data) : data_(data) {}
        const __IntArtStyleEffectData* data() const { return data_; }
        __IntArtStyleEffectData* data_;
    };
    class BlendField {
    public:
        BlendField(const BlendField&) = delete;
        BlendField& operator=(const BlendField&) = delete;
        virtual ~BlendField() { delete data_; }

    private:
        friend class ArtStyle;
        template <class Handle>
        friend auto implPointer(const Handle& handle) -> decltype(handle.data());
        explicit BlendField(__IntArtStyleBlendFieldData* data) : data_(data) {}
        const __IntArtStyleBlendFieldData* data() const { return data_; }
        __IntArtStyleBlendFieldData* data_;
    };

    // Takes the implementation over. Joins the record of its host style, or registers a new one and
    // parses the style; without globals, implementation or host handle the handle is empty.
    explicit ArtStyle(aip::ArtStyle* impl);
    // Shares the other's record.
    ArtStyle(const ArtStyle& other);

    virtual ~ArtStyle();
    virtual ArtStyle& operator=(const ArtStyle& other);
    virtual bool operator==(const ArtStyle& other) const;
    virtual bool operator!=(const ArtStyle& other) const;
    virtual ArtStyleHandle hostHandle() const;
    virtual bool valid() const;
    virtual std::string name() const;
    virtual void setName(const std::string& name);
    // True for an empty handle.
    virtual bool hostQuery() const;
    // 10, 20 or 0.
    virtual int32_t styleType() const;
    virtual int32_t styleFlags() const;
    virtual bool parserQueryA() const;
    virtual bool parserQueryB() const;
    virtual bool parserQueryC() const;
    virtual bool parserQueryD() const;
    // -1 without a parser.
    virtual int32_t paintFieldCount() const;
    // The part getters hand out a new part the caller deletes, or null.
    virtual PaintField* paintFieldAt(int32_t index) const;
    virtual PaintField* designatedPaintFieldA() const;
    virtual PaintField* designatedPaintFieldB() const;
    virtual int32_t effectCountA() const;
    virtual Effect* effectAtA(int32_t index) const;
    virtual int32_t effectCountB() const;
    virtual Effect* effectAtB(int32_t index) const;
    virtual BlendField* blendField() const;

private:
    // The record behind the handle, for implPointer.
    template <class Handle>
    friend auto implPointer(const Handle& handle) -> decltype(handle.data());
    __IntArtStyleData* data() const { return data_; }

    aip::ArtStyle* impl() const { return data_ ? data_->impl : nullptr; }
    StyleParser parser() const { return data_ && data_->impl ? data_->parser : nullptr; }
    bool parserQuery(bool8 (*ArtStyleParserSuite::*query)(StyleParser)) const;
    int32_t parserCount(int32_t (*ArtStyleParserSuite::*count)(StyleParser)) const;
    template <class Part, class Handle>
    Part* part(HostErr (*ArtStyleParserSuite::*get)(StyleParser, int32_t, Handle*), int32_t index) const;
    template <class Part, class Handle>
    Part* part(HostErr (*ArtStyleParserSuite::*get)(StyleParser, Handle*)) const;
    template <class Part, class Handle> Part* wrapPart(HostErr result, Handle handle) const;

    __IntArtStyleData* data_ = nullptr;
};

// Takes the implementation over.
ArtStyle wrapArtStyle(aip::ArtStyle* impl);

}  // namespace core
}  // namespace qor
