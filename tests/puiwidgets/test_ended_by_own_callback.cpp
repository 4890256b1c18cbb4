// Widgets, pop-ups, web views and dialogs ended by their own callback, and callbacks that replace or clear
// their own slot: nothing of the ended object is touched afterwards, the running callback object is freed
// once, after it returned, and the end has taken effect when the event returns.
#include "aip/qoraipIllustrator.h"
#include "pui/qorpuiBorderlessPanel.h"
#include "pui/qorpuiButton.h"
#include "pui/qorpuiCheckbox.h"
#include "pui/qorpuiColorWell.h"
#include "pui/qorpuiColumnEntryData.h"
#include "pui/qorpuiColumnView.h"
#include "pui/qorpuiCustomWidget.h"
#include "pui/qorpuiHierColumnView.h"
#include "pui/qorpuiHierarchicalView.h"
#include "pui/qorpuiLabel.h"
#include "pui/qorpuiModalDialog.h"
#include "pui/qorpuiPanel.h"
#include "pui/qorpuiRadioButton.h"
#include "pui/qorpuiSlider.h"
#include "pui/qorpuiStepper.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiTextView.h"
#include "pui/qorpuiTreeEntryData.h"
#include "pui/qorpuiWebView.h"
#include "pui/qorpuiWinMfcModalDialog.h"
#include "puiwidgetsFixture.h"
#include "ui/ColorPicker.h"
#include "win/WebBrowser.h"

#include <functional>
#include <memory>
#include <string>

#if defined(__has_include)
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif
#endif

namespace test_ended_by_own_callback {

using qor::pui::ModalDialog;
using qor::pui::Widget;

// Whether freed blocks come back at once, as the plain allocator gives them; valgrind and the
// sanitizers hold them back.
bool allocatorReusesAddresses()
{
#if defined(__SANITIZE_ADDRESS__)
  // Under AddressSanitizer, freed blocks wait in quarantine, so a new block never takes the freed
  // address.
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#endif
#endif
#ifdef RUNNING_ON_VALGRIND
  // RUNNING_ON_VALGRIND is nonzero only when the program runs under valgrind, whose allocator also
  // delays reuse.
  if (RUNNING_ON_VALGRIND)
    return false;
#endif
  // Only a true answer lets the same-address dialog test run; otherwise it is skipped.
  return true;
}

// What became of one callback object.
struct Tally
{
  // Calls of execute, by the original and by every copy.
  int runs = 0;
  // Destructor calls of the original and of every copy.
  int frees = 0;
  // Destructor calls that came while execute was still on the stack. Any nonzero value means a
  // callback was freed inside its own run.
  int freedWhileRunning = 0;
  // Copies made by the framework (clone()), and the frees of the object made by the test itself.
  int copies = 0;
  // Counts only the test's own object, whose copy flag stays false; clones set it to true.
  int originalFrees = 0;
};

// A callback that runs an action, then reads and writes its own state, as a client's object does.
struct Acting : qor::utils::Callback
{
  // The tally is held by reference, so it must outlive this object and every clone.
  Acting(Tally& tally, std::function<void()> action) : tally(tally), action(std::move(action)) {}
  ~Acting() override
  {
    ++tally.frees;
    if (!copy)
      ++tally.originalFrees;
    if (running)
      ++tally.freedWhileRunning;
  }
  // running brackets the action, so the destructor can tell it was freed mid-run. The write to
  // afterwards after the action touches this object's memory, so a callback freed during its own
  // run also shows up to a memory checker.
  void execute() override
  {
    running = true;
    ++tally.runs;
    if (action)
      action();
    afterwards = tally.runs;
    running = false;
  }
  // A clone shares the tally and the action and is marked as a copy, so the frees of framework
  // copies can be told apart from the original's.
  Callback* clone() const override
  {
    auto* copied = new Acting(tally, action);
    copied->copy = true;
    ++tally.copies;
    return copied;
  }

  Tally& tally;
  std::function<void()> action;
  bool copy = false;
  bool running = false;
  int afterwards = 0;
};

class EndedByOwnCallback : public puiwidgetstest::Started
{
};

// One event of a widget kind: the widget made with the callback in the event's slot, the slot's setter,
// and the event, fired or given to the control as the user's input.
struct Event
{
  // Used in messages and in the per-case label.
  const char* name;
  std::function<Widget*(qor::utils::Callback*)> make;
  std::function<void(Widget*, qor::utils::Callback*)> setSlot;
  // Null when the event can only be driven by input.
  std::function<void(Widget*)> fire;
  // Null when the event can only be fired directly, for example drops and value changes.
  std::function<void(HWND)> input;
};

// A tree of columns with one branch, its cell click or expand callback given.
qor::pui::HierColumnView* treeColumns(qor::utils::Callback* cellClick, qor::utils::Callback* expand)
{
  using namespace qor::pui;
  // A one-column view whose only entry, "n", has one child, "l".
  auto* v = new HierColumnView(qor::aip::Rect(10, 10, 100, 80), {"a"}, false, {80});
  TreeColumnEntryVector entries;
  auto* node = new TreeColumnEntryData("n", {"Node"}, ColumnImageIds(), ColumnUserData(), true, false);
  node->children()->pushBack(
      new TreeColumnEntryData("l", {"Leaf"}, ColumnImageIds(), ColumnUserData(), true, false));
  entries.pushBack(node);
  v->setEntries(entries, true);
  // Either callback may be null. The events pass null for the one not under test.
  v->setCellClickCallback(cellClick);
  v->setExpandCallback(expand);
  return v;
}

std::vector<Event> events(hostsim::ColorPicker* picker)
{
  using namespace qor::pui;
  using qor::aip::Point;
  using qor::aip::Rect;
  // Returns a closure that clicks at x, y inside whichever control it is given.
  auto clickAt = [](int x, int y) { return [x, y](HWND control) { qorwin::click(control, x, y); }; };
  ImageIds pictured;
  // A non-empty ImageIds makes the Label constructors below take their image form.
  pictured.ids[0] = 2501;
  return {
      {"button's click", [](auto* c) { return new Button(Point(10, 10), 80, "B", c); },
       [](Widget* w, auto* c) { dynamic_cast<Button*>(w)->setClickCallback(c); },
       [](Widget* w) { dynamic_cast<Button*>(w)->fireClick(); }, clickAt(5, 5)},
      {"button's double click",
       [](auto* c) {
         // The button is made with a null click callback, so only the double-click slot holds the
         // test's callback.
         auto* b = new Button(Point(10, 10), 80, "B", nullptr);
         b->setDoubleClickCallback(c);
         return b;
       },
       [](Widget* w, auto* c) { dynamic_cast<Button*>(w)->setDoubleClickCallback(c); },
       [](Widget* w) { dynamic_cast<Button*>(w)->fireDoubleClick(); },
       [](HWND control) { qorwin::doubleClick(control, 5, 5); }},
      {"checkbox's click",
       [](auto* c) {
         auto* b = new Checkbox(Point(10, 10), 80, "C", 0);
         b->setClickCallback(c);
         return b;
       },
       [](Widget* w, auto* c) { dynamic_cast<Checkbox*>(w)->setClickCallback(c); },
       [](Widget* w) { dynamic_cast<Checkbox*>(w)->fireClick(); }, clickAt(5, 5)},
      {"radio button's click", [](auto* c) { return new RadioButton(Point(10, 10), 80, "R", 0, c); },
       [](Widget* w, auto* c) { dynamic_cast<RadioButton*>(w)->setClickCallback(c); },
       [](Widget* w) { dynamic_cast<RadioButton*>(w)->fireClick(); }, clickAt(5, 5)},
      {"label's drop",
       [](auto* c) {
         auto* l = new Label(Point(10, 10), 80, "L");
         l->setAcceptsDrops(true);
         l->setDropCallback(c);
         return l;
       },
       [](Widget* w, auto* c) { dynamic_cast<Label*>(w)->setDropCallback(c); },
       [](Widget* w) { dynamic_cast<Label*>(w)->fireDrop("text", Point(1, 1)); }, nullptr},
      {"label's drag-over",
       [](auto* c) {
         auto* l = new Label(Point(10, 10), 80, "L");
         l->setAcceptsDrops(true);
         l->setDragOverCallback(c);
         return l;
       },
       [](Widget* w, auto* c) { dynamic_cast<Label*>(w)->setDragOverCallback(c); },
       [](Widget* w) { dynamic_cast<Label*>(w)->fireDragOver(Point(1, 1)); }, nullptr},
      {"text field's value-changed",
       [](auto* c) {
         auto* f = new TextField(Point(10, 10), 80, "F");
         f->setValueChangedCallback(c);
         return f;
       },
       [](Widget* w, auto* c) { dynamic_cast<TextField*>(w)->setValueChangedCallback(c); },
       [](Widget* w) { dynamic_cast<TextField*>(w)->fireValueChanged(); }, nullptr},
      {"text field's value-changing",
       [](auto* c) {
         auto* f = new TextField(Point(10, 10), 80, "F");
         f->setValueChangingCallback(c);
         return f;
       },
       [](Widget* w, auto* c) { dynamic_cast<TextField*>(w)->setValueChangingCallback(c); },
       [](Widget* w) { dynamic_cast<TextField*>(w)->fireValueChanging(); }, nullptr},
      {"text view's value-changed",
       [](auto* c) {
         auto* v = new TextView(Rect(10, 10, 100, 40), "V", true);
         v->setValueChangedCallback(c);
         return v;
       },
       [](Widget* w, auto* c) { dynamic_cast<TextView*>(w)->setValueChangedCallback(c); },
       [](Widget* w) { dynamic_cast<TextView*>(w)->fireValueChanged(); }, nullptr},
      {"text view's value-changing",
       [](auto* c) {
         auto* v = new TextView(Rect(10, 10, 100, 40), "V", true);
         v->setValueChangingCallback(c);
         return v;
       },
       [](Widget* w, auto* c) { dynamic_cast<TextView*>(w)->setValueChangingCallback(c); },
       [](Widget* w) { dynamic_cast<TextView*>(w)->fireValueChanging(); }, nullptr},
      {"custom widget's mouse down",
       [](auto* c) {
         auto* v = new CustomWidget(Rect(10, 10, 50, 50));
         v->setMouseDownCallback(c);
         return v;
       },
       [](Widget* w, auto* c) { dynamic_cast<CustomWidget*>(w)->setMouseDownCallback(c); },
       [](Widget* w) { dynamic_cast<CustomWidget*>(w)->mouseDown(Point(5, 5), 0); }, clickAt(5, 5)},
      {"stepper's up",
       [](auto* c) {
         auto* s = new Stepper(Point(10, 10));
         s->setUpCallback(c);
         return s;
       },
       [](Widget* w, auto* c) { dynamic_cast<Stepper*>(w)->setUpCallback(c); },
       [](Widget* w) { dynamic_cast<Stepper*>(w)->mouseDown(Point(2, 2), 0); }, clickAt(2, 2)},
      {"column view's cell click",
       [](auto* c) {
         auto* v = new ColumnView(Rect(10, 10, 100, 80), {"a"}, false);
         v->setCellClickCallback(c);
         return v;
       },
       [](Widget* w, auto* c) { dynamic_cast<ColumnView*>(w)->setCellClickCallback(c); },
       [](Widget* w) { dynamic_cast<ColumnView*>(w)->cellClicked(nullptr, 0); }, nullptr},
      {"column view's row clicked",
       [](auto* c) {
         auto* v = new ColumnView(Rect(10, 10, 100, 80), {"a"}, false, {80});
         v->addEntry(new ColumnEntryData("r", {"Row"}, ColumnImageIds(), ColumnUserData(), true));
         v->setCellClickCallback(c);
         return v;
       },
       [](Widget* w, auto* c) { dynamic_cast<ColumnView*>(w)->setCellClickCallback(c); }, nullptr,
       [](HWND control) {
         // With LVIR_BOUNDS in left, LVM_GETITEMRECT fills r with the bounds of item 0. The click
         // lands 10 pixels in, at mid height of that row.
         RECT r{LVIR_BOUNDS, 0, 0, 0};
         SendMessageW(control, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
         qorwin::click(control, r.left + 10, (r.top + r.bottom) / 2);
       }},
      {"tree columns' cell click", [](auto* c) { return treeColumns(c, nullptr); },
       [](Widget* w, auto* c) { dynamic_cast<HierColumnView*>(w)->setCellClickCallback(c); },
       [](Widget* w) { dynamic_cast<HierColumnView*>(w)->cellClicked(nullptr, 0); },
       [](HWND control) {
         // The MFC tree object that the view attached to this window.
         auto* tree = static_cast<CTreeCtrl*>(CWnd::FromHandlePermanent(control));
         RECT r{};
         // The text rectangle of the first visible item, the "Node" entry.
         tree->GetItemRect(tree->GetNextItem(nullptr, TVGN_FIRSTVISIBLE), &r, TRUE);
         qorwin::click(control, r.left + 5, (r.top + r.bottom) / 2);
       }},
      {"tree columns' expand", [](auto* c) { return treeColumns(nullptr, c); },
       [](Widget* w, auto* c) { dynamic_cast<HierColumnView*>(w)->setExpandCallback(c); },
       [](Widget* w) {
         auto* v = dynamic_cast<HierColumnView*>(w);
         BaseTreeColumnEntryData* entry = (*v->entries())[0];
         // Flips the entry's expanded state, so the expand event fires whichever state it starts
         // in.
         v->itemExpanded(entry, !entry->expanded());
       },
       nullptr},
      {"tree's expand",
       [](auto* c) {
         auto* v = new HierarchicalView(Rect(10, 10, 100, 80));
         TreeEntryVector entries;
         entries.pushBack(new TreeEntryData<void*>("n", "Node", nullptr, true, false));
         v->setEntries(entries, true);
         v->setExpandCallback(c);
         return v;
       },
       [](Widget* w, auto* c) { dynamic_cast<HierarchicalView*>(w)->setExpandCallback(c); },
       [](Widget* w) {
         auto* v = dynamic_cast<HierarchicalView*>(w);
         BaseTreeEntryData* entry = (*v->entries())[0];
         v->itemExpanded(entry, !entry->expanded());
       },
       nullptr},
      {"text label's click",
       [](auto* c) {
         auto* l = new Label(Point(10, 10), 80, "L");
         l->setClickCallback(c);
         return l;
       },
       [](Widget* w, auto* c) { dynamic_cast<Label*>(w)->setClickCallback(c); },
       [](Widget* w) { dynamic_cast<Label*>(w)->fireClick(); }, clickAt(5, 5)},
      {"image label's click",
       [pictured](auto* c) {
         auto* l = new Label(Rect(10, 10, 20, 20), pictured);
         l->setClickCallback(c);
         return l;
       },
       [](Widget* w, auto* c) { dynamic_cast<Label*>(w)->setClickCallback(c); },
       [](Widget* w) { dynamic_cast<Label*>(w)->fireClick(); }, clickAt(5, 5)},
      {"text label's double click",
       [](auto* c) {
         auto* l = new Label(Point(10, 10), 80, "L");
         l->setDoubleClickCallback(c);
         return l;
       },
       [](Widget* w, auto* c) { dynamic_cast<Label*>(w)->setDoubleClickCallback(c); },
       [](Widget* w) { dynamic_cast<Label*>(w)->fireDoubleClick(); },
       [](HWND control) { qorwin::doubleClick(control, 5, 5); }},
      {"image label's double click",
       [pictured](auto* c) {
         auto* l = new Label(Rect(10, 10, 20, 20), pictured);
         l->setDoubleClickCallback(c);
         return l;
       },
       [](Widget* w, auto* c) { dynamic_cast<Label*>(w)->setDoubleClickCallback(c); },
       [](Widget* w) { dynamic_cast<Label*>(w)->fireDoubleClick(); },
       [](HWND control) { qorwin::doubleClick(control, 5, 5); }},
      {"slider's click",
       [](auto* c) {
         auto* s = new Slider(Point(10, 10), 80, 0.5);
         s->setClickCallback(c);
         return s;
       },
       [](Widget* w, auto* c) { dynamic_cast<Slider*>(w)->setClickCallback(c); },
       [](Widget* w) { dynamic_cast<Slider*>(w)->fireClick(); }, clickAt(40, 5)},
      {"colour well's picked colour",
       [](auto* c) {
         auto* v = new ColorWell(Rect(10, 10, 30, 20), qor::aip::ArtColor::ArtColorRGB(1, 0, 0));
         v->setValueChangedCallback(c);
         return v;
       },
       [](Widget* w, auto* c) { dynamic_cast<ColorWell*>(w)->setValueChangedCallback(c); },
       [](Widget* w) { dynamic_cast<ColorWell*>(w)->fireValueChanged(); },
       [picker](HWND control) {
         // The answer is queued before the click, so the picker that the click opens returns at
         // once with that colour and the well's value changes.
         hostsim::ColorPicker::Answer answer;
         hostsim::ColorPicker::parseAnswer("rgb:0,128,255", answer);
         picker->queueAnswer(answer);
         qorwin::click(control, 5, 5);
       }},
  };
}

// The callback's end of the object, or of its own slot.
enum class End
{
  DeletesWidget,
  ReplacesSlot,
  ClearsSlot
};

// Every event, fired and by input where each exists, under each of the three ends. Each case
// checks that the callback ran once and was freed once but not during its run, that no app context
// was left open and that the globals stayed the same.
TEST_F(EndedByOwnCallback, AWidgetEndedOrItsSlotReplacedByItsCallbackIsTouchedNoMore)
{
  start();
  ModalDialog holder("Holder", qor::aip::Size(300, 200));
  for (const Event& event : events(&app.area<hostsim::ColorPicker>())) {
    for (bool byInput : {false, true}) {
      // Skips the ways this event cannot be driven.
      if (byInput ? !event.input : !event.fire)
        continue;
      for (End end : {End::DeletesWidget, End::ReplacesSlot, End::ClearsSlot}) {
        const std::string what = std::string(event.name) + (byInput ? " by input" : " fired") +
                                 (end == End::DeletesWidget  ? ", widget deleted"
                                  : end == End::ReplacesSlot ? ", slot replaced"
                                                             : ", slot cleared");
        Tally tally, replacement;
        Widget* widget = nullptr;
        // The action captures widget by reference; widget is set by make below before any event
        // can run.
        auto* callback = new Acting(tally, [&] {
          if (end == End::DeletesWidget) {
            delete widget;
            widget = nullptr;
          } else {
            // The new callback belongs to the slot from then on and is freed when the widget is
            // deleted.
            event.setSlot(widget, end == End::ReplacesSlot ? new Acting(replacement, nullptr) : nullptr);
          }
        });
        widget = event.make(callback);
        holder.addWidget(widget);
        ASSERT_TRUE(widget->hasControl()) << what;
        const HWND control = widget->control()->m_hWnd;
        UiGlobals* g = globals();
        // The app context depth before the event, which it must restore even when the widget goes
        // during it.
        const size_t contexts = qor::aip::Illustrator::instance()->appContextDepth();
        if (byInput)
          event.input(control);
        else
          event.fire(widget);
        EXPECT_EQ(tally.runs, 1) << what;
        // One free in every end: the widget's deletion, or the overwriting of the slot that held
        // the callback.
        EXPECT_EQ(tally.frees, 1) << what;
        EXPECT_EQ(tally.freedWhileRunning, 0) << what;
        EXPECT_EQ(qor::aip::Illustrator::instance()->appContextDepth(), contexts) << what;
        // The framework's globals are the same object after the event.
        ASSERT_EQ(g, globals()) << what;
        if (end == End::DeletesWidget) {
          // Deleting the widget destroyed its control window as well.
          EXPECT_FALSE(IsWindow(control)) << what;
          EXPECT_FALSE(holder.window()->widgets()->contains(widget)) << what;
          // Nothing more to check once the widget is gone.
          continue;
        }
        // The widget lives on, with what its callback left in the slot; a later event is unharmed.
        if (byInput)
          event.input(control);
        else
          event.fire(widget);
        // A second event does not run the old callback again. Only a replacement callback, if one
        // was set, runs.
        EXPECT_EQ(tally.runs, 1) << what;
        EXPECT_EQ(replacement.runs, end == End::ReplacesSlot ? 1 : 0) << what;
        delete widget;
        // Deleting the widget frees the replacement it held.
        EXPECT_EQ(replacement.frees, end == End::ReplacesSlot ? 1 : 0) << what;
      }
    }
  }
}

} // namespace test_ended_by_own_callback

namespace test_ended_by_own_callback {

// The drag-over callback fires the drop, whose callback deletes the label while the drag-over
// callback is still running.
TEST_F(EndedByOwnCallback, ALabelWhoseDragOverFiresItsDropThatDeletesItIsTouchedNoMore)
{
  start();
  ModalDialog holder("Holder", qor::aip::Size(300, 200));
  Tally over, drop;
  qor::pui::Label* label = new qor::pui::Label(qor::aip::Point(10, 10), 80, "L");
  label->setAcceptsDrops(true);
  label->setDropCallback(new Acting(drop, [&] {
    delete label;
    label = nullptr;
  }));
  label->setDragOverCallback(new Acting(over, [&] { label->fireDrop("text", qor::aip::Point(2, 2)); }));
  holder.addWidget(label);
  const HWND control = label->control()->m_hWnd;
  label->fireDragOver(qor::aip::Point(1, 1));
  EXPECT_EQ(over.runs, 1);
  EXPECT_EQ(drop.runs, 1);
  // Both callbacks are freed once, and neither while running. So the drag-over callback, whose
  // widget vanished under it, is freed only after it returned.
  EXPECT_EQ(over.frees, 1);
  EXPECT_EQ(drop.frees, 1);
  EXPECT_EQ(over.freedWhileRunning + drop.freedWhileRunning, 0);
  EXPECT_FALSE(IsWindow(control));
}

TEST_F(EndedByOwnCallback, AWidgetEndedAfterItsEventFinishedFreesItsCallbackOnce)
{
  start();
  ModalDialog holder("Holder", qor::aip::Size(300, 200));
  Tally tally;
  auto* button = new qor::pui::Button(qor::aip::Point(10, 10), 80, "B", new Acting(tally, nullptr));
  holder.addWidget(button);
  qorwin::click(button->control()->m_hWnd, 5, 5);
  EXPECT_EQ(tally.runs, 1);
  // A normal click leaves the callback in its slot; only deleting the button frees it.
  EXPECT_EQ(tally.frees, 0);
  delete button;
  EXPECT_EQ(tally.frees, 1);
  EXPECT_EQ(tally.freedWhileRunning, 0);
}

// A dialog with both buttons, each running an action.
struct Answering : ModalDialog::ButtonOptions
{
  Answering(Tally& tally, std::function<void()> action)
  {
    show = true;
    // The dialog takes its own copy through clone, so each tally ends with two frees, the options'
    // own callback and the dialog's copy, as the checks below expect.
    callback = new Acting(tally, std::move(action));
  }
};

TEST_F(EndedByOwnCallback, AModalDialogDeletedByItsOwnButtonWhileItsLoopRunsEndsAtOnce)
{
  start();
  struct Row
  {
    const char* what;
    bool cancel;
    int key;      // a key, or 0 for a click on the button
    bool inField; // the key typed into a text field of the dialog, which its callback deletes first
  } rows[] = {
      {"default button clicked", false, 0, false},
      {"cancel button clicked", true, 0, false},
      {"Enter", false, VK_RETURN, false},
      {"Esc", true, VK_ESCAPE, false},
      {"Enter in a text field", false, VK_RETURN, true},
      {"Esc in a text field", true, VK_ESCAPE, true},
  };
  for (const Row& row : rows) {
    Tally ok, cancel;
    ModalDialog* dialog = nullptr;
    qor::pui::TextField* field = nullptr;
    // Deletes the field before the dialog, nulling both, so the checks can see the callback ran
    // and ended both.
    const std::function<void()> end = [&] {
      delete field;
      field = nullptr;
      delete dialog;
      dialog = nullptr;
    };
    // Only the button under test gets the ending action; the other gets an empty function.
    dialog = new ModalDialog("Ends", qor::aip::Size(300, 200),
                             Answering(ok, row.cancel ? std::function<void()>() : end),
                             Answering(cancel, row.cancel ? end : std::function<void()>()));
    if (row.inField) {
      field = new qor::pui::TextField(qor::aip::Point(10, 10), 100, "typed");
      dialog->addWidget(field);
    }
    const HWND window = dialog->dialog()->m_hWnd;
    // The owner is taken before show, so the test can check it is disabled inside the loop and
    // enabled again afterwards.
    const HWND owner = GetWindow(window, GW_OWNER);
    bool ownerDisabled = false;
    // The hook runs once the dialog's modal loop is up. It records the owner's state, then sends
    // the key or the click that ends the dialog from inside its own loop.
    qorwin::setModalHook([&](HWND) {
      ownerDisabled = owner && !IsWindowEnabled(owner);
      if (field)
        SetFocus(field->control()->m_hWnd);
      if (row.key)
        qorwin::postKey(row.key);
      else
        qorwin::click((row.cancel ? dialog->cancelButton() : dialog->defaultButton())->control()->m_hWnd, 5,
                      5);
    });
    dialog->show();
    qorwin::setModalHook(nullptr);
    // A null dialog means the button's action ran and deleted it.
    EXPECT_EQ(dialog, nullptr) << row.what;
    const Tally& ran = row.cancel ? cancel : ok;
    EXPECT_EQ(ran.runs, 1) << row.what;
    // The options' own callbacks and the dialog's copies.
    EXPECT_EQ(ok.frees, 2) << row.what;
    EXPECT_EQ(cancel.frees, 2) << row.what;
    EXPECT_EQ(ok.freedWhileRunning + cancel.freedWhileRunning, 0) << row.what;
    EXPECT_FALSE(IsWindow(window)) << row.what;
    // No modal loop is left running, and the framework's modal flag is cleared.
    EXPECT_EQ(qorwin::modalDepth(), 0) << row.what;
    EXPECT_FALSE(globals()->modalDialogShowing) << row.what;
    if (owner) {
      EXPECT_TRUE(ownerDisabled) << row.what;
      EXPECT_TRUE(IsWindowEnabled(owner)) << row.what;
    }
    // The host's debug output must not contain this message.
    EXPECT_EQ(qorwin::debugOutput().find("nothing left to do"), std::string::npos) << row.what;
  }
}

TEST_F(EndedByOwnCallback, ADialogEndedByItsButtonThatMakesAnotherAtTheSameAddressLeavesTheNewOneUntouched)
{
  // The test rests on the next new of the same size getting the freed dialog's block back; an
  // allocator that delays reuse cannot show it.
  if (!allocatorReusesAddresses())
    GTEST_SKIP() << "this allocator does not give a freed block back at once";
  start();
  Tally first, second, newOk, newCancel;
  ModalDialog* dialog = nullptr;
  ModalDialog* old = nullptr;
  dialog = new ModalDialog("First", qor::aip::Size(300, 200),
                           Answering(first,
                                     [&] {
                                       // The old address is kept so the test can confirm that the
                                       // new dialog reused it.
                                       old = dialog;
                                       delete dialog;
                                       dialog = new ModalDialog("Second", qor::aip::Size(300, 200),
                                                                Answering(newOk, nullptr),
                                                                Answering(newCancel, nullptr));
                                     }),
                           Answering(second, nullptr));
  int hooks = 0;
  // The hook runs once per modal loop. The first run clicks the first dialog's default button,
  // whose action replaces it. The second, after the later show, clicks the new dialog's cancel
  // button.
  qorwin::setModalHook([&](HWND) {
    ++hooks;
    if (hooks == 1)
      qorwin::click(dialog->defaultButton()->control()->m_hWnd, 5, 5);
    else
      qorwin::click(dialog->cancelButton()->control()->m_hWnd, 5, 5);
  });
  dialog->show();
  // Only with the same address does the test show that the ended dialog's code did not touch the
  // new one.
  ASSERT_EQ(dialog, old) << "the new dialog did not get the freed one's address";
  EXPECT_EQ(first.runs, 1);
  EXPECT_EQ(first.frees, 2);
  EXPECT_EQ(first.freedWhileRunning, 0);
  // The new dialog is untouched by the first one's end.
  EXPECT_EQ(dialog->result(), 0);
  EXPECT_EQ(dialog->title(), "Second");
  EXPECT_FALSE(dialog->dialog()->IsWindowVisible());
  EXPECT_EQ(hooks, 1);
  dialog->show();
  qorwin::setModalHook(nullptr);
  EXPECT_EQ(hooks, 2);
  // The cancel click leaves this result, and only the cancel action ran.
  EXPECT_EQ(dialog->result(), 2);
  EXPECT_EQ(newCancel.runs, 1);
  EXPECT_EQ(newOk.runs, 0);
  delete dialog;
  // Deleting the dialog frees both copies of each of its callbacks.
  EXPECT_EQ(newOk.frees, 2);
  EXPECT_EQ(newCancel.frees, 2);
}

} // namespace test_ended_by_own_callback

namespace test_ended_by_own_callback {

// A pop-up's mirror forwards its event to the source widget, whose callback ends the pop-up, the source,
// or its own slot: neither the pop-up nor the source is touched after its end.
TEST_F(EndedByOwnCallback, ASourceWhoseForwardedCallbackEndsThePopupTheSourceOrItsSlotIsTouchedNoMore)
{
  using namespace qor::pui;
  using qor::aip::Point;
  using qor::aip::Rect;
  using qor::aip::Size;
  using qor::utils::Callback;
  start();
  struct Source
  {
    const char* name;
    std::function<Widget*(Callback*)> make;
    std::function<void(Widget*, Callback*)> setSlot;
    std::function<void(Widget* mirror)> fire;
  };
  // Clicks the mirror's first row, the only one the source view has.
  auto firstColumnRow = [](Widget* mirror) {
    auto* view = dynamic_cast<ColumnView*>(mirror);
    view->cellClicked((*view->entries())[0], 0);
  };
  const Source sources[] = {
      {"button's click", [](Callback* c) { return new Button(Point(10, 10), 80, "B", c); },
       [](Widget* w, Callback* c) { dynamic_cast<Button*>(w)->setClickCallback(c); },
       [](Widget* m) { dynamic_cast<Button*>(m)->fireClick(); }},
      {"checkbox's click",
       [](Callback* c) {
         auto* b = new Checkbox(Point(10, 10), 80, "C", 0);
         b->setClickCallback(c);
         return b;
       },
       [](Widget* w, Callback* c) { dynamic_cast<Checkbox*>(w)->setClickCallback(c); },
       [](Widget* m) { dynamic_cast<Checkbox*>(m)->fireClick(); }},
      {"stepper's up",
       [](Callback* c) {
         auto* s = new Stepper(Point(10, 10));
         s->setUpCallback(c);
         return s;
       },
       [](Widget* w, Callback* c) { dynamic_cast<Stepper*>(w)->setUpCallback(c); },
       [](Widget* m) { dynamic_cast<Stepper*>(m)->mouseDown(Point(2, 1), 0); }},
      {"stepper's down",
       [](Callback* c) {
         auto* s = new Stepper(Point(10, 10));
         s->setDownCallback(c);
         return s;
       },
       [](Widget* w, Callback* c) { dynamic_cast<Stepper*>(w)->setDownCallback(c); },
       [](Widget* m) {
         auto* s = dynamic_cast<Stepper*>(m);
         // The bottom row of the stepper hits the down part, while y = 1 in the stepper's up row
         // hits the up part.
         s->mouseDown(Point(2, s->frame().size.height - 1), 0);
       }},
      {"column view's cell click",
       [](Callback* c) {
         auto* v = new ColumnView(Rect(10, 10, 100, 80), {"a"}, false, {80});
         v->addEntry(new ColumnEntryData("r", {"Row"}, ColumnImageIds(), ColumnUserData(), true));
         v->setCellClickCallback(c);
         return v;
       },
       [](Widget* w, Callback* c) { dynamic_cast<ColumnView*>(w)->setCellClickCallback(c); }, firstColumnRow},
      {"tree columns' cell click", [](Callback* c) { return treeColumns(c, nullptr); },
       [](Widget* w, Callback* c) { dynamic_cast<HierColumnView*>(w)->setCellClickCallback(c); },
       [](Widget* m) {
         auto* view = dynamic_cast<HierColumnView*>(m);
         view->cellClicked((*view->entries())[0], 0);
       }},
      {"custom widget's mouse down",
       [](Callback* c) {
         auto* v = new CustomWidget(Rect(10, 10, 50, 50));
         v->setMouseDownCallback(c);
         return v;
       },
       [](Widget* w, Callback* c) { dynamic_cast<CustomWidget*>(w)->setMouseDownCallback(c); },
       [](Widget* m) { dynamic_cast<CustomWidget*>(m)->mouseDown(Point(5, 5), 0); }},
  };
  enum class Ends
  {
    Popup,
    Source,
    ItsSlotReplaced,
    ItsSlotCleared
  };
  for (const Source& source : sources) {
    for (Ends end : {Ends::Popup, Ends::Source, Ends::ItsSlotReplaced, Ends::ItsSlotCleared}) {
      const std::string what = std::string(source.name) + (end == Ends::Popup             ? ", pop-up deleted"
                                                           : end == Ends::Source          ? ", source deleted"
                                                           : end == Ends::ItsSlotReplaced ? ", slot replaced"
                                                                                          : ", slot cleared");
      Tally tally, replacement;
      Panel panel("Source", Size(200, 160), false, false, PanelIconIds());
      Widget* widget = nullptr;
      BorderlessPanel* popup = nullptr;
      auto* callback = new Acting(tally, [&] {
        switch (end) {
        case Ends::Popup:
          delete popup;
          popup = nullptr;
          break;
        case Ends::Source:
          delete widget;
          widget = nullptr;
          break;
        case Ends::ItsSlotReplaced:
          source.setSlot(widget, new Acting(replacement, nullptr));
          break;
        case Ends::ItsSlotCleared:
          source.setSlot(widget, nullptr);
          break;
        }
      });
      widget = source.make(callback);
      panel.addWidget(widget);
      popup = new BorderlessPanel(false, Point(0, 0), Size(206, 166));
      popup->setOrigin(Point(300, 200));
      // populate fills the pop-up with mirrors of the panel's widgets, and mirrorOf maps a source
      // to its mirror. Events on a mirror are forwarded to the source's callback.
      popup->populate(&panel);
      popup->show();
      Widget* mirror = popup->mirrorOf(widget);
      ASSERT_NE(mirror, nullptr) << what;
      const size_t contexts = qor::aip::Illustrator::instance()->appContextDepth();
      source.fire(mirror);
      EXPECT_EQ(tally.runs, 1) << what;
      // When the pop-up is deleted, the source and its original callback remain until the widget
      // is deleted below. Every other end has freed the original by now.
      EXPECT_EQ(tally.originalFrees, end == Ends::Popup ? 0 : 1) << what;
      EXPECT_EQ(tally.freedWhileRunning, 0) << what;
      EXPECT_EQ(qor::aip::Illustrator::instance()->appContextDepth(), contexts) << what;
      if (end == Ends::Source) {
        // The deleted source is gone from its panel.
        EXPECT_FALSE(panel.window()->widgets()->contains(widget)) << what;
      } else if (end != Ends::Popup) {
        // A later forwarded event runs what the callback left in the slot.
        source.fire(popup->mirrorOf(widget));
        EXPECT_EQ(tally.runs, 1) << what;
        EXPECT_EQ(replacement.runs, end == Ends::ItsSlotReplaced ? 1 : 0) << what;
      }
      // Either pointer may already be null here, and deleting null does nothing.
      delete popup;
      delete widget;
      // The mirrors' copies as well.
      EXPECT_EQ(tally.originalFrees, 1) << what;
      // Mirrors may hold clones of the callback. After both deletes, every clone is freed as well
      // as the original.
      EXPECT_EQ(tally.frees, 1 + tally.copies) << what;
      EXPECT_EQ(replacement.originalFrees, end == Ends::ItsSlotReplaced ? 1 : 0) << what;
      EXPECT_EQ(replacement.frees, replacement.originalFrees + replacement.copies) << what;
    }
  }
}

// A web view deleted by the callback of its own script call: the call's texts are not cleared on it.
TEST_F(EndedByOwnCallback, AWebViewDeletedByItsScriptCallsCallbackIsTouchedNoMore)
{
  start();
  ModalDialog holder("Holder", qor::aip::Size(300, 200));
  // A script function that answers 42. "missing" is never registered, so calling it reports an
  // error.
  qorwin::registerScriptFunction(u"answer", [](const std::vector<std::u16string>&, VARIANT* result) {
    result->vt = VT_I4;
    result->lVal = 42;
    return S_OK;
  });
  for (const char* function : {"answer", "missing"}) {
    Tally tally;
    auto* web = new qor::pui::WebView(qor::aip::Rect(10, 10, 200, 150));
    holder.addWidget(web);
    web->loadURL("data:text/html,<title>Script</title><p>page</p>");
    // Pumps messages so the data URL page loads before the call.
    qorwin::pump();
    std::string seen;
    // The action reads the call's result or error, then deletes the web view from inside its own
    // callback.
    Acting callback(tally, [&] {
      std::string error;
      seen = web->lastJavaScriptError(error) ? "error" : web->lastJavaScriptResult();
      delete web;
      web = nullptr;
    });
    // The address is kept so the holder's widget list can be checked after web is nulled.
    const qor::pui::Widget* made = web;
    web->callJavaScriptFunction(function, {}, &callback);
    // The call runs its callback before returning, since the checks follow it directly.
    EXPECT_EQ(tally.runs, 1) << function;
    EXPECT_EQ(seen, std::string(function) == "answer" ? "42" : "error") << function;
    EXPECT_EQ(web, nullptr) << function;
    EXPECT_FALSE(holder.window()->widgets()->contains(const_cast<qor::pui::Widget*>(made))) << function;
  }
  // Clears the registered function so later tests start without it.
  qorwin::clearScriptFunctions();
}

} // namespace test_ended_by_own_callback
