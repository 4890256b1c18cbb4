/*
 * Client artboard handles share one counted __IntArtboardData record, kept through the
 * SharedRecord helpers and the artboardRegistry of CoreGlobals, keyed by ArtboardKey. Construction
 * joins the registry and copying raises the count. The destructor and assign hand the record back
 * to SharedRecord, with a path that needs no globals when handleGlobals() gives none. Every
 * accessor checks isEmpty() first and returns a neutral value instead of calling the host. art()
 * walks the current document's layers and collects the overlapping art into handles the caller
 * owns.
 */
#include "core/qorcoreArtboard.h"

#include "core/qorcoreArt.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreCurrentDocument.h"
#include "core/qorcoreHandleGlobals.h"
#include "core/qorcoreImplPointer.h"
#include "core/qorcoreIllustrator.h"
#include "core/qorcoreLayer.h"
#include "core/qorcoreSharedRecord.h"

#include <memory>

namespace qor {
namespace core {

namespace qorcoreArtboard_detail {

// Artboards are registered by index; −2 marks a record that is not registered (0 is a real index).
struct ArtboardKey {
    static int32_t& of(__IntArtboardData& r) { return r.key; }
    static const int32_t& of(const __IntArtboardData& r) { return r.key; }
    // A record that still holds the default key -2 is never registered.
    static bool registrable(int32_t key) { return key != -2; }
};

using Records = SharedRecord<__IntArtboardData, int32_t, ArtboardKey>;

}  // namespace qorcoreArtboard_detail

// Starts with a private record counted 1 and holding nothing; with no globals or no implementation
// the handle stays empty and impl is left untouched.
Artboard::Artboard(aip::Artboard*& impl) : data_(new __IntArtboardData())
{
    using namespace qorcoreArtboard_detail;
    data_->count = 1;
    CoreGlobals* globals = handleGlobals();
    if (!globals || !impl)
        return;
    // Whatever record join returns for impl->index() becomes this handle's record, in place of the
    // fresh one.
    data_ = Records::join(globals->artboardRegistry, data_, impl->index(), impl);
}

// Takes ownership of impl in every case. held is passed by reference so the constructor can null
// it; if held is still set but the record does not hold it, it is deleted here. Example: with no
// globals the record keeps a null impl, which differs from held, so held is deleted.
Artboard wrapArtboard(aip::Artboard* impl)
{
    aip::Artboard* held = impl;
    Artboard a(held);
    if (held && implPointer(a)->impl != held)
        delete held;
    return a;
}

Artboard Artboard::ArtboardCopy(const Artboard& other) { return Artboard(other); }

// A handle without a record gets its own empty record counted 1, so data_ is never null after
// copying.
Artboard::Artboard(const Artboard& other)
{
    if (other.data_) {
        data_ = other.data_;
        ++data_->count;
    } else {
        data_ = new __IntArtboardData();
        data_->count = 1;
    }
}

void Artboard::release()
{
    if (CoreGlobals* globals = handleGlobals())
        qorcoreArtboard_detail::Records::release(globals->artboardRegistry, data_);
}

Artboard::~Artboard()
{
    // Without globals there is no registry to reach, so SharedRecord's global-free release is used
    // instead.
    if (!handleGlobals()) {
        qorcoreArtboard_detail::Records::releaseWithoutGlobals(data_);
        return;
    }
    release();
    data_ = nullptr;
}

Artboard& Artboard::assign(const Artboard& other)
{
    CoreGlobals* globals = handleGlobals();
    // The registry is passed as a null pointer when handleGlobals() gives none.
    qorcoreArtboard_detail::Records::assign(globals ? &globals->artboardRegistry : nullptr, data_, other.data_);
    return *this;
}

bool Artboard::isEmpty() const { return !data_ || !data_->impl; }

bool Artboard::valid() const
{
    // A non-empty handle is still invalid when the host gives null properties for it.
    return !isEmpty() && !data_->impl->properties().isNull();
}

// The record keeps its implementation after the host deletes the artboard, so isEmpty() stays
// false afterwards.
bool Artboard::deleteArtboard() { return !isEmpty() && data_->impl->deleteArtboard(); }

bool Artboard::equals(const Artboard& other) const
{
    return sameHostObject(data_, other.data_);
}

bool Artboard::notEquals(const Artboard& other) const { return !equals(other); }

ArtboardRect Artboard::bounds() const
{
    return isEmpty() ? ArtboardRect() : wrapArtboardRect(data_->impl->bounds());
}

void Artboard::setBounds(const ArtboardRect& bounds)
{
    if (isEmpty())
        return;
    // rectImpl copies bounds' public fields into its implementation before the host reads it.
    data_->impl->setBounds(*rectImpl(bounds));
}

ArtboardPoint Artboard::rulerOrigin() const
{
    return isEmpty() ? ArtboardPoint(0, 0) : wrapArtboardPoint(data_->impl->rulerOrigin());
}

void Artboard::setRulerOrigin(const ArtboardPoint& origin)
{
    if (!isEmpty())
        data_->impl->setRulerOrigin(*pointImpl(origin));
}

std::string Artboard::name() const { return isEmpty() ? std::string() : data_->impl->name(); }

void Artboard::setName(const std::string& name)
{
    if (!isEmpty())
        data_->impl->setName(name);
}

bool Artboard::isActive() const { return !isEmpty() && data_->impl->isActive(); }

namespace qorcoreArtboard_detail {

void collect(const Art& art, const ArtboardRect& bounds, std::vector<std::unique_ptr<Art>>& out)
{
    // Art outside the board is dropped with its whole subtree, so a group lying outside is never
    // entered.
    if (!art.bounds66().overlaps(bounds))
        return;
    if (art.type() != ArtTypeGroup) {
        // A copy is stored because art is owned by the caller's unique_ptr, which deletes it on
        // return.
        out.push_back(std::make_unique<Art>(art));
        return;
    }
    std::unique_ptr<Art> first(art.firstChild());
    if (!first)
        return;
    Art::Iterator it;
    // Each art the iterator yields from the first child on is recursed into, so nested groups are
    // flattened depth first.
    for (first->begin(it); !it.atEnd(); it.next()) {
        std::unique_ptr<Art> child(it.art());
        if (child)
            collect(*child, bounds, out);
    }
}

}  // namespace qorcoreArtboard_detail

std::vector<Art*> Artboard::art() const
{
  std::vector<Art*> list;
  Illustrator* host = Illustrator::instance();
  CurrentDocument* document = host ? host->currentDocument() : nullptr;
  // Layers come from the host's current document; with no host, no document or an empty handle the
  // list stays empty.
  if (!data_ || !data_->impl || !document)
    return list;
  // Held owned until the walk is done, so nothing leaks when it stops half way.
  std::vector<std::unique_ptr<Art>> found;
  // The board's bounds are read once, not once per layer.
  const ArtboardRect board = bounds();
  const int32_t layers = document->layerCount();
  for (int32_t index = 0; index < layers; ++index) {
    std::unique_ptr<Layer> layer(document->layerAt(index));
    // A missing layer, or one without art, is skipped.
    std::unique_ptr<Art> group(layer ? layer->firstArt() : nullptr);
    if (group)
      qorcoreArtboard_detail::collect(*group, board, found);
  }
  list.reserve(found.size());
  // Ownership passes to the raw pointers only after the whole walk has finished.
  for (std::unique_ptr<Art>& art : found)
    list.push_back(art.release());
  return list;
}

}  // namespace core
}  // namespace qor
