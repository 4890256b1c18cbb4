/*
 * Wraps the host's current document. The constructor acquires every suite the wrappers need and
 * then asks the document suite for the current document handle, so a missing document suite leaves
 * the handle null. Most getters return a newly allocated Layer, DocumentView, Artboard or Art that
 * the caller owns. currentLayer, currentView and currentArtboard instead cache their result in a
 * member that the next call of the same getter, and the destructor, delete. A missing suite or a
 * host error gives null or zero rather than an error. The free currentScaleFactor functions reach
 * the document through the host-application singleton.
 */
#include "aip/qoraipDocument.h"

#include "aip/qoraipArt.h"
#include "aip/qoraipArtSuites.h"
#include "aip/qoraipArtboard.h"
#include "aip/qoraipDocumentView.h"
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipLayer.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"

namespace qor {
namespace aip {

// The early return keeps a suite that is already held, at whatever version it was acquired.
// Otherwise the version depends on the runtime version. For example, runtime 24.0 or 24.1 gets
// version 16, runtime 24.2 gets version 19, and any other major version, or a missing runtime
// suite, gets version 16.
void acquireDocumentSuite()
{
  if (documentSuite)
    return;
  // The runtime suite must be held before the check below, because its version picks the document
  // suite version.
  acquireSuite(runtimeSuite, kRuntimeSuiteName, kRuntimeSuiteVersion);
  int32_t version = kDocumentSuiteVersion16;
  if (runtimeSuite && runtimeSuite->getMajorVersion() == 24) {
    int32_t minor = runtimeSuite->getMinorVersion();
    if (minor != 0 && minor != 1)
      version = kDocumentSuiteVersion19;
  }
  acquireSuite(documentSuite, kDocumentSuiteName, version);
}

// Runtime is acquired before acquireDocumentSuite, which reads the runtime version. The document
// handle is fetched last and stays null without a document suite.
Document::Document()
{
  acquireSuite(artStyleSuite, kArtStyleSuiteName, kArtStyleSuiteVersion);
  acquireSuite(documentViewSuite, kDocumentViewSuiteName, kDocumentViewSuiteVersion);
  acquireSuite(gradientSuite, kGradientSuiteName, kGradientSuiteVersion);
  acquireSuite(isolationModeSuite, kIsolationModeSuiteName, kIsolationModeSuiteVersion);
  acquireSuite(layerSuite, kLayerSuiteName, kLayerSuiteVersion);
  acquireSuite(matchingArtSuite, kMatchingArtSuiteName, kMatchingArtSuiteVersion);
  acquireSuite(mdMemorySuite, kMdMemorySuiteName, kMdMemorySuiteVersion);
  acquireSuite(pathStyleSuite, kPathStyleSuiteName, kPathStyleSuiteVersion);
  acquireSuite(patternSuite, kPatternSuiteName, kPatternSuiteVersion);
  acquireSuite(symbolSuite, kSymbolSuiteName, kSymbolSuiteVersion);
  acquireSuite(runtimeSuite, kRuntimeSuiteName, kRuntimeSuiteVersion);
  acquireDocumentSuite();
  acquireSuite(unicodeStringSuite, kUnicodeStringSuiteName, kUnicodeStringSuiteVersion);
  acquireSuite(filePathSuite, kFilePathSuiteName, kFilePathSuiteVersion);
  acquireSuite(artboardSuite, kArtboardSuiteName, kArtboardSuiteVersion);
  if (documentSuite)
    documentSuite->getCurrentDocument(&document);
}

// Only the cached wrappers are deleted here. Objects returned by the other getters belong to their
// callers.
Document::~Document()
{
  delete currentLayer_;
  delete currentView_;
  delete currentArtboard_;
}

// Falls back to 1.0, with hasDocument false, when either the singleton or its current document is
// absent.
double currentScaleFactor(bool& hasDocument)
{
  Illustrator* app = Illustrator::instance();
  Document* doc = app ? app->currentDocument() : nullptr;
  hasDocument = doc != nullptr;
  return doc ? doc->scaleFactor() : 1.0;
}

double currentScaleFactor()
{
  bool hasDocument = false;
  return currentScaleFactor(hasDocument);
}

uint32_t Document::layerCount() const
{
  // If the suite is missing or countLayers fails, the count stays 0.
  int32_t count = 0;
  if (layerSuite)
    layerSuite->countLayers(&count);
  // A negative count from the host is none, not four billion layers.
  return count > 0 ? static_cast<uint32_t>(count) : 0;
}

// layerCount queries the host again on each call. Because index is below a count that came from an
// int32_t, the cast to int32_t keeps its value. The caller owns the returned Layer.
Layer* Document::layerAt(uint32_t index) const
{
  if (!layerSuite || index >= layerCount())
    return nullptr;
  LayerHandle layer = nullptr;
  if (layerSuite->getNthLayer(static_cast<int32_t>(index), &layer) != 0 || !layer)
    return nullptr;
  return new Layer(layer);
}

Layer* Document::firstLayer() const
{
  LayerHandle layer = nullptr;
  if (!layerSuite || layerSuite->getFirstLayer(&layer) != 0 || !layer)
    return nullptr;
  return new Layer(layer);
}

// The previous cached wrapper is deleted first, so any pointer from an earlier call is no longer
// valid. When the host has no current layer, the cache stays null.
Layer* Document::currentLayer()
{
  delete currentLayer_;
  currentLayer_ = nullptr;
  LayerHandle layer = nullptr;
  if (layerSuite && layerSuite->getCurrentLayer(&layer) == 0 && layer)
    currentLayer_ = new Layer(layer);
  return currentLayer_;
}

Layer* Document::insertLayer(int32_t paintOrder, const Layer* relative) const
{
  LayerHandle layer = nullptr;
  // A null relative layer passes a null handle to the host, and paintOrder goes through unchanged.
  // The caller owns the result.
  LayerHandle rel = relative ? relative->hostHandle() : nullptr;
  if (!layerSuite || layerSuite->insertLayer(rel, paintOrder, &layer) != 0 || !layer)
    return nullptr;
  return new Layer(layer);
}

int32_t Document::viewCount() const
{
  int32_t count = 0;
  if (!documentViewSuite || documentViewSuite->countViews(&count) != 0)
    return 0;
  return count;
}

// The count is queried again here. A failed query, a negative count, or an index at or past the
// count gives null; for example, index 2 with a count of 2 gives null.
DocumentView* Document::viewAt(uint32_t index) const
{
  int32_t count = 0;
  if (!documentViewSuite || documentViewSuite->countViews(&count) != 0 || count < 0 ||
      index >= static_cast<uint32_t>(count))
    return nullptr;
  DocViewHandle view = nullptr;
  if (documentViewSuite->getNthView(static_cast<int32_t>(index), &view) != 0 || !view)
    return nullptr;
  return new DocumentView(view);
}

// The current view is taken to be view 0. The wrapper is cached and deleted on the next call.
DocumentView* Document::currentView()
{
  delete currentView_;
  currentView_ = viewAt(0);
  return currentView_;
}

int32_t Document::artboardCount() const
{
  // Each call builds its own host artboard list. If the list is not ok or the suite is missing,
  // the count stays 0.
  ai::HostArtboardList list;
  int32_t count = 0;
  if (list.ok() && artboardSuite)
    artboardSuite->countArtboards(list.holder(), &count);
  return count;
}

// The Artboard is built from the index alone. For example, with 3 artboards, index 3 or -1 gives
// null.
Artboard* Document::artboardAt(int32_t index) const
{
  if (index < 0 || index >= artboardCount())
    return nullptr;
  return new Artboard(index);
}

Artboard* Document::currentArtboard()
{
  delete currentArtboard_;
  currentArtboard_ = nullptr;
  ai::HostArtboardList list;
  if (!list.ok())
    return nullptr;
  int32_t index = 0;
  const bool found = artboardSuite && artboardSuite->getActiveArtboardIndex(list.holder(), &index) == 0;
  // A list the host would not take back leaves the answer in doubt: no current artboard then.
  if (list.release() && found)
    currentArtboard_ = new Artboard(index);
  return currentArtboard_;
}

// Outside isolation mode no query is made. Null is passed for the second output, which is not
// wanted.
Art* Document::isolatedArt() const
{
  if (!isolationModeSuite || isolationModeSuite->isInIsolationMode() == 0)
    return nullptr;
  ArtHandle art = nullptr;
  if (isolationModeSuite->getIsolatedArt(&art, nullptr) != 0 || !art)
    return nullptr;
  return new Art(art);
}

// All art is first deselected through the document suite, and then each layer deselects its own
// art, walking from the first layer.
void Document::deselectAll()
{
  if (documentSuite)
    documentSuite->deselectAllArt();
  Layer* first = firstLayer();
  if (!first)
    return;
  LayerIterator it(first);
  for (; !it.atEnd(); it.next())
    if (Layer* layer = it.current())
      layer->deselectArt();
  // The first layer is deleted only after the loop, because the iterator was started from it.
  delete first;
}

}  // namespace aip
}  // namespace qor
