// Copies of the widgets that answer a copy with their own type: asked through the widget itself or
// through its widget base, the copy is a new widget of the source's class carrying what the class's
// copy takes over (and nothing the copy starts afresh).
#include "puiwidgetsFixture.h"

#include "pui/qorpuiHierColumnView.h"
#include "pui/qorpuiHierarchicalView.h"
#include "pui/qorpuiLabel.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiTextView.h"
#include "utils/qorutilsCallback.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace test_widget_copies {

using namespace qor::pui;
using qor::aip::Color;
using qor::aip::Point;
using qor::aip::Rect;

// Does nothing when run, and its clone() makes a new Quiet, so a widget that copies its callbacks
// by cloning gets an object that is not the source's.
class Quiet : public qor::utils::Callback
{
public:
  void execute() override {}
  Callback* clone() const override { return new Quiet; }
};

// Compares the two rects member by member, and tags each failed comparison with `what` so the
// failure names the widget it came from.
void expectSameRect(const Rect& a, const Rect& b, const char* what)
{
  EXPECT_EQ(a.origin.x, b.origin.x) << what;
  EXPECT_EQ(a.origin.y, b.origin.y) << what;
  EXPECT_EQ(a.size.width, b.size.width) << what;
  EXPECT_EQ(a.size.height, b.size.height) << what;
}

void expectSameColor(const Color& a, const Color& b)
{
  // Compares toInt() and also the alpha member `a` on its own.
  EXPECT_EQ(a.toInt(), b.toInt());
  EXPECT_EQ(a.a, b.a);
}

// The copy owns a callback of its own where the source has one.
void expectOwnCopy(const qor::utils::Callback* source, const qor::utils::Callback* copy, const char* what)
{
  // The ASSERT returns from this helper only, so a missing source callback skips the two checks on
  // the copy instead of comparing against null.
  ASSERT_NE(source, nullptr) << what;
  EXPECT_NE(copy, nullptr) << what;
  EXPECT_NE(copy, source) << what;
}

// Gives the entry the id and the text "Entry " + id, with the given children in order; for
// example, node("a", {node("a1")}) is "a" ("Entry a") holding "a1".
TreeEntryData<void*>* node(const std::string& id, std::initializer_list<BaseTreeEntryData*> children = {})
{
  auto* record = new TreeEntryData<void*>(id, "Entry " + id, nullptr, true, false);
  for (BaseTreeEntryData* child : children)
    record->children()->pushBack(child);
  return record;
}

TreeColumnEntryData* columnNode(const std::string& id, std::initializer_list<BaseTreeColumnEntryData*> children = {})
{
  // The column texts are {"Entry " + id, id}; for "a1" that is {"Entry a1", "a1"}, which the
  // HierColumnView check expects on the copy.
  auto* record = new TreeColumnEntryData(id, {"Entry " + id, id}, ColumnImageIds{}, {}, true, false);
  for (BaseTreeColumnEntryData* child : children)
    record->children()->pushBack(child);
  return record;
}

// One widget class: its source, made with state of every kind its copy treats, and what a copy of it
// must hold.
struct Row
{
  // Shows in every failure message of the row, together with the form of the copy.
  const char* name;
  // Makes the source, copies it both ways and checks each copy; it runs only when the test calls
  // it.
  std::function<void()> run;
};

// Binds one widget class's maker and check into a Row; the static_assert makes the build fail
// unless W::clone() on a const W returns W*.
template <class W>
Row row(const char* name, std::function<std::unique_ptr<W>()> make, std::function<void(W& source, W& copy)> check)
{
  static_assert(std::is_same<decltype(std::declval<const W&>().clone()), W*>::value,
                "the widget's own copy answers with its own type");
  // Captures name, make and check by value, because the Row runs after row() has returned.
  return Row{name, [name, make, check] {
               std::unique_ptr<W> source = make();
               // Each copy goes through the same checks: it is not null, is a different object,
               // has exactly the dynamic type W and the source's kind, carries a control id unlike
               // the source's, and has the same unadjusted frame and inset; only then does the
               // class's own check run.
               auto expectCopy = [&](W* copy, const char* form) {
                 // On a null copy this returns from the lambda only, so the checks after it are
                 // skipped and the other form is still tried.
                 ASSERT_NE(copy, nullptr) << name << form;
                 EXPECT_NE(copy, source.get()) << name << form;
                 EXPECT_EQ(typeid(*copy), typeid(W)) << name << form;
                 EXPECT_EQ(copy->kind(), source->kind()) << name << form;
                 EXPECT_NE(copy->controlId(), source->controlId()) << name << form;
                 expectSameRect(copy->unadjustedFrame(), source->unadjustedFrame(), name);
                 expectSameRect(copy->inset(), source->inset(), name);
                 // The trace labels every failure raised inside check with the widget and the
                 // form.
                 SCOPED_TRACE(std::string(name) + form);
                 check(*source, *copy);
               };
               // Calls the class's own clone(), which returns W* directly.
               std::unique_ptr<W> own(source->clone());
               expectCopy(own.get(), " through its own type");
               // Cloning through a Widget reference goes through the base's clone(); dynamic_cast
               // gives null when the result is not a W, and expectCopy's ASSERT then reports it.
               const Widget& base = *source;
               std::unique_ptr<Widget> copy(base.clone());
               // The two forms must produce two separate widgets.
               EXPECT_NE(copy.get(), own.get());
               expectCopy(dynamic_cast<W*>(copy.get()), " through its widget base");
             }};
}

class WidgetCopies : public puiwidgetstest::Started
{
};

TEST_F(WidgetCopies, BothFormsOfCloneMakeANewWidgetOfTheSourcesClassWithItsCopiedState)
{
  start();
  // This field outlives every row, because the Label maker captures it by reference and attaches
  // the source label to it.
  TextField partner(Point(0, 40), 80, "partner");
  const std::vector<Row> rows = {
      row<Label>(
          "Label",
          [&] {
            auto label = std::make_unique<Label>(Point(5, 6), 70, "Name:");
            label->setBackgroundShape(Label::RoundedRectangleShape);
            label->setShapeColors(Color(0.1, 0.2, 0.3, 1), Color(0.4, 0.5, 0.6, 1));
            label->setTextColors(Color(1, 0, 0, 1), Color(0, 1, 0, 1));
            label->setBold(true);
            label->setClickCallback(new Quiet);
            label->setDoubleClickCallback(new Quiet);
            label->setDropCallback(new Quiet);
            // The check at the end of the Label row shows that the copy does not take over this
            // attachment, while the field still points back to the source label.
            label->setAttachedTextField(&partner);
            return label;
          },
          [](Label& source, Label& copy) {
            EXPECT_EQ(copy.text(), "Name:");
            EXPECT_EQ(copy.backgroundShape(), Label::RoundedRectangleShape);
            Color light, dark, sourceLight, sourceDark;
            copy.shapeColors(light, dark);
            source.shapeColors(sourceLight, sourceDark);
            expectSameColor(light, sourceLight);
            expectSameColor(dark, sourceDark);
            ASSERT_TRUE(copy.textColors(light, dark));
            expectSameColor(light, Color(1, 0, 0, 1));
            expectSameColor(dark, Color(0, 1, 0, 1));
            expectOwnCopy(source.clickCallback(), copy.clickCallback(), "click");
            expectOwnCopy(source.doubleClickCallback(), copy.doubleClickCallback(), "double click");
            expectOwnCopy(source.dropCallback(), copy.dropCallback(), "drop");
            // The source was made bold, so a false value here shows that the copy does not take
            // over bold.
            EXPECT_FALSE(copy.bold());
            EXPECT_EQ(copy.attachedTextField(), nullptr);
            EXPECT_EQ(source.attachedTextField()->attachedLabel(), &source);
          }),
      row<TextField>(
          "TextField",
          [] {
            auto field = std::make_unique<TextField>(Point(3, 4), 90, "typed");
            field->setBold(true);
            field->setJustification(3);
            field->setValueChangedCallback(new Quiet);
            field->setValueChangingCallback(new Quiet);
            field->setDropCallback(new Quiet);
            return field;
          },
          [](TextField& source, TextField& copy) {
            EXPECT_EQ(copy.text(), "typed");
            expectOwnCopy(source.valueChangedCallback(), copy.valueChangedCallback(), "value changed");
            expectOwnCopy(source.valueChangingCallback(), copy.valueChangingCallback(), "value changing");
            expectOwnCopy(source.dropCallback(), copy.dropCallback(), "drop");
            EXPECT_FALSE(copy.bold());
            // The copy reports 1, not the source's 3, so justification is not taken over either.
            EXPECT_EQ(copy.justification(), 1);
          }),
      row<TextView>(
          "TextView",
          [] {
            auto view = std::make_unique<TextView>(Rect(2, 3, 120, 60), "one\ntwo", false);
            view->setItalic(true);
            view->setValueChangedCallback(new Quiet);
            view->setValueChangingCallback(new Quiet);
            return view;
          },
          [](TextView& source, TextView& copy) {
            EXPECT_EQ(copy.text(), "one\ntwo");
            // The view was constructed with editable false, and the copy keeps that.
            EXPECT_FALSE(copy.editable());
            expectOwnCopy(source.valueChangedCallback(), copy.valueChangedCallback(), "value changed");
            expectOwnCopy(source.valueChangingCallback(), copy.valueChangingCallback(), "value changing");
            EXPECT_FALSE(copy.italic());
          }),
      row<HierarchicalView>(
          "HierarchicalView",
          [] {
            auto tree = std::make_unique<HierarchicalView>(Rect(0, 0, 150, 100));
            TreeEntryVector top;
            top.pushBack(node("a", {node("a1"), node("a2")}));
            top.pushBack(node("b"));
            tree->setEntries(top, true);
            // Index path {0, 1} is the second child of the first top entry, which is "a2"; the
            // copy must therefore report the id path {"a", "a2"} and the text "Entry a2".
            tree->setSelectedIndexPath({0, 1});
            tree->setValueChangedCallback(new Quiet);
            tree->setExpandCallback(new Quiet);
            return tree;
          },
          [](HierarchicalView& source, HierarchicalView& copy) {
            EXPECT_EQ(copy.selectedIdPath(), (StringPath{"a", "a2"}));
            EXPECT_EQ(copy.text(), "Entry a2");
            ASSERT_NE(copy.recordAt({0, 1}), nullptr);
            // The copy's records are its own: a different object at the same path, whose parent
            // link points into the copy's own tree.
            EXPECT_NE(copy.recordAt({0, 1}), source.recordAt({0, 1}));
            EXPECT_EQ(copy.recordAt({0, 1})->parent(), copy.recordAt({0}));
            EXPECT_EQ(copy.recordAt({1})->id(), "b");
            // The source's value-changed and expand callbacks are not carried over; the copy has
            // none.
            EXPECT_EQ(copy.valueChangedCallback(), nullptr);
            EXPECT_EQ(copy.expandCallback(), nullptr);
          }),
      row<HierColumnView>(
          "HierColumnView",
          [] {
            // Two columns with widths 110 and 50; the copy keeps these widths but comes out with
            // the widths unlocked, although the source was locked.
            auto view = std::make_unique<HierColumnView>(Rect(0, 0, 200, 120), std::vector<std::string>{"Name", "Id"},
                                                         true, std::vector<double>{110, 50});
            TreeColumnEntryVector top;
            top.pushBack(columnNode("a", {columnNode("a1")}));
            top.pushBack(columnNode("b"));
            view->setEntries(top, true);
            // Index path {0, 0} is "a1", the only child of "a".
            view->setSelectedIndexPath({0, 0});
            view->setColumnWidthsLocked(true);
            view->setCellClickCallback(new Quiet);
            view->setExpandCallback(new Quiet);
            return view;
          },
          [](HierColumnView& source, HierColumnView& copy) {
            EXPECT_EQ(copy.selectedIdPath(), (StringPath{"a", "a1"}));
            ASSERT_NE(copy.recordAt({0, 0}), nullptr);
            EXPECT_NE(copy.recordAt({0, 0}), source.recordAt({0, 0}));
            EXPECT_EQ(copy.recordAt({0, 0})->texts(), (ColumnTexts{"Entry a1", "a1"}));
            EXPECT_EQ(copy.columnWidths(), (std::vector<double>{110, 50}));
            EXPECT_FALSE(copy.columnWidthsLocked());
            EXPECT_EQ(copy.cellClickCallback(), nullptr);
            EXPECT_EQ(copy.expandCallback(), nullptr);
          }),
  };
  // The rows run one after another within this single test; each failure carries the row's name
  // and form, so it is clear which widget it came from.
  for (const Row& r : rows)
    r.run();
}

} // namespace test_widget_copies
