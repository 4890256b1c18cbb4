/*
 * Wraps one host view handle and converts between the host's coordinates and
 * ArtboardPoint/ArtboardRect. Values read from the host are multiplied by currentScaleFactor, and
 * values sent to the host, including zoom, are divided by it. Getters give zeroed values when the
 * suite is missing, and setters return kHostErrNotFound. The rect conversions are built from the
 * point conversions.
 */
#include "aip/qoraipDocumentView.h"

#include "aip/qoraipDocument.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"

namespace qor {
namespace aip {

// The suite is acquired here as well, so a view can be used without a Document having acquired it
// first.
DocumentView::DocumentView(DocViewHandle view) : view_(view)
{
    acquireSuite(documentViewSuite, kDocumentViewSuiteName, kDocumentViewSuiteVersion);
}

DocViewHandle DocumentView::hostHandle() const { return view_; }

ArtboardRect DocumentView::bounds() const
{
    // If the suite is missing or the host call fails, the rect stays all zeros. Each edge is then
    // scaled; for example, a factor of 2 turns left 10 into 20.
    RealRect r{0, 0, 0, 0};
    if (documentViewSuite)
        documentViewSuite->getViewBounds(view_, &r);
    double f = currentScaleFactor();
    r = {r.left * f, r.top * f, r.right * f, r.bottom * f};
    return ArtboardRect(r);
}

ArtboardPoint DocumentView::center() const
{
    RealPoint p{0, 0};
    if (documentViewSuite)
        documentViewSuite->getViewCenter(view_, &p);
    double f = currentScaleFactor();
    return ArtboardPoint(RealPoint{p.h * f, p.v * f});
}

// The point is divided by the factor before the host sees it. For example, an artboard x of 20 at
// factor 2 reaches the host as 10.
HostErr DocumentView::setCenter(const ArtboardPoint& center)
{
    if (!documentViewSuite)
        return kHostErrNotFound;
    double f = currentScaleFactor();
    RealPoint p = ArtboardPoint(center.x / f, center.y / f).toHostPoint();
    return documentViewSuite->setViewCenter(view_, &p);
}

// The host zoom is divided by the factor, so a host zoom of 2 at factor 2 reads as 1. A missing
// suite reads as 0.
double DocumentView::zoom() const
{
    double z = 0;
    if (documentViewSuite)
        documentViewSuite->getViewZoom(view_, &z);
    return z / currentScaleFactor();
}

HostErr DocumentView::setZoom(double zoom)
{
    if (!documentViewSuite)
        return kHostErrNotFound;
    // The given zoom is divided by the factor before it is passed to the host.
    return documentViewSuite->setViewZoom(view_, zoom / currentScaleFactor());
}

int32_t DocumentView::viewMode() const
{
    int32_t mode = 0;
    if (documentViewSuite)
        documentViewSuite->getViewMode(view_, &mode);
    return mode;
}

HostErr DocumentView::setViewMode(int32_t mode)
{
    return documentViewSuite ? documentViewSuite->setViewMode(view_, mode) : kHostErrNotFound;
}

// The point is divided by the factor, and the host then converts it to an integer view point.
// Without the suite the result is (0, 0).
Point DocumentView::artworkPointToViewPoint(const ArtboardPoint& point) const
{
    double f = currentScaleFactor();
    RealPoint p = ArtboardPoint(point.x / f, point.y / f).toHostPoint();
    IntPoint out{0, 0};
    if (documentViewSuite)
        documentViewSuite->artworkPointToViewPoint(view_, &p, &out);
    return Point(out.h, out.v);
}

// The view point goes to the host as an integer point, and the artwork point that comes back is
// multiplied by the factor.
ArtboardPoint DocumentView::viewPointToArtworkPoint(const Point& point) const
{
    IntPoint in = point.toIntPoint();
    RealPoint out{0, 0};
    if (documentViewSuite)
        documentViewSuite->viewPointToArtworkPoint(view_, &in, &out);
    double f = currentScaleFactor();
    return ArtboardPoint(RealPoint{out.h * f, out.v * f});
}

Rect DocumentView::artworkRectToViewRect(const ArtboardRect& rect) const
{
    Point topLeft = artworkPointToViewPoint(rect.topLeft());
    Point bottomRight = artworkPointToViewPoint(rect.bottomRight());
    // Width and height are differences of the converted corners. For example, view corners (10,
    // 20) and (50, 80) give Rect(10, 20, 40, 60).
    return Rect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
}

// Both corners go through viewPointToArtworkPoint, and fromEdges builds the rect from the two
// converted points.
ArtboardRect DocumentView::viewRectToArtworkRect(const Rect& rect) const
{
    geo::Point topLeft = rect.topLeft();
    geo::Point bottomRight = rect.bottomRight();
    ArtboardPoint first = viewPointToArtworkPoint(Point(topLeft.x, topLeft.y));
    ArtboardPoint second = viewPointToArtworkPoint(Point(bottomRight.x, bottomRight.y));
    return ArtboardRect::fromEdges(first.x, first.y, second.x, second.y);
}

}  // namespace aip
}  // namespace qor
