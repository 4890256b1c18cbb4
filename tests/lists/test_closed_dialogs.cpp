// What the user chose in a list, a pop-up menu or a combo box of a modal dialog is still read from the
// widget once the dialog has closed and its controls are gone; and a combo box's field is read from
// another thread without waiting on the window's thread.
#include "listsFixture.h"

#include "pui/qorpuiComboBox.h"
#include "pui/qorpuiListView.h"
#include "pui/qorpuiPopupMenu.h"

#include <future>

namespace test_closed_dialogs {

using qor::pui::EntryData;

class ClosedDialogs : public liststest::Lists
{
protected:
  void SetUp() override
  {
    Lists::SetUp();
    start();
  }
  template <class W> W& filled(W* widget)
  {
    for (const char* text : {"Alpha", "Bravo", "Charlie"})
      widget->addEntry(new EntryData<void*>(std::string("id") + text, text, nullptr, true));
    return keep(widget);
  }
};

TEST_F(ClosedDialogs, TheUsersChoicesOutliveTheControls)
{
  auto& list = filled(new qor::pui::ListView(qor::aip::Rect(10, 10, 120, 80)));
  auto& menu = filled(new qor::pui::PopupMenu(qor::aip::Rect(150, 10, 120, 22)));
  auto& combo = filled(new qor::pui::ComboBox(qor::aip::Rect(150, 50, 120, 22), ""));
  auto& typed = filled(new qor::pui::ComboBox(qor::aip::Rect(150, 90, 120, 22), ""));
  list.setSelectedIndex(0);
  inDialog({&list, &menu, &combo, &typed}, [&](HWND) {
    const POINT row = rowPoint(list, 2);
    qorwin::click(hwnd(list), row.x, row.y);
    menu.focus();
    type(u"b");
    combo.focus();
    press(VK_DOWN);
    typed.focus();
    type(u"Delta");
    list.focus();
  });
  EXPECT_FALSE(list.hasControl());
  EXPECT_EQ(list.selectedIndex(), 2);
  EXPECT_EQ(list.selectedId(), "idCharlie");
  EXPECT_EQ(menu.selectedIndex(), 1);
  EXPECT_EQ(combo.selectedIndex(), 0);
  EXPECT_EQ(combo.text(), "Alpha");
  EXPECT_EQ(typed.text(), "Delta");
  EXPECT_EQ(typed.selectedIndex(), -1);
}

TEST_F(ClosedDialogs, AComboBoxTextIsReadFromAnotherThreadWhileTheWindowsThreadWaits)
{
  auto& combo = filled(new qor::pui::ComboBox(qor::aip::Rect(10, 10, 120, 22), ""));
  inDialog({&combo}, [&](HWND) {
    combo.focus();
    type(u"Ch");
    // The window's thread waits here: the other thread reads the field without its help.
    auto read = std::async(std::launch::async, [&combo] { return combo.text(); });
    ASSERT_EQ(read.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(read.get(), "Ch");
  });
}

}  // namespace test_closed_dialogs
