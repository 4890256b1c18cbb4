// Borderless pop-ups: mirrors of a host panel's widgets forwarding the user's actions to the widgets
// they copy and taking their state back, radio groups and tab orders over the mirrors, a label that
// opens and closes its panel's pop-up, closing after a deactivation (and not when a nested pop-up or
// the colour picker takes the activation), modal pop-ups in dialogs, position, size and frame; lists,
// column views, trees and column trees mirrored with their rows, selection and the mirror's scroll
// position; a combo box mirrored with its entries and text, typed into and picked from; Tab in the
// pop-up going as in the panel.
#include "pui/qorpuiBorderlessPanel.h"
#include "pui/qorpuiBox.h"
#include "pui/qorpuiButton.h"
#include "pui/qorpuiCheckbox.h"
#include "pui/qorpuiColorWell.h"
#include "pui/qorpuiColumnView.h"
#include "pui/qorpuiComboBox.h"
#include "pui/qorpuiControlBar.h"
#include "pui/qorpuiCustomWidget.h"
#include "pui/qorpuiFloatingDialog.h"
#include "pui/qorpuiHierColumnView.h"
#include "pui/qorpuiHierarchicalView.h"
#include "pui/qorpuiLabel.h"
#include "pui/qorpuiListView.h"
#include "pui/qorpuiModalDialog.h"
#include "pui/qorpuiPanel.h"
#include "pui/qorpuiRadioButton.h"
#include "pui/qorpuiRadioButtonGroup.h"
#include "pui/qorpuiSlider.h"
#include "pui/qorpuiStepper.h"
#include "pui/qorpuiTabOrder.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiTextView.h"
#include "pui/qorpuiTreeViewItems.h"
#include "pui/qorpuiWebView.h"
#include "support/golden.h"
#include "ui/ColorPicker.h"
#include "ui/Theme.h"
#include "valuewidgetsFixture.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>

namespace valuewidgetstest {
namespace {

using qor::aip::Point;
using qor::aip::Rect;
using qor::aip::Size;
using qor::pui::BorderlessPanel;

class BorderlessPanels : public Started
{
protected:
  void SetUp() override
  {
    Started::SetUp();
    start();
    panel =
        std::make_unique<qor::pui::Panel>("Source", Size(200, 160), false, false, qor::pui::PanelIconIds());
    ok = std::make_unique<qor::pui::Button>(Point(110, 120), 80, "OK", logs("ok"));
    ok->setStyle(2);
    check = std::make_unique<qor::pui::Checkbox>(Point(10, 10), 100, "Check", 0);
    check->setClickCallback(logs("check"));
    field = std::make_unique<qor::pui::TextField>(Point(60, 40), 100, "abc");
    field->setValueChangingCallback(
        new FunctionCallback([this] { log.push_back("typing " + field->text()); }));
    caption = std::make_unique<qor::pui::Label>(Point(10, 42), 40, "Name");
    caption->setAttachedTextField(field.get());
    for (int i = 0; i < 2; ++i) {
      radios[i] = std::make_unique<qor::pui::RadioButton>(Point(10, 70 + 22 * i), 80, i ? "two" : "one",
                                                          i ? 0 : 1, logs(i ? "two" : "one"));
      group.add(radios[i].get());
    }
    group.setSelected(radios[0].get());
    box = std::make_unique<qor::pui::Box>(Rect(100, 65, 90, 45), "Box");
    web = std::make_unique<qor::pui::WebView>(Rect(120, 80, 60, 20));
    order.append(check.get());
    order.append(field.get());
    for (qor::pui::Widget* w :
         std::initializer_list<qor::pui::Widget*>{check.get(), caption.get(), field.get(), radios[0].get(),
                                                  radios[1].get(), box.get(), web.get(), ok.get()})
      panel->addWidget(w);
  }
  void TearDown() override
  {
    popup.reset();
    panel.reset();
    for (auto& r : radios)
      r.reset();
    ok.reset();
    check.reset();
    field.reset();
    caption.reset();
    box.reset();
    web.reset();
    Started::TearDown();
  }

  void open(qor::pui::Panel* source = nullptr)
  {
    source = source ? source : panel.get();
    const Size size = source->size();
    popup = std::make_unique<BorderlessPanel>(false, Point(0, 0), Size(size.width + 6, size.height + 6));
    popup->setOrigin(Point(300, 200));
    popup->populate(source);
    popup->show();
  }
  template <class T> T* mirror(const std::unique_ptr<T>& source)
  {
    return dynamic_cast<T*>(popup->mirrorOf(source.get()));
  }
  HWND hwnd(qor::pui::Widget* w) { return w->control()->m_hWnd; }
  HWND popupWindow() { return popup->dialog()->m_hWnd; }

  std::unique_ptr<qor::pui::Panel> panel;
  std::unique_ptr<qor::pui::Button> ok;
  std::unique_ptr<qor::pui::Checkbox> check;
  std::unique_ptr<qor::pui::TextField> field;
  std::unique_ptr<qor::pui::Label> caption;
  std::unique_ptr<qor::pui::RadioButton> radios[2];
  qor::pui::RadioButtonGroup group;
  std::unique_ptr<qor::pui::Box> box;
  std::unique_ptr<qor::pui::WebView> web;
  qor::pui::TabOrder order;
  std::unique_ptr<BorderlessPanel> popup;
};

TEST_F(BorderlessPanels, EveryWidgetIsMirroredThreeUnitsInWithItsStateGroupsAndTabOrder)
{
  open();
  ASSERT_EQ(popup->mirrors().size(), 8u);
  for (const auto& [m, s] : popup->mirrors()) {
    EXPECT_EQ(m->kind(), s->kind());
    EXPECT_EQ(m->frame().origin.x, s->frame().origin.x + 3) << m->kind();
    EXPECT_EQ(m->frame().origin.y, s->frame().origin.y + 3) << m->kind();
    EXPECT_EQ(m->window(), popup->window());
  }
  EXPECT_EQ(mirror(field)->text(), "abc");
  EXPECT_EQ(mirror(radios[0])->state(), 1);
  EXPECT_EQ(mirror(ok)->style(), 2);
  // The label is tied to the field's mirror, the mirrors of the group form a group, and those of the
  // tab order a tab order.
  EXPECT_EQ(mirror(caption)->attachedTextField(), mirror(field));
  ASSERT_EQ(popup->mirrorRadioGroups().size(), 1u);
  EXPECT_TRUE(popup->mirrorRadioGroups()[0]->contains(mirror(radios[1])));
  ASSERT_EQ(popup->mirrorTabOrders().size(), 1u);
  EXPECT_EQ(mirror(check)->tabOrder(), popup->mirrorTabOrders()[0]);
  // Shown in the window's own kind, with the frame around it.
  EXPECT_EQ(popup->window()->kind(), -1);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(GetActiveWindow(), popupWindow());
  EXPECT_EQ(popup->origin().x, 300);
  EXPECT_EQ(popup->origin().y, 200);
  qorwin::pump();
  EXPECT_EQ(qorwin::pixel(popupWindow(), 0, 80), RGB(63, 63, 63));
  // Emptied: nothing mirrored, the sources untouched.
  popup->populate(nullptr);
  EXPECT_TRUE(popup->mirrors().isEmpty());
  EXPECT_EQ(field->text(), "abc");
}

TEST_F(BorderlessPanels, ActionsOnMirrorsReachTheSourcesAndComeBack)
{
  open();
  qorwin::click(hwnd(mirror(check)), 5, 5);
  EXPECT_EQ(check->state(), 1);
  EXPECT_EQ(mirror(check)->state(), 1);
  // Radio exclusivity holds on both sides.
  qorwin::click(hwnd(mirror(radios[1])), 5, 5);
  EXPECT_EQ(radios[0]->state(), 0);
  EXPECT_EQ(radios[1]->state(), 1);
  EXPECT_EQ(mirror(radios[0])->state(), 0);
  // Typing reaches the source on every keystroke, and the caret stays where it was typed.
  mirror(field)->focus();
  SendMessageW(hwnd(mirror(field)), EM_SETSEL, 1, 1);
  qorwin::postText(u"XY");
  qorwin::pump();
  EXPECT_EQ(field->text(), "aXYbc");
  DWORD start = 0, end = 0;
  SendMessageW(hwnd(mirror(field)), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 3u);
  EXPECT_EQ(logText(), "check two typing aXbc typing aXYbc");
  // A change made to a source shows in its mirror after a synchronisation.
  check->setEnabled(false);
  popup->synchronize(false);
  EXPECT_FALSE(mirror(check)->enabled());
}

// A mirrored web view shows its source's page: loaded once, not again at every event in the pop-up, and
// a source that shows nothing leaves the mirror showing nothing.
TEST_F(BorderlessPanels, EventsInThePopupLeaveTheMirroredWebViewsPageAsItIs)
{
  open();
  auto* blank = dynamic_cast<CHtmlView*>(mirror(web)->control());
  ASSERT_TRUE(blank);
  qorwin::click(hwnd(mirror(check)), 5, 5);
  qorwin::pump();
  EXPECT_EQ(blank->GetLocationName(), u"");
  EXPECT_FALSE(mirror(web)->isBusy());
  popup.reset();
  web->loadURL("about:blank");
  qorwin::pump();
  open();
  qorwin::pump();
  auto* shown = dynamic_cast<CHtmlView*>(mirror(web)->control());
  ASSERT_TRUE(shown);
  EXPECT_EQ(mirror(web)->url(), "about:blank");
  IDispatch* before = shown->GetHtmlDocument();
  qorwin::click(hwnd(mirror(check)), 5, 5);
  qorwin::click(hwnd(mirror(check)), 5, 5);
  qorwin::pump();
  IDispatch* after = shown->GetHtmlDocument();
  EXPECT_EQ(before, after) << "the page was loaded again";
  if (before)
    before->Release();
  if (after)
    after->Release();
}

TEST_F(BorderlessPanels, AMirroredDefaultButtonRunsItsSourceThenClosesThePopup)
{
  open();
  qorwin::click(hwnd(mirror(ok)), 5, 5);
  EXPECT_EQ(logText(), "ok");
  EXPECT_FALSE(popup->isVisible());
}

// Whether a mirrored button closes the pop-up is read from its look after its source's click ran.
TEST_F(BorderlessPanels, AMirroredButtonClosesThePopupByTheLookItsClickLeft)
{
  for (int32_t before : {2, 3}) {
    const int32_t after = before == 2 ? 3 : 2;
    SCOPED_TRACE(before);
    ok->setStyle(before);
    ok->setClickCallback(new FunctionCallback([this, after] { ok->setStyle(after); }));
    open();
    qorwin::click(hwnd(mirror(ok)), 5, 5);
    EXPECT_EQ(mirror(ok)->style(), after);
    EXPECT_EQ(popup->isVisible(), after == 3);
  }
}

TEST_F(BorderlessPanels, ALabelOpensItsPanelsPopupAndADeactivationClosesIt)
{
  TestWindow place;
  qor::pui::Label opener(Point(10, 10), 60, "Options");
  place.window->addWidget(&opener);
  opener.setAttachedPanel(panel.get());
  qorwin::click(hwnd(&opener), 5, 5);
  BorderlessPanel* shown = opener.popupPanel();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->mirrors().size(), 8u);
  RECT label;
  GetWindowRect(hwnd(&opener), &label);
  EXPECT_EQ(shown->origin().x, label.left);
  EXPECT_EQ(shown->origin().y, label.top + 21); // 1.5 label heights below its top

  // A second click closes it.
  qorwin::click(hwnd(&opener), 5, 5);
  EXPECT_FALSE(shown->isVisible());
  qorwin::click(hwnd(&opener), 5, 5);
  EXPECT_TRUE(shown->isVisible());

  // Another window takes the activation: closed 0.05 s later, with the time recorded.
  SetActiveWindow(place.top);
  EXPECT_TRUE(shown->isVisible());
  qorwin::advance(60);
  EXPECT_FALSE(shown->isVisible());
  EXPECT_GT(shown->closedAt(), 0.0);
  // The click that took the activation does not open it again at once...
  qorwin::click(hwnd(&opener), 5, 5);
  EXPECT_FALSE(shown->isVisible());
  // ... a later one does.
  shown->setClosedAt(BorderlessPanel::now() - 1.0);
  qorwin::click(hwnd(&opener), 5, 5);
  EXPECT_TRUE(shown->isVisible());
  // A disabled label opens nothing.
  shown->close();
  opener.setEnabled(false);
  shown->setClosedAt(0);
  qorwin::click(hwnd(&opener), 5, 5);
  EXPECT_FALSE(shown->isVisible());
  place.window->removeWidget(&opener);
}

// A label that opens a panel is underlined; tied to a field or a text view instead, it is shown at once
// as a plain label is.
// A label not yet in a window has no place to open its pop-up under: its click runs the callback only.
TEST_F(BorderlessPanels, AClickOnALabelOutsideAWindowOpensNoPopup)
{
  qor::pui::Label opener(Point(10, 10), 60, "Options");
  opener.setAttachedPanel(panel.get());
  int clicks = 0;
  opener.setClickCallback(new FunctionCallback([&] { ++clicks; }));
  opener.fireClick();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(opener.popupPanel(), nullptr);
}

TEST_F(BorderlessPanels, ALabelTiedToATextPartnerInsteadOfItsPanelLosesItsUnderline)
{
  TestWindow place;
  qor::pui::TextField partnerField(Point(100, 10), 60, "x");
  qor::pui::TextView partnerView(Rect(100, 40, 60, 40), "x", true);
  qor::pui::Label plain(Point(10, 70), 60, "Options");
  for (qor::pui::Widget* w : std::initializer_list<qor::pui::Widget*>{&partnerField, &partnerView, &plain})
    place.window->addWidget(w);
  for (bool view : {false, true}) {
    qor::pui::Label opener(Point(10, 10), 60, "Options");
    place.window->addWidget(&opener);
    opener.setAttachedPanel(panel.get());
    qorwin::paintPending();
    EXPECT_FALSE(qorwin::snapshot(hwnd(&opener)).pixels == qorwin::snapshot(hwnd(&plain)).pixels) << view;
    if (view)
      opener.setAttachedTextView(&partnerView);
    else
      opener.setAttachedTextField(&partnerField);
    qorwin::paintPending();
    EXPECT_TRUE(qorwin::snapshot(hwnd(&opener)).pixels == qorwin::snapshot(hwnd(&plain)).pixels) << view;
    place.window->removeWidget(&opener);
  }
  for (qor::pui::Widget* w : std::initializer_list<qor::pui::Widget*>{&partnerField, &partnerView, &plain})
    place.window->removeWidget(w);
}

TEST_F(BorderlessPanels, ANestedPopupKeepsItsOuterOneOpenAndADeactivationClosesBoth)
{
  // The inner panel is opened by a label inside the outer pop-up.
  qor::pui::Panel inner("Inner", Size(80, 40), false, false, qor::pui::PanelIconIds());
  qor::pui::Checkbox innerCheck(Point(5, 5), 60, "Inner", 0);
  inner.addWidget(&innerCheck);
  qor::pui::Label more(Point(10, 140), 40, "More");
  more.setAttachedPanel(&inner);
  panel->addWidget(&more);
  open();
  auto* moreMirror = dynamic_cast<qor::pui::Label*>(popup->mirrorOf(&more));
  ASSERT_TRUE(moreMirror);
  ASSERT_EQ(moreMirror->attachedPanel(), &inner);
  qorwin::click(hwnd(moreMirror), 5, 5);
  BorderlessPanel* nested = moreMirror->popupPanel();
  ASSERT_TRUE(nested);
  qorwin::advance(60);
  EXPECT_TRUE(nested->isVisible());
  EXPECT_TRUE(popup->isVisible()); // the activation change did not close the outer one
  EXPECT_EQ(nested->linkedPanel(), popup.get());

  TestWindow elsewhere;
  SetActiveWindow(elsewhere.top);
  qorwin::advance(60);
  EXPECT_FALSE(nested->isVisible());
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(popup->closedAt(), nested->closedAt());
  panel->removeWidget(&more);
}

TEST_F(BorderlessPanels, APopupDeletedWhileItsCloseWaitsIsNotTouchedByIt)
{
  open();
  auto other = std::make_unique<BorderlessPanel>(false, Point(0, 0), Size(50, 50));
  other->setLinkedPanel(popup.get());
  TestWindow elsewhere;
  SetActiveWindow(popupWindow());
  SetActiveWindow(elsewhere.top); // schedules the close
  popup.reset();
  EXPECT_EQ(other->linkedPanel(), nullptr);
  qorwin::advance(60); // the close that waited runs on nothing that is gone
  other->show();
  SetActiveWindow(elsewhere.top);
  qorwin::advance(60);
  EXPECT_FALSE(other->isVisible());
}

TEST_F(BorderlessPanels, APressOnAColourWellInAPopupSurvivesOneDeactivation)
{
  qor::pui::ColorWell well(Rect(10, 130, 30, 20), qor::aip::ArtColor::ArtColorRGB(1, 0, 0));
  panel->addWidget(&well);
  open();
  auto* wellMirror = popup->mirrorOf(&well);
  ASSERT_TRUE(wellMirror);
  qorwin::mouseDown(hwnd(wellMirror), 5, 5);
  EXPECT_TRUE(popup->keepOpenOnce());
  TestWindow picker;
  SetActiveWindow(picker.top);
  qorwin::advance(60);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_FALSE(popup->keepOpenOnce());
  SetActiveWindow(popupWindow());
  SetActiveWindow(picker.top);
  qorwin::advance(60);
  EXPECT_FALSE(popup->isVisible());
  ReleaseCapture();
  popup->populate(nullptr);
  panel->removeWidget(&well);
}

TEST_F(BorderlessPanels, InAModalDialogThePopupRunsItsOwnLoop)
{
  qor::pui::ModalDialog dialog("Dialog", Size(200, 100));
  qor::pui::Label opener(Point(10, 10), 60, "Options");
  dialog.addWidget(&opener);
  opener.setAttachedPanel(panel.get());
  int loops = 0;
  qorwin::setModalHook([&](HWND shown) {
    ++loops;
    if (loops == 1) {
      // In the dialog: open the pop-up, whose loop runs inside this one.
      qorwin::click(opener.control()->m_hWnd, 5, 5);
      EXPECT_FALSE(opener.popupPanel()->isVisible());
      EXPECT_EQ(qorwin::modalDepth(), 1);
      EndDialog(shown, 0);
    } else {
      EXPECT_EQ(qorwin::modalDepth(), 2);
      EXPECT_TRUE(opener.popupPanel()->modal());
      // The mirrored OK closes only the pop-up's loop.
      auto* okMirror = opener.popupPanel()->mirrorOf(ok.get());
      ASSERT_TRUE(okMirror);
      qorwin::click(okMirror->control()->m_hWnd, 5, 5);
    }
  });
  dialog.show();
  EXPECT_EQ(loops, 2);
  EXPECT_EQ(logText(), "ok");
  qorwin::setModalHook(nullptr);
  dialog.removeWidget(&opener);
}

TEST_F(BorderlessPanels, ABrightnessChangeRepaintsAnOpenPopupInTheNewColours)
{
  open();
  qorwin::paintPending();
  EXPECT_TRUE(qortest::matchesGolden(qorwin::snapshot(popupWindow()), "borderless_panel_light"));
  app.area<hostsim::Theme>().setDark(true);
  qorwin::paintPending();
  const qorwin::Picture refreshed = qorwin::snapshot(popupWindow());
  EXPECT_TRUE(qortest::matchesGolden(refreshed, "borderless_panel_dark"));
  // Not a pixel of the light theme is left: the pop-up looks as one opened in the dark theme does.
  popup.reset();
  open();
  const qorwin::Picture fresh = qorwin::snapshot(popupWindow());
  EXPECT_EQ(fresh.width, refreshed.width);
  EXPECT_TRUE(fresh.pixels == refreshed.pixels);
}

// Windows of the two lists that other layers fill: a floating dialog and a control bar over a window.
struct ListedWindow : qor::pui::FloatingDialog, qor::pui::ControlBar
{
  qor::pui::Window* window() const override { return place ? place->window.get() : nullptr; }
  std::unique_ptr<TestWindow> place;
};

TEST_F(BorderlessPanels, ABrightnessChangeReachesEveryListedWindow)
{
  open();
  ListedWindow floating, bar, bare;
  floating.place = std::make_unique<TestWindow>();
  bar.place = std::make_unique<TestWindow>();
  qor::pui::Checkbox inFloating(Point(10, 10), 80, "a", 0), inBar(Point(10, 10), 80, "b", 0);
  floating.place->window->addWidget(&inFloating);
  bar.place->window->addWidget(&inBar);
  globals()->floatingDialogs.pushBack(&floating);
  globals()->floatingDialogs.pushBack(&bare);
  globals()->controlBars.pushBack(&bar);
  qorwin::paintPending();
  HWND views[] = {popupWindow(), floating.place->top, bar.place->top};
  HWND boxes[] = {hwnd(mirror(check)), hwnd(&inFloating), hwnd(&inBar)};
  int viewsBefore[3], boxesBefore[3];
  for (int i = 0; i < 3; ++i) {
    viewsBefore[i] = qorwin::invalidationCount(views[i]);
    boxesBefore[i] = qorwin::invalidationCount(boxes[i]);
  }
  app.area<hostsim::Theme>().setDark(true);
  // Pop-ups and floating dialogs are invalidated as a whole and their widgets updated; control bars
  // only have their widgets updated; a listed window without a content window is passed over.
  const int expectedViews[] = {1, 1, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(qorwin::invalidationCount(views[i]) - viewsBefore[i], expectedViews[i]) << i;
    EXPECT_GT(qorwin::invalidationCount(boxes[i]), boxesBefore[i]) << i;
  }
  globals()->floatingDialogs.clear();
  globals()->controlBars.clear();
  floating.place->window->removeWidget(&inFloating);
  bar.place->window->removeWidget(&inBar);
}

TEST_F(BorderlessPanels, SizeFollowsThePanelAfterAnEvent)
{
  open();
  panel->setSize(Size(240, 180));
  qorwin::click(hwnd(mirror(check)), 5, 5);
  RECT r;
  GetWindowRect(popupWindow(), &r);
  EXPECT_EQ(r.right - r.left, 246);
  EXPECT_EQ(r.bottom - r.top, 186);
  EXPECT_EQ(r.left, 300); // it stays where it was
}

// A panel of a column view, a tree and a list, each with more rows than it shows.
class MirroredLists : public BorderlessPanels
{
protected:
  void SetUp() override
  {
    BorderlessPanels::SetUp();
    for (int i = 0; i < 40; ++i) {
      const std::string n = std::to_string(i);
      columns.addEntry(new qor::pui::ColumnEntryData("r" + n, {"Row " + n, n}, qor::pui::ColumnImageIds(),
                                                     qor::pui::ColumnUserData(), true));
      list.addEntry(new qor::pui::EntryData<void*>("e" + n, "Entry " + n, nullptr, true));
      auto* node = new qor::pui::TreeEntryData<void*>("n" + n, "Node " + n, nullptr, true, i == 1);
      for (const char* leaf : {"a", "b"})
        node->children()->pushBack(
            new qor::pui::TreeEntryData<void*>("n" + n + leaf, "Leaf " + n + leaf, nullptr, true, false));
      trees.pushBack(node);
    }
    tree.setEntries(trees, true);
    columns.setSelectedIndex(2);
    columns.setColumnsLocked(true);
    tree.setSelectedIndexPath({1, 0});
    list.setSelectedIndex(3);
    columns.setValueChangedCallback(
        new FunctionCallback([this] { log.push_back("row " + columns.selectedId()); }));
    columns.setCellClickCallback(new FunctionCallback([this] {
      log.push_back("cell " + columns.clickedEntry()->id() + " " + std::to_string(columns.clickedColumn()));
    }));
    tree.setValueChangedCallback(new FunctionCallback([this] { log.push_back("node " + tree.text()); }));
    tree.setExpandCallback(new FunctionCallback([this] {
      qor::pui::BaseTreeEntryData* entry = tree.expandingEntry();
      log.push_back((entry->expanded() ? "open " : "close ") + entry->id());
    }));
    list.setValueChangedCallback(
        new FunctionCallback([this] { log.push_back("entry " + list.selectedId()); }));
    for (qor::pui::Widget* w : std::initializer_list<qor::pui::Widget*>{&columns, &tree, &list})
      lists.addWidget(w);
  }
  void TearDown() override
  {
    popup.reset();
    // The views delete their records while the plug-in is up.
    columns.clearEntries(true);
    tree.clearEntries(true);
    list.clearEntries(true);
    BorderlessPanels::TearDown();
  }

  // The mirror's rows scrolled so that row 20 is on top.
  static void scrollDown(qor::pui::Widget* mirror)
  {
    HWND control = mirror->control()->m_hWnd;
    SendMessageW(control, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 20), 0);
    ASSERT_EQ(GetScrollPos(control, SB_VERT), 20);
  }
  static int scrollOf(qor::pui::Widget* mirror) { return GetScrollPos(mirror->control()->m_hWnd, SB_VERT); }
  static int rowsOf(qor::pui::HierarchicalView& view)
  {
    int count = 0;
    for (qor::pui::BaseTreeEntryData* node : *view.entries())
      count += 1 + static_cast<int>(node->children()->size());
    return count;
  }

  qor::pui::ColumnView columns{Rect(5, 5, 200, 90), {"Name", "Size"}, true, {100, 60}};
  qor::pui::HierarchicalView tree{Rect(210, 5, 200, 90)};
  qor::pui::TreeEntryVector trees;
  qor::pui::ListView list{Rect(5, 100, 200, 90)};
  qor::pui::Panel lists{"Lists", Size(420, 200), false, false, qor::pui::PanelIconIds()};
};

TEST_F(MirroredLists, RowsBranchesAndSelectionsAreCopied)
{
  open(&lists);
  ASSERT_EQ(popup->mirrors().size(), 3u);
  auto* columnsMirror = dynamic_cast<qor::pui::ColumnView*>(popup->mirrorOf(&columns));
  auto* treeMirror = dynamic_cast<qor::pui::HierarchicalView*>(popup->mirrorOf(&tree));
  ASSERT_TRUE(columnsMirror && treeMirror);
  EXPECT_EQ(columnsMirror->entries()->size(), 40u);
  EXPECT_EQ(columnsMirror->entries()->at(7)->texts(), (qor::pui::ColumnTexts{"Row 7", "7"}));
  EXPECT_NE(columnsMirror->entries()->at(7), columns.entries()->at(7)) << "the mirror has records of its own";
  EXPECT_EQ(columnsMirror->selectedIndex(), 2);
  EXPECT_TRUE(columnsMirror->columnsLocked());
  EXPECT_EQ(columnsMirror->columnWidths(), (std::vector<double>{100, 60}));
  // Every branch is copied, not only the top of the tree, with its expanded flag.
  popup->synchronize(true);
  EXPECT_EQ(rowsOf(*treeMirror), 120);
  EXPECT_TRUE(treeMirror->recordAt({1})->expanded());
  EXPECT_EQ(treeMirror->recordAt({1, 0})->parent(), treeMirror->recordAt({1}));
  EXPECT_EQ(treeMirror->selectedIndexPath(), (qor::pui::IndexPath{1, 0}));
  // Selections the program makes on the sources follow; a cleared one clears the mirror's.
  columns.clearSelection();
  tree.setSelectedIndexPath({4});
  popup->synchronize(false);
  EXPECT_EQ(columnsMirror->selectedIndex(), -1);
  EXPECT_EQ(treeMirror->selectedIndexPath(), (qor::pui::IndexPath{4}));
  EXPECT_TRUE(log.empty()) << "no callback for what the program did";
}

TEST_F(MirroredLists, ClicksInScrolledMirrorsReachTheirRowAndTheMirrorsStayScrolled)
{
  open(&lists);
  auto* columnsMirror = dynamic_cast<qor::pui::ColumnView*>(popup->mirrorOf(&columns));
  auto* treeMirror = dynamic_cast<qor::pui::HierarchicalView*>(popup->mirrorOf(&tree));
  auto* listMirror = dynamic_cast<qor::pui::ListView*>(popup->mirrorOf(&list));
  scrollDown(columnsMirror);
  scrollDown(treeMirror);
  scrollDown(listMirror);

  // A click in the second column of the first row shown: row 20 on both sides, the mirror not moved.
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  HWND columnsControl = columnsMirror->control()->m_hWnd;
  SendMessageW(columnsControl, LVM_GETITEMRECT, 20, reinterpret_cast<LPARAM>(&r));
  qorwin::click(columnsControl, r.left + 120, (r.top + r.bottom) / 2);
  EXPECT_EQ(columns.selectedIndex(), 20);
  EXPECT_EQ(columnsMirror->selectedIndex(), 20);
  EXPECT_EQ(scrollOf(columnsMirror), 20);
  // The list and the tree keep their scroll through the synchronisation that followed; the list its
  // rows too, not only its bar.
  EXPECT_EQ(scrollOf(listMirror), 20);
  EXPECT_EQ(SendMessageW(listMirror->control()->m_hWnd, LVM_GETTOPINDEX, 0, 0), 20);
  EXPECT_EQ(SendMessageW(columnsControl, LVM_GETTOPINDEX, 0, 0), 20);
  EXPECT_EQ(scrollOf(treeMirror), 20);

  // Opening a branch in the tree's mirror opens the source's, and the mirror shows it open.
  qor::pui::BaseTreeEntryData* shown = treeMirror->recordAt({19});
  ASSERT_TRUE(shown);
  treeMirror->setSelectedIndexPath({19});
  treeMirror->focus();
  qorwin::postKey(VK_RIGHT);
  qorwin::pump();
  EXPECT_TRUE(tree.recordAt({19})->expanded());
  EXPECT_TRUE(treeMirror->recordAt({19})->expanded());
  EXPECT_EQ(rowsOf(*treeMirror), 120);
  EXPECT_EQ(scrollOf(treeMirror), 20);
  EXPECT_EQ(logText(), "cell r20 1 row r20 open n19");
}

// A panel of a combo box and a tree with columns, the tree with more rows than it shows.
class MirroredComboAndColumnTree : public BorderlessPanels
{
protected:
  void SetUp() override
  {
    BorderlessPanels::SetUp();
    for (auto [id, text] :
         {std::pair<const char*, const char*>{"a", "Alpha"}, {"b", "Bravo"}, {"c", "Charlie"}})
      combo.addEntry(new qor::pui::EntryData<void*>(id, text, nullptr, true));
    combo.setSelectedIndex(1);
    combo.setValueChangingCallback(
        new FunctionCallback([this] { log.push_back("changing " + combo.text()); }));
    combo.setValueChangedCallback(new FunctionCallback(
        [this] { log.push_back("changed " + combo.text() + " " + std::to_string(combo.selectedIndex())); }));
    qor::pui::TreeColumnEntryVector nodes;
    for (int i = 0; i < 40; ++i) {
      const std::string n = std::to_string(i);
      auto* node = new qor::pui::TreeColumnEntryData("n" + n, {"Node " + n, n}, qor::pui::ColumnImageIds(),
                                                     qor::pui::ColumnUserData(), true, i == 1);
      for (const char* leaf : {"a", "b"})
        node->children()->pushBack(new qor::pui::TreeColumnEntryData(
            "n" + n + leaf, {"Leaf " + n + leaf, "-"}, qor::pui::ColumnImageIds(), qor::pui::ColumnUserData(),
            true, false));
      nodes.pushBack(node);
    }
    columnTree.setEntries(nodes, true);
    columnTree.setSelectedIndexPath({1, 1});
    columnTree.setColumnWidthsLocked(true);
    columnTree.setValueChangedCallback(new FunctionCallback([this] {
      const qor::pui::StringPath path = columnTree.selectedIdPath();
      log.push_back("select " + (path.empty() ? std::string("-") : path.back()));
    }));
    columnTree.setCellClickCallback(new FunctionCallback([this] {
      log.push_back("cell " + columnTree.clickedEntry()->id() + " " +
                    std::to_string(columnTree.clickedColumn()));
    }));
    columnTree.setExpandCallback(new FunctionCallback([this] {
      qor::pui::BaseTreeColumnEntryData* entry = columnTree.expandingEntry();
      log.push_back((entry->expanded() ? "open " : "close ") + entry->id());
    }));
    // Made once the plug-in runs: a host panel whose widgets have their controls.
    entries =
        std::make_unique<qor::pui::Panel>("Entries", Size(240, 150), false, false, qor::pui::PanelIconIds());
    entries->addWidget(&combo);
    entries->addWidget(&columnTree);
  }
  void TearDown() override
  {
    popup.reset();
    entries.reset();
    combo.clearEntries(true);
    columnTree.clearEntries(true);
    BorderlessPanels::TearDown();
  }

  qor::pui::ComboBox* comboMirror() { return dynamic_cast<qor::pui::ComboBox*>(popup->mirrorOf(&combo)); }
  qor::pui::HierColumnView* treeMirror()
  {
    return dynamic_cast<qor::pui::HierColumnView*>(popup->mirrorOf(&columnTree));
  }
  static std::string fieldText(qor::pui::ComboBox* box)
  {
    std::u16string text(64, u'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(GetWindow(box->control()->m_hWnd, GW_CHILD), &text[0], 64)));
    return std::string(text.begin(), text.end());
  }
  static bool nativelyExpanded(qor::pui::HierColumnView& view, const qor::pui::IndexPath& path)
  {
    auto* tree = static_cast<CTreeCtrl*>(view.control());
    HTREEITEM item = qor::pui::treeItemAt(tree, path);
    TVITEMW state{};
    state.mask = TVIF_HANDLE | TVIF_STATE;
    state.hItem = item;
    state.stateMask = TVIS_EXPANDED;
    return item && tree->GetItem(&state) && (state.state & TVIS_EXPANDED);
  }

  qor::pui::ComboBox combo{Rect(5, 5, 150, 22), ""};
  qor::pui::HierColumnView columnTree{Rect(5, 40, 220, 100), {"Name", "Size"}, true, {110, 60}};
  std::unique_ptr<qor::pui::Panel> entries;
};

TEST_F(MirroredComboAndColumnTree, EntriesTextRowsColumnsAndSelectionsAreCopied)
{
  open(entries.get());
  ASSERT_EQ(popup->mirrors().size(), 2u);
  qor::pui::ComboBox* box = comboMirror();
  qor::pui::HierColumnView* tree = treeMirror();
  ASSERT_TRUE(box && tree);
  ASSERT_EQ(box->entries()->size(), 3u);
  EXPECT_NE(box->entries()->at(2), combo.entries()->at(2)) << "the mirror has records of its own";
  EXPECT_EQ(box->selectedIndex(), 1);
  EXPECT_EQ(fieldText(box), "Bravo");
  // Every branch with its expanded flag, the columns and the selection.
  int rows = 0;
  for (qor::pui::BaseTreeColumnEntryData* node : *tree->entries())
    rows += 1 + static_cast<int>(node->children()->size());
  EXPECT_EQ(rows, 120);
  EXPECT_NE(tree->recordAt({1}), columnTree.recordAt({1}));
  EXPECT_TRUE(tree->recordAt({1})->expanded());
  EXPECT_TRUE(nativelyExpanded(*tree, {1}));
  EXPECT_EQ(tree->recordAt({1, 1})->parent(), tree->recordAt({1}));
  EXPECT_EQ(tree->selectedIndexPath(), (qor::pui::IndexPath{1, 1}));
  EXPECT_EQ(tree->columnWidths(), (std::vector<double>{110, 60}));
  EXPECT_TRUE(tree->columnWidthsLocked());
  EXPECT_EQ(tree->frame().origin.y, columnTree.frame().origin.y + 3) << "the header moves with the tree";

  // What the program changes on the sources follows: free text, widths, lock, a cleared selection.
  combo.selectByText("Delta");
  columnTree.setColumnWidths({90, 70});
  columnTree.setColumnWidthsLocked(false);
  columnTree.clearSelection();
  popup->synchronize(false);
  EXPECT_EQ(fieldText(box), "Delta");
  EXPECT_EQ(box->selectedIndex(), -1);
  EXPECT_EQ(tree->columnWidths(), (std::vector<double>{90, 70}));
  EXPECT_FALSE(tree->columnWidthsLocked());
  EXPECT_TRUE(tree->selectedIndexPath().empty());
  EXPECT_TRUE(log.empty()) << "no callback for what the program did";
}

TEST_F(MirroredComboAndColumnTree, TypingLeavingAndPickingInTheMirroredComboReachTheSource)
{
  open(entries.get());
  qor::pui::ComboBox* box = comboMirror();
  HWND field = GetWindow(box->control()->m_hWnd, GW_CHILD);
  // Typing over the chosen entry, then inside the free text: the source follows each keystroke and the
  // caret stays where it was typed.
  box->focus();
  qorwin::postText(u"Dta");
  qorwin::pump();
  SendMessageW(field, EM_SETSEL, 1, 1);
  qorwin::postText(u"el");
  qorwin::pump();
  EXPECT_EQ(combo.text(), "Delta");
  EXPECT_EQ(fieldText(box), "Delta");
  DWORD start = 0, end = 0;
  SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 3u);
  EXPECT_EQ(end, 3u);
  // Leaving the field commits the text.
  treeMirror()->focus();
  EXPECT_EQ(logText(), "changing D changing Dt changing Dta changing Deta changing Delta changed Delta -1");
  log.clear();

  // An entry picked from the mirror's list is the source's choice.
  RECT r;
  GetClientRect(box->control()->m_hWnd, &r);
  qorwin::click(box->control()->m_hWnd, r.right - 5, 10);
  RECT open{};
  SendMessageW(box->control()->m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&open));
  HWND list = nullptr;
  for (HWND top = GetTopWindow(nullptr); top && !list; top = GetWindow(top, GW_HWNDNEXT)) {
    RECT w;
    GetWindowRect(top, &w);
    if (IsWindowVisible(top) && EqualRect(&w, &open))
      list = top;
  }
  ASSERT_TRUE(list);
  const int h = static_cast<int>(SendMessageW(box->control()->m_hWnd, CB_GETITEMHEIGHT, 0, 0));
  qorwin::click(list, 20, 1 + 2 * h + h / 2);
  qorwin::pump();
  EXPECT_EQ(combo.selectedIndex(), 2);
  EXPECT_EQ(combo.text(), "Charlie");
  EXPECT_EQ(box->selectedIndex(), 2);
  EXPECT_EQ(fieldText(box), "Charlie");
  EXPECT_EQ(logText(), "changed Charlie 2");
}

TEST_F(MirroredComboAndColumnTree, ClicksAndBranchesInTheScrolledMirroredTreeReachTheSource)
{
  open(entries.get());
  qor::pui::HierColumnView* tree = treeMirror();
  HWND control = tree->control()->m_hWnd;
  SendMessageW(control, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 20), 0);
  ASSERT_EQ(GetScrollPos(control, SB_VERT), 20);
  // Row 20 is node 18 (node 1 shows its two leaves): a click in its second column.
  auto* native = static_cast<CTreeCtrl*>(tree->control());
  HTREEITEM top = native->GetNextItem(nullptr, TVGN_FIRSTVISIBLE);
  ASSERT_TRUE(top);
  RECT row{};
  ASSERT_TRUE(native->GetItemRect(top, &row, TRUE));
  qorwin::click(control, 110 + 30, (row.top + row.bottom) / 2);
  EXPECT_EQ(columnTree.selectedIndexPath(), (qor::pui::IndexPath{18}));
  EXPECT_EQ(tree->selectedIndexPath(), (qor::pui::IndexPath{18}));
  EXPECT_EQ(GetScrollPos(control, SB_VERT), 20);

  // The keys open and close the branch in the mirror, the source's records and its own tree.
  tree->focus();
  qorwin::postKey(VK_RIGHT);
  qorwin::pump();
  EXPECT_TRUE(columnTree.recordAt({18})->expanded());
  EXPECT_TRUE(nativelyExpanded(columnTree, {18}));
  EXPECT_TRUE(tree->recordAt({18})->expanded());
  EXPECT_TRUE(nativelyExpanded(*tree, {18}));
  EXPECT_EQ(GetScrollPos(control, SB_VERT), 20);
  qorwin::postKey(VK_LEFT);
  qorwin::pump();
  EXPECT_FALSE(columnTree.recordAt({18})->expanded());
  EXPECT_FALSE(nativelyExpanded(columnTree, {18}));
  EXPECT_FALSE(nativelyExpanded(*tree, {18}));
  // The combo's mirror had the focus from the opening and commits as it loses it.
  EXPECT_EQ(logText(), "changed Bravo 1 select n18 cell n18 1 open n18 close n18");
}

// A panel of a colour well, a slider, a stepper, a text view, a label and a custom widget.
class MirroredValueWidgets : public BorderlessPanels
{
protected:
  void SetUp() override
  {
    BorderlessPanels::SetUp();
    well.setValueChangedCallback(
        new FunctionCallback([this] { log.push_back("colour " + qor::pui::colorWellText(well.color())); }));
    slider.setValueChangingCallback(
        new FunctionCallback([this] { log.push_back("slide " + std::to_string(int(slider.value() * 64))); }));
    stepper.setUpCallback(logs("up"));
    stepper.setDownCallback(logs("down"));
    notes.setValueChangingCallback(new FunctionCallback([this] { log.push_back("typing " + notes.text()); }));
    notes.setValueChangedCallback(new FunctionCallback([this] { log.push_back("notes " + notes.text()); }));
    caption.setClickCallback(logs("label"));
    // The drawing shows how often the widget was pressed: red before, green after.
    custom.setDrawCallback(new FunctionCallback([this] {
      custom.setColor(presses ? qor::aip::Color(0, 1, 0, 1) : qor::aip::Color(1, 0, 0, 1));
      custom.drawRect(Rect(0, 0, 60, 40), true);
    }));
    custom.setMouseEnterCallback(logs("enter"));
    custom.setMouseLeaveCallback(logs("leave"));
    custom.setMouseMoveCallback(new FunctionCallback([this] { log.push_back("move " + pointText()); }));
    custom.setMouseDownCallback(new FunctionCallback([this] {
      ++presses;
      log.push_back("down " + pointText());
    }));
    custom.setMouseDragCallback(new FunctionCallback([this] { log.push_back("drag " + pointText()); }));
    custom.setMouseUpCallback(
        new FunctionCallback([this] { log.push_back("up " + std::to_string(custom.gesture())); }));
    values =
        std::make_unique<qor::pui::Panel>("Values", Size(300, 200), false, false, qor::pui::PanelIconIds());
    for (qor::pui::Widget* w :
         std::initializer_list<qor::pui::Widget*>{&well, &slider, &stepper, &notes, &caption, &custom})
      values->addWidget(w);
  }
  void TearDown() override
  {
    popup.reset();
    values.reset();
    BorderlessPanels::TearDown();
  }
  // The custom widget's current point, as its callbacks see it.
  std::string pointText()
  {
    qor::aip::Point down, current;
    qor::aip::Rect frame;
    custom.trackingInfo(down, current, frame);
    return std::to_string(int(current.x)) + "," + std::to_string(int(current.y));
  }
  template <class T> T* mirrored(T& source) { return dynamic_cast<T*>(popup->mirrorOf(&source)); }
  // The pop-up gives its text view the focus; moved away, the view commits its (empty) text.
  void quietFocus()
  {
    mirrored(stepper)->focus();
    log.clear();
  }

  qor::pui::ColorWell well{Rect(10, 10, 30, 20), qor::aip::ArtColor::ArtColorRGB(0, 0, 1)};
  qor::pui::Slider slider{Point(10, 40), 200, 0.0};
  qor::pui::Stepper stepper{Point(230, 40)};
  qor::pui::TextView notes{Rect(10, 70, 150, 50), "", true};
  qor::pui::Label caption{Point(170, 70), 60, "Plain"};
  qor::pui::CustomWidget custom{Rect(170, 100, 60, 40)};
  int presses = 0;
  std::unique_ptr<qor::pui::Panel> values;
};

TEST_F(MirroredValueWidgets, PickingSlidingAndSteppingInTheMirrorsReachTheSources)
{
  open(values.get());
  ASSERT_EQ(popup->mirrors().size(), 6u);
  quietFocus();
  hostsim::ColorPicker::Answer orange;
  ASSERT_TRUE(hostsim::ColorPicker::parseAnswer("rgb:255,128,0", orange));
  app.area<hostsim::ColorPicker>().queueAnswer(orange);
  qorwin::click(hwnd(mirrored(well)), 5, 5);
  EXPECT_EQ(qor::pui::colorWellText(well.color()), "RGB(255,128,0)");
  EXPECT_EQ(qor::pui::colorWellText(mirrored(well)->color()), "RGB(255,128,0)");
  EXPECT_EQ(logText(), "colour RGB(255,128,0)");
  log.clear();

  // A press beside the thumb moves it a page; the source takes each value the mirror passes through.
  qorwin::click(hwnd(mirrored(slider)), 150, 9);
  EXPECT_DOUBLE_EQ(slider.value(), 12.0 / 64.0);
  EXPECT_DOUBLE_EQ(mirrored(slider)->value(), slider.value());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "slide 12");
  log.clear();

  qorwin::click(hwnd(mirrored(stepper)), 8, 2);
  qorwin::click(hwnd(mirrored(stepper)), 8, 15);
  EXPECT_EQ(logText(), "up down");
  EXPECT_TRUE(popup->isVisible());
}

TEST_F(MirroredValueWidgets, TypingInTheMirroredTextViewAndClickingTheMirroredLabelReachTheSources)
{
  open(values.get());
  qor::pui::TextView* view = mirrored(notes);
  ASSERT_TRUE(view);
  view->focus();
  qorwin::postText(u"ab");
  qorwin::pump();
  EXPECT_EQ(notes.text(), "ab");
  DWORD start = 0, end = 0;
  SendMessageW(hwnd(view), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u) << "the caret stays where it was typed";
  // Leaving the view commits its text on both sides.
  mirrored(stepper)->focus();
  EXPECT_EQ(logText(), "typing a typing ab notes ab");
  log.clear();
  qorwin::click(hwnd(mirrored(caption)), 5, 5);
  EXPECT_EQ(logText(), "label");
}

TEST_F(MirroredValueWidgets, TheMirroredCustomWidgetForwardsTheMouseAndShowsTheSourcesDrawing)
{
  open(values.get());
  quietFocus();
  qor::pui::CustomWidget* mirror = mirrored(custom);
  ASSERT_TRUE(mirror);
  HWND control = hwnd(mirror);
  // The mirror shows what the source draws, with the source's panel hidden.
  ASSERT_FALSE(values->isShown());
  EXPECT_EQ(qorwin::pixel(control, 30, 20), RGB(255, 0, 0));
  qorwin::mouseMove(control, 5, 5);
  qorwin::mouseMove(control, 10, 6);
  // With the right button: a left press in a pop-up closes it once reported.
  qorwin::mouseDown(control, 10, 6, true);
  qorwin::mouseMove(control, 20, 8);
  qorwin::mouseUp(control, 20, 8, true);
  qorwin::mouseMove(popupWindow(), 2, 2);
  // The source hears each event with the mirror's points; its up sees the drag.
  EXPECT_EQ(logText(), "enter move 10,6 down 10,6 drag 20,8 up 2 leave");
  // The press changed the source's drawing: the mirror is drawn again from it.
  EXPECT_EQ(qorwin::pixel(control, 30, 20), RGB(0, 255, 0));
  // A left press is reported, then closes the pop-up.
  qorwin::mouseDown(control, 10, 6);
  EXPECT_EQ(presses, 2);
  EXPECT_FALSE(popup->isVisible());
}

// The mirror's paint forwards the draw to the source and invalidates nothing: a synchronisation after it
// would invalidate every mirror, the drawn one too, so that each paint would ask for the next.
TEST_F(MirroredValueWidgets, AForwardedDrawInvalidatesNothing)
{
  open(values.get());
  ASSERT_TRUE(mirrored(custom) && mirrored(stepper));
  qorwin::paintPending();
  const HWND drawn = hwnd(mirrored(custom)), other = hwnd(mirrored(stepper));
  const int drawnBefore = qorwin::invalidationCount(drawn), otherBefore = qorwin::invalidationCount(other);
  RedrawWindow(drawn, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(qorwin::invalidationCount(drawn), drawnBefore + 1);
  EXPECT_EQ(qorwin::invalidationCount(other), otherBefore);
}

// A panel of three text fields and a text view, "a" to "d" from the top. The pop-up keeps its mirrors
// by their addresses; the view's clone is smaller than a field's, so the allocator need not put it
// between theirs.
// Storage for mirrors that hands out its places from the top down, so that mirrors made in the panel's
// order lie at falling addresses: out of that order round the Tab cycle under any allocator (one that
// reuses freed blocks, or one that never does).
class FallingPlaces
{
public:
  static void* take(std::size_t size)
  {
    if (size > kPlace)
      throw std::bad_alloc();
    for (int i = kPlaces - 1; i >= 0; --i)
      if (!taken_[i]) {
        taken_[i] = true;
        return bytes_[i];
      }
    throw std::bad_alloc();
  }
  static void give(void* place)
  {
    for (int i = 0; i < kPlaces; ++i)
      if (place == bytes_[i])
        taken_[i] = false;
  }

private:
  static constexpr int kPlaces = 16;
  static constexpr std::size_t kPlace = 2048;
  alignas(std::max_align_t) static inline unsigned char bytes_[kPlaces][kPlace];
  static inline bool taken_[kPlaces] = {};
};

// The text a field's copy gives its virtual base, which the most derived class makes.
template <class Field> std::string baseText(const Field& other)
{
  if constexpr (std::is_same_v<Field, qor::pui::TextField>)
    return const_cast<Field&>(other).qor::pui::Widget::text();
  else
    return std::string();
}

// A mirror in a falling place.
template <class Field> struct PlacedMirror : Field
{
  explicit PlacedMirror(const Field& other)
      : qor::pui::Widget(other.kind(), other.unadjustedFrame(), baseText(other)), Field(other)
  {
  }
  static void* operator new(std::size_t size) { return FallingPlaces::take(size); }
  static void operator delete(void* place) { FallingPlaces::give(place); }
};

// A field (a copy of `other`) whose mirror takes the next falling place.
template <class Field> struct FallingMirrored : Field
{
  explicit FallingMirrored(const Field& other)
      : qor::pui::Widget(other.kind(), other.unadjustedFrame(), baseText(other)), Field(other)
  {
  }
  Field* clone() const override { return new PlacedMirror<Field>(*this); }
};

class MirroredTabOrder : public BorderlessPanels
{
protected:
  void SetUp() override
  {
    BorderlessPanels::SetUp();
    fieldsPanel =
        std::make_unique<qor::pui::Panel>("Fields", Size(140, 120), false, false, qor::pui::PanelIconIds());
    for (int i = 0; i < 4; ++i) {
      const std::string text(1, char('a' + i));
      if (i == 1)
        fields[i] = std::make_unique<FallingMirrored<qor::pui::TextView>>(
            qor::pui::TextView(Rect(10, 35, 100, 22), text, true));
      else
        fields[i] = std::make_unique<FallingMirrored<qor::pui::TextField>>(
            qor::pui::TextField(Point(10, 10 + 25 * i), 100, text));
      fieldsPanel->addWidget(fields[i].get());
    }
  }
  void TearDown() override
  {
    popup.reset();
    fieldsPanel.reset();
    for (auto& f : fields)
      f.reset();
    BorderlessPanels::TearDown();
  }

  // Opens the pop-up over the panel; its mirrors' addresses, taken round as Tab goes round, are out of
  // the panel's order (the fields' mirrors take falling places), so that what would follow them shows.
  void openOutOfOrder()
  {
    open(fieldsPanel.get());
    std::vector<qor::pui::Widget*> byAddress, byPanel;
    for (const auto& pair : popup->mirrors())
      byAddress.push_back(pair.first);
    for (auto& f : fields)
      byPanel.push_back(popup->mirrorOf(f.get()));
    for (size_t turn = 0; turn < byPanel.size(); ++turn) {
      std::rotate(byPanel.begin(), byPanel.begin() + 1, byPanel.end());
      ASSERT_NE(byAddress, byPanel) << "the mirrors' addresses keep the panel's order";
    }
  }
  // The texts of the widgets that Tab (or Shift+Tab) reaches in turn from one of `among`.
  static std::string tabs(qor::pui::Widget* from, int count, const std::vector<qor::pui::Widget*>& among,
                          bool back = false)
  {
    from->focus();
    std::string reached;
    for (int i = 0; i < count; ++i) {
      qorwin::setKeyDown(VK_SHIFT, back);
      qorwin::postKey(VK_TAB);
      qorwin::pump();
      qorwin::setKeyDown(VK_SHIFT, false);
      std::string text = "-";
      for (qor::pui::Widget* w : among)
        if (w->hasFocus())
          text = w->text();
      reached += text;
    }
    return reached;
  }
  // Where Tab and Shift+Tab lead from each text field of `among` (the view does not move on Tab).
  static std::string tabMap(const std::vector<qor::pui::Widget*>& among)
  {
    std::string map;
    for (int i : {0, 2, 3})
      map += among[i]->text() + ">" + tabs(among[i], 1, among) + "<" + tabs(among[i], 1, among, true) + " ";
    return map;
  }
  std::vector<qor::pui::Widget*> sources()
  {
    return {fields[0].get(), fields[1].get(), fields[2].get(), fields[3].get()};
  }
  std::vector<qor::pui::Widget*> mirrors()
  {
    std::vector<qor::pui::Widget*> all;
    for (auto& f : fields)
      all.push_back(popup->mirrorOf(f.get()));
    return all;
  }

  qor::pui::TabOrder fieldOrder;
  std::unique_ptr<qor::pui::Widget> fields[4];
  std::unique_ptr<qor::pui::Panel> fieldsPanel;
};

TEST_F(MirroredTabOrder, TabInThePopupGoesAsInThePanel)
{
  // Without a tab order, Tab goes through the window's controls: in the pop-up as in the panel, whatever
  // the mirrors' addresses.
  fieldsPanel->show();
  const std::string inPanel = tabMap(sources());
  fieldsPanel->hide();
  ASSERT_EQ(inPanel.find('-'), std::string::npos) << inPanel;
  ASSERT_NO_FATAL_FAILURE(openOutOfOrder());
  EXPECT_EQ(tabMap(mirrors()), inPanel);

  // With the panel's own tab order, in an order of its own: the pop-up follows that order; a field
  // outside the panel has no mirror and is left out.
  qor::pui::TextField elsewhere(Point(10, 10), 100, "x");
  for (int i : {2, 0, 3, 1}) {
    fieldOrder.append(fields[i].get());
    if (i == 0)
      fieldOrder.append(&elsewhere);
  }
  popup->synchronize(false);
  ASSERT_EQ(popup->mirrorTabOrders().size(), 1u);
  EXPECT_EQ(popup->mirrorTabOrders()[0]->widgets().size(), 4u);
  EXPECT_EQ(tabs(mirrors()[2], 3, mirrors()), "adb");
  EXPECT_EQ(tabs(mirrors()[3], 3, mirrors(), true), "acb");
  // Typed into and left by Tab: the source takes the text, and the tab order rebuilt by the
  // synchronisation still leads on.
  mirrors()[0]->focus();
  SendMessageW(hwnd(mirrors()[0]), EM_SETSEL, 1, 1);
  qorwin::postText(u"z");
  qorwin::postKey(VK_TAB);
  qorwin::pump();
  EXPECT_TRUE(mirrors()[3]->hasFocus());
  EXPECT_EQ(fields[0]->text(), "az");
  fieldOrder.remove(&elsewhere);
}

} // namespace
} // namespace valuewidgetstest
