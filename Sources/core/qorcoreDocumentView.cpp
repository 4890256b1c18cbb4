/*
 * Backs each DocumentView handle with a counted __IntDocViewData record. The records are shared
 * through SharedRecord and kept in the document-view registry of the handle globals. Every view
 * operation forwards to the record's aip::DocumentView and converts points and rects between the
 * core and aip types. An empty handle answers with default-constructed values or 0.
 */
#include "core/qorcoreDocumentView.h"

#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreHandleGlobals.h"
#include "core/qorcoreSharedRecord.h"

namespace qor {
namespace core {

namespace qorcoreDocumentView_detail {

using Records = SharedRecord<__IntDocViewData, DocViewHandle>;

// Null when the handle globals are gone; construction, assignment and destruction then fall back
// to paths that do not touch a registry.
inline Records::Registry* registry()
{
  CoreGlobals* globals = handleGlobals();
  return globals ? &globals->docViewRegistry : nullptr;
}

} // namespace qorcoreDocumentView_detail

// The record starts with one reference and no key, so it belongs to this handle alone.
DocumentView::DocumentView() : data_(new __IntDocViewData())
{
  data_->count = 1;
}

DocumentView DocumentView::DocumentViewEmpty() { return DocumentView(); }

DocumentView::DocumentView(aip::DocumentView*& impl) : data_(new __IntDocViewData())
{
  using namespace qorcoreDocumentView_detail;
  data_->count = 1;
  // Without globals, an implementation or a host handle, the provisional record stays, so the
  // handle is empty and the caller keeps the implementation.
  Records::Registry* records = registry();
  if (!records || !impl || !impl->hostHandle())
    return;
  // data_ now points at what join returns for this host handle, which may be a record another
  // handle already holds.
  data_ = Records::join(*records, data_, impl->hostHandle(), impl);
}

DocumentView::DocumentView(const DocumentView& other)
    : data_(qorcoreDocumentView_detail::Records::share(other.data_))
{
}

DocumentView::~DocumentView()
{
  using namespace qorcoreDocumentView_detail;
  // With a registry, release drops this handle's reference through the registry. Without one,
  // releaseWithoutGlobals drops it without any registry lookup.
  if (Records::Registry* records = registry()) {
    Records::release(*records, data_);
    data_ = nullptr;
  } else {
    Records::releaseWithoutGlobals(data_);
  }
}

DocumentView& DocumentView::assign(const DocumentView& other)
{
  // Self-assignment is skipped so the record is not released and re-shared by the same handle.
  if (&other != this)
    qorcoreDocumentView_detail::Records::assign(qorcoreDocumentView_detail::registry(), data_, other.data_);
  return *this;
}

DocViewHandle DocumentView::hostHandle() const
{
  return impl() ? impl()->hostHandle() : nullptr;
}
bool DocumentView::isEmpty() const
{
  return !impl();
}

ArtboardRect DocumentView::bounds() const
{
  return impl() ? wrapArtboardRect(impl()->bounds()) : ArtboardRect();
}

ArtboardPoint DocumentView::center() const
{
  return impl() ? wrapArtboardPoint(impl()->center()) : ArtboardPoint();
}

void DocumentView::setCenter(const ArtboardPoint& center)
{
  if (impl())
    impl()->setCenter(*pointImpl(center));
}

double DocumentView::zoom() const
{
  return impl() ? impl()->zoom() : 0.0;
}

void DocumentView::setZoom(double zoom)
{
  if (impl())
    impl()->setZoom(zoom);
}

int32_t DocumentView::viewMode() const
{
  if (!impl())
    return 0;
  int32_t mode = impl()->viewMode();
  // Host mode 2 gives (2 + 1) * 10 = 30. A host mode of 5 or -1 gives 0.
  return mode >= 0 && mode <= 3 ? (mode + 1) * 10 : 0;
}

void DocumentView::setViewMode(int32_t mode)
{
  if (impl())
    impl()->setViewMode(mode == 10 ? 0 : mode == 30 ? 2 : mode == 40 ? 3 : 1);
}

Point DocumentView::artworkPointToViewPoint(const ArtboardPoint& point) const
{
  return impl() ? wrapPoint(impl()->artworkPointToViewPoint(*pointImpl(point))) : Point();
}

ArtboardPoint DocumentView::viewPointToArtworkPoint(const Point& point) const
{
  return impl() ? wrapArtboardPoint(impl()->viewPointToArtworkPoint(*pointImpl(point))) : ArtboardPoint();
}

Rect DocumentView::artworkRectToViewRect(const ArtboardRect& rect) const
{
  return impl() ? wrapRect(impl()->artworkRectToViewRect(*rectImpl(rect))) : Rect();
}

ArtboardRect DocumentView::viewRectToArtworkRect(const Rect& rect) const
{
  return impl() ? wrapArtboardRect(impl()->viewRectToArtworkRect(*rectImpl(rect))) : ArtboardRect();
}

} // namespace core
} // namespace qor
