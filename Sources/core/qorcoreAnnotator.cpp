/*
 * Implements the client annotator handle. Several Annotator values can share one reference-counted
 * __IntAnnotatorData record holding the host annotator implementation and its host handle. release
 * drops one reference; at zero it withdraws the implementation from the event router, removes the
 * record from the core annotator registry and deletes it. destroy tears down the implementation
 * while the handles keep the now empty record. The accessors check isEmpty, so an empty or
 * destroyed handle answers null, an empty string or 0. The free functions invalidate annotations
 * in every document view and set colour and font on the drawer of the annotation draw in progress.
 */
#include "core/qorcoreAnnotator.h"
#include "core/qorcoreReleaseWithoutGlobals.h"

#include <cmath>

#include "aip/qoraipAnnotator.h"
#include "aip/qoraipDocumentView.h"
#include "aip/qoraipEventDispatcher.h"
#include "aip/qoraipFont.h"
#include "aip/qoraipIllustrator.h"
#include "core/qorcoreCallback.h"
#include "core/qorcoreMsgEnv.h"

namespace qor::core {

namespace qorcoreAnnotator_detail {

// A font face name and point size for one style code.
struct FontStyle
{
  const char* face;
  double size;
};

// Style codes 2 to 8 pick bold, italic or smaller variants. Every other code, including 1 and
// negatives, falls back to Tahoma at 12.
FontStyle fontStyle(int32_t style)
{
  switch (style) {
  case 2:
    return {"Tahoma Bold", 12.0};
  case 3:
    return {"Verdana Italic", 11.5};
  case 4:
    return {"Verdana Bold Italic", 11.5};
  case 5:
    return {"Tahoma", 10.5};
  case 6:
    return {"Tahoma Bold", 10.5};
  case 7:
    return {"Verdana Italic", 9.5};
  case 8:
    return {"Verdana Bold Italic", 9.5};
  default:
    return {"Tahoma", 12.0};
  }
}

::AnnotatorDrawer currentDrawer()
{
  // Null when there is no router or no annotation draw in progress; the draw setters then do
  // nothing.
  aip::EventDispatcher* router = msgRouter();
  return router ? router->currentAnnotationDrawer() : nullptr;
}

} // namespace qorcoreAnnotator_detail

// The record owns impl and deletes it; hostHandle is only a key and is not released here.
__IntAnnotatorData::~__IntAnnotatorData() { delete impl; }

// A new handle gets a fresh record with refCount 1 and no implementation, so it starts empty.
Annotator::Annotator() : data_(new __IntAnnotatorData()) {}

Annotator::~Annotator() { release(); }

void Annotator::release()
{
  CoreGlobals* globals = msgCoreGlobals();
  if (!data_)
    return;
  // Once the globals are gone a handle releases nothing registered; a record of no host annotator, which
  // no registry or router holds, is still freed by its last handle.
  if (!globals) {
    releaseWithoutGlobals(data_, data_->impl || data_->hostHandle);
    return;
  }
  // Example: two handles sharing a record give refCount 2. The first release leaves 1 and keeps
  // the record; the second reaches 0, unregisters the record and deletes it.
  if (--data_->refCount <= 0) {
    if (data_->impl) {
      if (aip::EventDispatcher* router = msgRouter())
        router->removeAnnotatorIfRegistered(data_->impl);
    }
    if (data_->hostHandle)
      globals->annotatorRegistry.remove(data_->hostHandle);
    delete data_;
  }
  // After this the handle holds no record, so a second release returns at once.
  data_ = nullptr;
}

Annotator& Annotator::operator=(const Annotator& other)
{
  // Refused, leaving this handle unchanged, when both handles already share a record, when the
  // globals are gone, or when either side has no record.
  if (data_ == other.data_ || !msgCoreGlobals() || !data_ || !other.data_)
    return *this;
  __IntAnnotatorData* shared = other.data_;
  ++shared->refCount;
  release();
  data_ = shared;
  return *this;
}

bool Annotator::operator==(const Annotator& other) const
{
  // Two handles without records are equal; a handle with a record never equals one without.
  if (!data_ || !other.data_)
    return !data_ && !other.data_;
  // With implementations on both sides, equality goes by host handle, so two records of one host
  // annotator compare equal. Records without implementations on both sides are also equal.
  if (data_->impl && other.data_->impl)
    return data_->hostHandle == other.data_->hostHandle;
  return !data_->impl && !other.data_->impl;
}

bool Annotator::operator!=(const Annotator& other) const { return !(*this == other); }
bool Annotator::isEmpty() const
{
  return !data_ || !data_->impl;
}

void Annotator::destroy()
{
  CoreGlobals* globals = msgCoreGlobals();
  if (!globals || !data_ || !data_->impl)
    return;
  data_->impl->disable();
  // Withdraw it from the router before it goes, or the router would draw a freed object.
  if (aip::EventDispatcher* router = msgRouter())
    router->removeAnnotatorIfRegistered(data_->impl);
  delete data_->impl;
  if (data_->hostHandle)
    globals->annotatorRegistry.remove(data_->hostHandle);
  // The record itself survives with its count. Every handle sharing it becomes empty rather than
  // left pointing at a freed implementation.
  data_->impl = nullptr;
  data_->hostHandle = nullptr;
}

::AnnotatorHandle Annotator::hostHandle() const
{
  return isEmpty() ? nullptr : data_->impl->hostHandle();
}
std::string Annotator::name() const
{
  return isEmpty() ? std::string() : data_->impl->name();
}
bool Annotator::isEnabled() const
{
  return !isEmpty() && data_->impl->isEnabled();
}
void Annotator::setEnabled(bool enabled) { enabled ? enable() : disable(); }

void Annotator::enable()
{
  if (!isEmpty())
    data_->impl->enable();
}

void Annotator::disable()
{
  if (!isEmpty())
    data_->impl->disable();
}

int32_t Annotator::annotatorFlags() const
{
  // Only the low three bits are read. Example: host flags 0xF read back as 7.
  return isEmpty() ? 0 : (data_->impl->flags() & 7);
}

void Annotator::setAnnotatorFlags(int32_t flags)
{
  // Bits above the low three are dropped before writing, so 0xF is written as 7.
  if (!isEmpty())
    data_->impl->setFlags(flags & 7);
}

Callback* Annotator::callback() const
{
  return isEmpty() ? nullptr : data_->impl->callback();
}

void Annotator::setCallback(const Callback& callback)
{
  // A clone of callback is passed on, so the caller keeps its own object.
  if (!isEmpty())
    data_->impl->setCallback(cloneCallback(callback));
}

void invalidateAllAnnotations()
{
  const ::DocumentViewSuite* views = aip::msgDocumentViewSuite();
  const ::AnnotatorSuite* annotatorSuite = aip::msgAnnotatorSuite();
  if (!views || !annotatorSuite)
    return;
  int32_t count = 0;
  // A failing view count stops before any invalidation. A failing view lookup stops at that view,
  // so the views after it are not invalidated.
  if (views->countViews(&count) != 0)
    return;
  for (int32_t i = 0; i < count; ++i) {
    ::DocViewHandle view = nullptr;
    if (views->getNthView(i, &view) != 0)
      return;
    // The view's bounds in view coordinates, rounded half away from zero.
    aip::DocumentView wrapped(view);
    RECT edges{};
    // The artwork bounds become view coordinates, then integer edges, and are then narrowed field
    // by field to the host's IntRect.
    wrapped.artworkRectToViewRect(wrapped.bounds()).toIntRect(edges);
    ::IntRect rect{static_cast<int32_t>(edges.left), static_cast<int32_t>(edges.top), static_cast<int32_t>(edges.right),
                  static_cast<int32_t>(edges.bottom)};
    annotatorSuite->invalidateAnnotationRect(view, &rect);
  }
}

void setAnnotationDrawColor(const aip::Color& color)
{
  using namespace qorcoreAnnotator_detail;
  ::AnnotatorDrawer drawer = currentDrawer();
  const ::AnnotatorDrawerSuite* suite = aip::msgAnnotatorDrawerSuite();
  if (!drawer || !suite)
    return;
  // Depth code 20: channels of 0 to 65535.
  ::Rgb16Color channels = color.toIntRGB(20);
  suite->setDrawColor(drawer, &channels);
  // The colour's alpha becomes the drawer's opacity, set after the colour.
  suite->setDrawOpacity(drawer, color.a);
}

void setAnnotationDrawFont(int32_t style)
{
  using namespace qorcoreAnnotator_detail;
  ::AnnotatorDrawer drawer = currentDrawer();
  const ::AnnotatorDrawerSuite* suite = aip::msgAnnotatorDrawerSuite();
  if (!drawer || !suite)
    return;
  FontStyle chosen = fontStyle(style);
  aip::Illustrator* host = aip::Illustrator::instance();
  // Falls back to Tahoma when the chosen face is not found. With no font at all, the size is still
  // set.
  aip::Font* font = host ? host->fontByName(chosen.face) : nullptr;
  if (!font && host)
    font = host->fontByName("Tahoma");
  if (font)
    suite->setDrawFont(drawer, font->key());
  suite->setDrawFontSize(drawer, chosen.size);
  aip::Font::resetRef(font);
}

} // namespace qor::core
