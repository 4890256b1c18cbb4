// Layer, artboard and document-view handles made, copied and dropped while the plug-in's globals do not
// exist: empty, unregistered, and the last handle of a record frees it (the sanitizer's leak check sees
// a record that nobody freed).
#include "aip/qoraipArtboard.h"
#include "aip/qoraipDocumentView.h"
#include "aip/qoraipLayer.h"
#include "core/qorcoreArtboard.h"
#include "core/qorcoreDocumentView.h"
#include "core/qorcoreHandleGlobals.h"
#include "core/qorcoreLayer.h"

#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace withoutGlobalsTest {

TEST(DocumentHandlesWithoutGlobals, AreEmptyAndLeakNothing)
{
  ASSERT_EQ(qor::core::handleGlobals(), nullptr);
  void* someHost = reinterpret_cast<void*>(0x100);
  {
    qor::aip::Layer* layerImpl = new qor::aip::Layer(static_cast<LayerHandle>(someHost));
    qor::core::Layer layer = qor::core::Layer::LayerFromImpl(layerImpl);
    EXPECT_NE(layerImpl, nullptr) << "the implementation stays with the caller";
    delete layerImpl;
    qor::core::Layer layerCopy(layer);
    qor::core::Layer wrapped = qor::core::wrapLayer(new qor::aip::Layer(static_cast<LayerHandle>(someHost)));
    EXPECT_TRUE(layer.isEmpty());
    EXPECT_TRUE(wrapped.isEmpty());
    EXPECT_EQ(layerCopy.hostHandle(), nullptr);

    qor::core::Artboard artboard = qor::core::wrapArtboard(new qor::aip::Artboard(0));
    qor::core::Artboard artboardCopy = qor::core::Artboard::ArtboardCopy(artboard);
    EXPECT_TRUE(artboard.isEmpty());
    EXPECT_FALSE(artboardCopy.valid());

    qor::aip::DocumentView* viewImpl = new qor::aip::DocumentView(static_cast<DocViewHandle>(someHost));
    qor::core::DocumentView view(viewImpl);
    EXPECT_NE(viewImpl, nullptr) << "the implementation stays with the caller";
    delete viewImpl;
    qor::core::DocumentView viewCopy(view);
    qor::core::DocumentView emptyView = qor::core::DocumentView::DocumentViewEmpty();
    EXPECT_TRUE(view.isEmpty());
    EXPECT_TRUE(emptyView.isEmpty());
  }
#ifdef __SANITIZE_ADDRESS__
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "a handle's record outlived its last handle";
#endif
}

} // namespace withoutGlobalsTest
