// The event mix-ins that platform widgets inherit beside Widget: clicks, value changes and raw mouse
// events with a click-or-drag gesture. Each stores and owns its client callbacks and fires them inside
// the host's application context, recording the widget in the UI globals and refusing re-entry.
#pragma once

#include "aip/qoraipPoint.h"
#include "aip/qoraipRect.h"
#include "utils/qorutilsCallback.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

struct UiGlobals;

namespace qor {
namespace pui {

class Widget;

class CallbackSlotSet;

// The owned callback slots of one widget or panel object, across all its parts: the event mix-ins and
// the class itself. Every part that owns slots derives from this class virtually, so that the object
// has one set, and enters its slots' addresses as it is made. One callback object may sit in several
// slots of the object: a setter frees the object it replaces only when no slot of the object holds it,
// and the first part to end frees each held object once and empties every slot (a base's destructor no
// longer reaches the parts derived from it, so the sweep cannot wait for the last one).
// A client's callback may end the object that runs it, or replace or clear its own slot: the object's
// life is shared with every frame running one of its callbacks, so that the frame touches nothing of an
// object that ended, and a callback object let go while it runs is freed when it returns, once.
using CallbackSlots = std::initializer_list<utils::Callback**>;
class CallbackSlotSet
{
  struct Life
  {
    bool lives = true;
    // One entry per frame running the callback object.
    std::vector<utils::Callback*> running;
    // Running callback objects that no slot holds any more: freed as their last frame returns.
    std::vector<utils::Callback*> letGo;
  };

public:
  // Whether the object still lives, for a frame that must not touch it after its end (an object made
  // later at the same address has a life of its own).
  class LifeWatch
  {
  public:
    LifeWatch() = default;
    bool lives() const { return life_ && life_->lives; }

  private:
    friend class CallbackSlotSet;
    explicit LifeWatch(std::shared_ptr<Life> life) : life_(std::move(life)) {}
    std::shared_ptr<Life> life_;
  };

  // One frame running a callback object of the object: the callback object stays until the frame ends
  // even when a setter or the object's end lets it go meanwhile.
  class Running
  {
  public:
    Running(const LifeWatch& watch, utils::Callback* callback);
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    ~Running();
    bool objectLives() const { return life_->lives; }
    // Runs the callback; false when the object ended meanwhile.
    bool run();

  private:
    std::shared_ptr<Life> life_;
    utils::Callback* callback_;
  };

  CallbackSlotSet() = default;
  CallbackSlotSet(const CallbackSlotSet&) = delete;
  CallbackSlotSet& operator=(const CallbackSlotSet&) = delete;
  ~CallbackSlotSet();

  LifeWatch watchLife() const { return LifeWatch(life_); }

protected:
  // Enters a part's slots; each constructor of the part calls it before the slots hold anything.
  void enterCallbackSlots(utils::Callback** const* slots, size_t count);
  void enterCallbackSlots(CallbackSlots slots) { enterCallbackSlots(slots.begin(), slots.size()); }
  // Stores an owned callback in one of the entered slots, deleting the one it replaces when that is
  // another object and no slot of the object still holds it.
  void replaceOwnedCallback(utils::Callback*& slot, utils::Callback* callback);
  // A callback given to a setter that keeps nothing: deleted unless a slot of the object holds it.
  void discardOwnedCallback(utils::Callback* callback);
  // A part's end: deletes what every slot of the object holds, each object once, empties them all, and
  // takes the part's own slots out of the set.
  void endCallbackSlots(utils::Callback** const* own, size_t count);
  void endCallbackSlots(CallbackSlots own) { endCallbackSlots(own.begin(), own.size()); }
  // Deletes an owned callback object no slot holds any more, or leaves it to the frame running it.
  void letGoOf(utils::Callback* callback);

private:
  // The custom widget has the most: its seven and the two of drag and drop.
  static constexpr size_t capacity = 12;
  std::array<utils::Callback**, capacity> slots_{};
  size_t count_ = 0;
  std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

// The firing rule of every event mix-in, over its firing flag and owned callback: records `widget` in
// the globals' field, skips a disabled widget when asked, and runs the callback between a push and a pop
// of the host application context; a re-entrant fire does nothing. The flag is put back only while the
// object lives; answers whether it still does.
bool fireEvent(const CallbackSlotSet::LifeWatch& life, bool& firing, utils::Callback* callback,
               Widget* widget, Widget* UiGlobals::*lastWidget, bool skipDisabled);

class ClickWidget : protected virtual CallbackSlotSet
{
public:
  ClickWidget();
  ClickWidget(const ClickWidget&) = delete;
  ClickWidget& operator=(const ClickWidget&) = delete;
  virtual ~ClickWidget();

  virtual void fireClick();
  virtual utils::Callback* clickCallback() const;
  virtual void setClickCallback(utils::Callback* callback);
  virtual void fireDoubleClick();
  virtual utils::Callback* doubleClickCallback() const;
  virtual void setDoubleClickCallback(utils::Callback* callback);

protected:
  // Puts the click callback into the double-click field as well, which then runs it; with false the
  // double-click field forgets it again, so that a new click callback frees the one it replaces.
  void shareClickWithDoubleClick(bool share);

private:
  bool firingClick_ = false;
  utils::Callback* clickCallback_ = nullptr;
  bool firingDoubleClick_ = false;
  utils::Callback* doubleClickCallback_ = nullptr;
};

class ValueChangingWidget : protected virtual CallbackSlotSet
{
public:
  ValueChangingWidget();
  ValueChangingWidget(const ValueChangingWidget&) = delete;
  ValueChangingWidget& operator=(const ValueChangingWidget&) = delete;
  virtual ~ValueChangingWidget();

  virtual void fireValueChanging();
  virtual utils::Callback* valueChangingCallback() const;
  virtual void setValueChangingCallback(utils::Callback* callback);

protected:
  // True while the value-changing callback runs.
  bool firingValueChanging() const { return firing_; }

private:
  bool firing_ = false;
  utils::Callback* callback_ = nullptr;
};

class ValueChangedWidget : protected virtual CallbackSlotSet
{
public:
  ValueChangedWidget();
  ValueChangedWidget(const ValueChangedWidget&) = delete;
  ValueChangedWidget& operator=(const ValueChangedWidget&) = delete;
  virtual ~ValueChangedWidget();

  virtual void fireValueChanged();
  virtual utils::Callback* valueChangedCallback() const;
  virtual void setValueChangedCallback(utils::Callback* callback);

protected:
  // True while the value-changed callback runs.
  bool firingValueChanged() const { return firing_; }

private:
  bool firing_ = false;
  utils::Callback* callback_ = nullptr;
};

// Raw mouse events in widget units. A press on a widget that tracks the mouse is followed until the
// release, which fixes the gesture: 1 a click (no move), 2 a drag.
class CustomEventsWidget
{
public:
  explicit CustomEventsWidget(int32_t widgetKind);
  CustomEventsWidget(const CustomEventsWidget&) = delete;
  CustomEventsWidget& operator=(const CustomEventsWidget&) = delete;
  virtual ~CustomEventsWidget();

  virtual bool tracksMouse() const;
  virtual bool isTracking() const;
  virtual int32_t gesture() const;
  virtual int32_t modifiers() const;
  // Points in the control's client pixels; modifiers 1 Shift, 2 Alt, 4 Control.
  virtual bool mouseDown(const aip::Point& point, int32_t modifiers);
  virtual bool mouseUp(int32_t modifiers);
  virtual bool mouseMove(const aip::Point& point, int32_t modifiers);
  virtual bool isHovered() const;
  virtual void trackingInfo(aip::Point& downPoint, aip::Point& currentPoint, aip::Rect& frame) const;
  virtual void setTracksMouse(bool tracks);
  virtual bool handleMouseDown();
  virtual bool handleMouseUp();
  virtual bool handleMouseMove();
  virtual bool handleMouseDrag();
  virtual bool handleDraw();

  // Kept by the controls while the pointer is over them.
  void setHovered(bool hovered) { hovered_ = hovered; }
  const aip::Point& currentPoint() const { return currentPoint_; }
  void setCurrentPoint(const aip::Point& point) { currentPoint_ = point; }
  void setModifiers(int32_t modifiers) { modifiers_ = modifiers; }
  // Tracking and hover flags, press and current points, modifiers and gesture of another widget, as a
  // pop-up's copy hands them to the widget it copies.
  void copyMouseState(const CustomEventsWidget& other)
  {
    tracking_ = other.tracking_;
    hovered_ = other.hovered_;
    downPoint_ = other.downPoint_;
    currentPoint_ = other.currentPoint_;
    modifiers_ = other.modifiers_;
    gesture_ = other.gesture_;
  }

  // The modifiers of a mouse message: Shift and Control from its key flags, Alt from the keyboard.
  static int32_t mouseModifiers(unsigned int keyFlags);

private:
  aip::Point toUnits(const aip::Point& pixels) const;

  bool tracksMouse_ = false;
  bool tracking_ = false;
  bool hovered_ = false;
  aip::Point downPoint_;
  aip::Point currentPoint_;
  int32_t modifiers_ = 0;
  int32_t widgetKind_;
  int32_t gesture_ = 0;
};

} // namespace pui
} // namespace qor
