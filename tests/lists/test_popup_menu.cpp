// The pop-up menu: separators and disabled entries that neither the mouse, the arrow keys nor typing
// can choose, the blank entry, the item heights by window kind and scale, and the choices that fire
// value-changed.
#include "listsFixture.h"

#include "pui/qorpuiPopupMenu.h"
#include "pui/qorpuiWindow.h"

namespace test_popup_menu {

using qor::pui::EntryData;
using qor::pui::PopupMenu;

class Menu : public liststest::Lists
{
protected:
  void SetUp() override
  {
    Lists::SetUp();
    // A hook that runs after the base setup and before start(), so a derived fixture can change
    // the UI scale first. The menu's records are added only after start().
    beforeStart();
    start();
    menu.addEntry(new EntryData<void*>("a", "Alpha", nullptr, true));
    menu.addEntry(new EntryData<void*>("sep", "-", nullptr, true));
    // Bravo is the one entry added with the enabled flag false. The separator "-" is added
    // enabled; the tests expect it to become disabled anyway.
    menu.addEntry(new EntryData<void*>("b", "Bravo", nullptr, false));
    menu.addEntry(new EntryData<void*>("c", "Charlie", nullptr, true));
    menu.addEntry(new EntryData<void*>("c2", "Cobalt", nullptr, true));
    menu.setValueChangedCallback(new liststest::LogCallback(&log, [this] { return menu.text(); }));
  }

  virtual void beforeStart() {}

  // The open drop list's window, or null.
  HWND dropList() const
  {
    HWND combo = menu.control()->m_hWnd;
    // There is a drop list only while the combo reports that it is open.
    if (!SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0))
      return nullptr;
    RECT dropped{};
    SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    // The open list is searched among the top-level windows in z-order. It is the visible one
    // whose screen rectangle equals the combo's dropped rectangle.
    for (HWND top = GetTopWindow(nullptr); top; top = GetWindow(top, GW_HWNDNEXT)) {
      RECT r;
      GetWindowRect(top, &r);
      if (IsWindowVisible(top) && EqualRect(&r, &dropped))
        return top;
    }
    return nullptr;
  }
  // The middle of an item of the open list, in its client pixels.
  POINT itemPoint(int index) const
  {
    const int h = static_cast<int>(SendMessageW(menu.control()->m_hWnd, CB_GETITEMHEIGHT, 0, 0));
    // Rows are h pixels tall below a one-pixel offset. For h = 16, item 3 is aimed at y = 1 + 48 +
    // 8 = 57, and x = 20 lies inside the row.
    return POINT{20, 1 + index * h + h / 2};
  }

  PopupMenu& menu = keep(new PopupMenu(qor::aip::Rect(20, 20, 160, 22)));
  std::vector<std::string> log;
};

TEST_F(Menu, ASeparatorShowsAsALineOfDashesAndIsDisabledByTheFill)
{
  inDialog({&menu}, [&](HWND) {
    const std::u16string line = CComboBox().GetLBText(0), shown = [&] {
      auto* combo = static_cast<CComboBox*>(menu.control());
      return combo->GetLBText(1);
    }();
    (void)line;
    // The separator is displayed as 56 en dashes.
    EXPECT_EQ(shown, std::u16string(56, u'\u2013'));
    // 168 is 56 times three, the number of bytes an en dash takes in UTF-8.
    EXPECT_EQ(PopupMenu::separatorLine().size(), 168u);
    EXPECT_FALSE(menu.entries()->at(1)->enabled());
  });
}

TEST_F(Menu, TheMouseChoosesEnabledItemsOnlyAndTheListStaysOpenOnTheOthers)
{
  inDialog({&menu}, [&](HWND) {
    ASSERT_TRUE(menu.setSelectedIndex(0));
    HWND combo = menu.control()->m_hWnd;
    // Clicking the closed combo opens its drop list, which the loop then clicks into.
    qorwin::click(combo, 20, 10);
    HWND list = dropList();
    ASSERT_NE(list, nullptr);
    for (int disabled : {1, 2}) {
      const POINT p = itemPoint(disabled);
      qorwin::click(list, p.x, p.y);
      qorwin::pump();
      // Clicking the separator or the disabled Bravo neither closes the list, changes the
      // selection nor logs anything.
      EXPECT_EQ(dropList(), list) << "item " << disabled;
      EXPECT_EQ(menu.selectedIndex(), 0);
    }
    EXPECT_TRUE(log.empty());
    const POINT charlie = itemPoint(3);
    qorwin::click(list, charlie.x, charlie.y);
    qorwin::pump();
    // An enabled item closes the list, is selected and is logged once.
    EXPECT_EQ(dropList(), nullptr);
    EXPECT_EQ(menu.selectedIndex(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"Charlie"}));
  });
}

TEST_F(Menu, TypingSkipsDisabledEntriesAndAnArrowOntoASeparatorGoesBack)
{
  inDialog({&menu}, [&](HWND) {
    menu.setSelectedIndex(0);
    menu.focus();
    // "b" matches only Bravo, which is disabled, so the selection stays on Alpha.
    type(u"b");
    EXPECT_EQ(menu.selectedIndex(), 0);
    type(u"c");
    EXPECT_EQ(menu.selectedIndex(), 3);
    // Typing "c" again moves on from Charlie to the next entry starting with "c", Cobalt.
    type(u"c");
    EXPECT_EQ(menu.selectedIndex(), 4);
    EXPECT_EQ(log, (std::vector<std::string>{"Charlie", "Cobalt"}));
    log.clear();
    press(VK_HOME);
    press(VK_DOWN);
    // The separator was reached, then the choice was taken back.
    EXPECT_EQ(menu.selectedIndex(), 0);
    EXPECT_EQ(menu.text(), "Alpha");
    EXPECT_EQ(log.back(), "Alpha");
  });
}

TEST_F(Menu, TheProgramsSelectionsFireNothing)
{
  inDialog({&menu}, [&](HWND) {
    EXPECT_TRUE(menu.setSelectedIndex(3));
    EXPECT_TRUE(menu.selectById("a"));
    EXPECT_TRUE(menu.selectByText("Cobalt"));
    EXPECT_EQ(menu.selectedIndex(), 4);
    EXPECT_FALSE(menu.selectByText("Zulu"));
    // A prefix selects the first entry that starts with it; an empty text selects none.
    menu.setText("Ch");
    EXPECT_EQ(menu.selectedIndex(), 3);
    menu.setText("");
    EXPECT_EQ(menu.selectedIndex(), -1);
    EXPECT_TRUE(log.empty());
  });
}

TEST_F(Menu, TheBlankEntryIsAddedOnceAndHiddenWithItsRecord)
{
  inDialog({&menu}, [&](HWND) {
    EXPECT_TRUE(menu.showBlankEntry());
    // The second call also returns true but adds nothing: there are 5 entries plus one blank.
    EXPECT_TRUE(menu.showBlankEntry());
    EXPECT_EQ(menu.entries()->size(), 6u);
    EXPECT_EQ(menu.selectedId(), PopupMenu::blankEntryId);
    EXPECT_EQ(menu.text(), "");
    EXPECT_TRUE(menu.hideBlankEntry());
    EXPECT_FALSE(menu.hasEntry(PopupMenu::blankEntryId));
    EXPECT_EQ(menu.selectedIndex(), 0);
  });
}

TEST_F(Menu, TheSelectionMadeBeforePlacingIsRestored)
{
  menu.selectById("c2");
  inDialog({&menu}, [&](HWND) {
    EXPECT_EQ(menu.selectedIndex(), 4);
    EXPECT_EQ(menu.text(), "Cobalt");
  });
}

TEST_F(Menu, TheFocusRectangleIsDrawnForEveryFocusActionEvenWithoutAnItem)
{
  inDialog({&menu}, [&](HWND) {
    auto* combo = static_cast<qor::pui::WinMfcPopupMenu*>(menu.control());
    HDC dc = GetDC(combo->m_hWnd);
    struct Case
    {
      UINT item;
      UINT action;
      size_t texts;
      size_t focusRects;
    } cases[] = {{static_cast<UINT>(-1), ODA_FOCUS, 0, 1},
                 {static_cast<UINT>(-1), ODA_DRAWENTIRE | ODA_FOCUS, 0, 1},
                 {static_cast<UINT>(-1), ODA_DRAWENTIRE, 0, 0},
                 {0, ODA_FOCUS, 0, 1},
                 {0, ODA_DRAWENTIRE | ODA_FOCUS, 1, 1},
                 {0, ODA_SELECT, 1, 0}};
    // The cases show the rule: a focus rectangle is drawn when ODA_FOCUS is set, even for item -1,
    // which has no item. Text is drawn only for a real item, with ODA_DRAWENTIRE or ODA_SELECT.
    for (const Case& c : cases) {
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_COMBOBOX;
      item.itemID = c.item;
      item.itemAction = c.action;
      item.hDC = dc;
      item.rcItem = RECT{0, 0, 60, 16};
      qorwin::clearDrawRecords();
      combo->DrawItem(&item);
      size_t texts = 0, focusRects = 0;
      for (const qorwin::DrawRecord& record : qorwin::drawRecords(combo->m_hWnd)) {
        texts += record.op == qorwin::DrawRecord::Text;
        if (record.op == qorwin::DrawRecord::FocusRect) {
          ++focusRects;
          // Every focus rectangle must cover exactly the item's rectangle.
          EXPECT_TRUE(EqualRect(&record.rect, &item.rcItem));
        }
      }
      EXPECT_EQ(texts, c.texts) << "item " << static_cast<int>(c.item) << " action " << c.action;
      EXPECT_EQ(focusRects, c.focusRects) << "item " << static_cast<int>(c.item) << " action " << c.action;
    }
    ReleaseDC(combo->m_hWnd, dc);
  });
}

class ScaledMenu : public Menu
{
protected:
  void beforeStart() override { scaleUI(1); }
};

TEST_F(ScaledMenu, ItemHeightsFollowTheWindowKindAndScale)
{
  struct Case
  {
    int32_t kind;
    int dpi;
    UINT height;
  } cases[] = {{2, 96, 16}, {2, 144, 24}, {1, 96, 14}, {1, 144, 21}, {-1, 96, 14}, {7, 96, 15}};
  for (const Case& c : cases) {
    qorwin::setDisplayDpi(c.dpi);
    CWnd host;
    host.CreateEx(0, WC_DIALOG, u"host", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr);
    qor::pui::Window window(&host);
    window.setKind(c.kind);
    PopupMenu& placed = keep(new PopupMenu(qor::aip::Rect(0, 0, 100, 22)));
    window.addWidget(&placed);
    EXPECT_EQ(qor::pui::comboItemHeight(&placed), c.height) << "kind " << c.kind << " dpi " << c.dpi;
    // The height the library reports must also be the height the combo control uses.
    EXPECT_EQ(SendMessageW(placed.control()->m_hWnd, CB_GETITEMHEIGHT, 0, 0), static_cast<LRESULT>(c.height));
    window.removeWidget(&placed);
    host.DestroyWindow();
  }
  // Restored so that later tests run at the default DPI.
  qorwin::setDisplayDpi(96);
}

}  // namespace test_popup_menu
