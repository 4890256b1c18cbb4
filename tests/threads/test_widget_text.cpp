// A widget's text read from another thread while the UI thread changes it: the reader gets one of the
// texts set, whole.
#include "pui/qorpuiLabel.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace test_widget_text {

TEST(WidgetText, AnotherThreadReadsWholeTextsWhileTheUiThreadSetsThem)
{
  // Long enough to live outside the string object, so a torn read shows.
  const std::string texts[] = {std::string(40, 'a'), std::string(60, 'b')};
  qor::pui::Label label(qor::aip::Point(0, 0), 60, texts[0]);
  std::atomic<bool> done{false};
  std::atomic<int> odd{0};
  std::thread reader([&] {
    while (!done) {
      const std::string read = label.text();
      if (read != texts[0] && read != texts[1])
        ++odd;
    }
  });
  for (int i = 0; i < 2000; ++i)
    label.setText(texts[i % 2]);
  done = true;
  reader.join();
  EXPECT_EQ(odd, 0);
}

}  // namespace test_widget_text
