/*
 * Implements the event mix-ins of widgets (click and double-click, value-changing, value-changed,
 * raw mouse) and the ownership of their callback objects. Each callback mix-in registers the
 * addresses of its callback fields with CallbackSlotSet in its constructor and ends them in its
 * destructor; setting a callback lets go of the one it replaced unless another slot still holds
 * it. fireEvent runs a callback under a Running record in the shared Life state, so an object let
 * go while it runs is deleted only when its last run returns, and the caller learns whether the
 * widget outlived it. CustomEventsWidget turns pixel mouse events into unit points and a gesture
 * code for its overridable hooks.
 */
#include "pui/qorpuiEventWidgets.h"

#include "aip/qoraipIllustrator.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWidget.h"
#include "win/Windows.h"

#include <algorithm>
#include <stdexcept>

namespace qor {
namespace pui {

namespace qorpuiEventWidgets_detail {
UiGlobals* uiGlobals()
{
  BasePlugin* plugin = BasePlugin::instance();
  // Null when there is no plug-in instance.
  return plugin ? plugin->uiGlobals() : nullptr;
}

// The widget a mix-in belongs to.
template <class T> Widget* widgetOf(T* mixin)
{
  // Casts across from the mix-in to its Widget; null for a mix-in that is not part of one.
  return dynamic_cast<Widget*>(mixin);
}
} // namespace qorpuiEventWidgets_detail

namespace qorpuiEventWidgets_detail {
bool held(utils::Callback* callback, utils::Callback** const* slots, size_t count)
{
  // Compares the callback with what each slot's field holds now, not with the field addresses.
  for (size_t i = 0; i < count; ++i)
    if (*slots[i] == callback)
      return true;
  return false;
}
} // namespace qorpuiEventWidgets_detail

void CallbackSlotSet::enterCallbackSlots(utils::Callback** const* slots, size_t count)
{
  // Subtracting keeps count_ + count from overflowing; count_ is never above capacity.
  if (count > capacity - count_)
    throw std::length_error("more callback slots than a widget has room for");
  for (size_t i = 0; i < count; ++i)
    slots_[count_++] = slots[i];
}

CallbackSlotSet::~CallbackSlotSet()
{
  // Running records share this Life record and read lives after their callback, so a callback that
  // ended the widget tells its caller.
  life_->lives = false;
}

void CallbackSlotSet::letGoOf(utils::Callback* callback)
{
  if (!callback)
    return;
  Life& life = *life_;
  // Not running: deleted at once. Running: queued once in letGo, for the last Running of it to
  // delete.
  if (std::find(life.running.begin(), life.running.end(), callback) == life.running.end()) {
    delete callback;
    return;
  }
  if (std::find(life.letGo.begin(), life.letGo.end(), callback) == life.letGo.end())
    life.letGo.push_back(callback);
}

void CallbackSlotSet::replaceOwnedCallback(utils::Callback*& slot, utils::Callback* callback)
{
  utils::Callback* replaced = slot;
  slot = callback;
  // A running object let go and given back is owned again.
  auto& letGo = life_->letGo;
  letGo.erase(std::remove(letGo.begin(), letGo.end(), callback), letGo.end());
  // Setting the same object again lets nothing go, and one another slot still holds stays owned:
  // with click and double-click sharing X, setting the click callback to Y keeps X.
  if (replaced != callback && !qorpuiEventWidgets_detail::held(replaced, slots_.data(), count_))
    letGoOf(replaced);
}

void CallbackSlotSet::discardOwnedCallback(utils::Callback* callback)
{
  if (!qorpuiEventWidgets_detail::held(callback, slots_.data(), count_))
    letGoOf(callback);
}

void CallbackSlotSet::endCallbackSlots(utils::Callback** const* own, size_t count)
{
  // Empties and lets go of every slot the set holds, not only those of `own`; afterwards the slots
  // of `own` leave the table and the others stay in order.
  for (size_t i = 0; i < count_; ++i) {
    utils::Callback* held = *slots_[i];
    *slots_[i] = nullptr;
    // An object that a later slot holds too is let go there.
    if (!qorpuiEventWidgets_detail::held(held, slots_.data() + i + 1, count_ - i - 1))
      letGoOf(held);
  }
  size_t kept = 0;
  for (size_t i = 0; i < count_; ++i)
    if (std::find(own, own + count, slots_[i]) == own + count)
      slots_[kept++] = slots_[i];
  count_ = kept;
}

CallbackSlotSet::Running::Running(const LifeWatch& watch, utils::Callback* callback)
    : life_(watch.life_), callback_(callback)
{
  // One object can be listed more than once while runs nest.
  life_->running.push_back(callback);
}

CallbackSlotSet::Running::~Running()
{
  auto& running = life_->running;
  // Removes this run's entry only; while another run of the object remains, deleting waits for it.
  running.erase(std::find(running.begin(), running.end(), callback_));
  if (std::find(running.begin(), running.end(), callback_) != running.end())
    return;
  auto& letGo = life_->letGo;
  auto it = std::find(letGo.begin(), letGo.end(), callback_);
  if (it == letGo.end())
    return;
  letGo.erase(it);
  // Only an object let go while running is deleted here; one still in a slot stays.
  delete callback_;
}

bool CallbackSlotSet::Running::run()
{
  if (callback_)
    callback_->execute();
  // Whether the widget outlived the callback.
  return life_->lives;
}

bool fireEvent(const CallbackSlotSet::LifeWatch& life, bool& firing, utils::Callback* callback,
               Widget* widget, Widget* UiGlobals::*lastWidget, bool skipDisabled)
{
  // A second firing of the same event during its own callback is dropped and reported as if the
  // widget lives.
  if (firing)
    return true;
  UiGlobals* globals = qorpuiEventWidgets_detail::uiGlobals();
  if (!globals) {
    // With no UI globals only events that skip disabled widgets are dropped; the value events
    // still fire.
    if (skipDisabled)
      return true;
  } else {
    // The last widget is recorded even when it is disabled or has no callback.
    globals->*lastWidget = widget;
  }
  if (skipDisabled && widget && !widget->enabled())
    return true;
  if (!callback)
    return true;
  // The flag and the context are put back even when the client's code throws; the flag only while the
  // widget lives, and the callback object is freed only after it returned.
  aip::Illustrator* app = aip::Illustrator::instance();
  struct Firing
  {
    CallbackSlotSet::Running running;
    bool& flag;
    aip::Illustrator* app;
    ~Firing()
    {
      if (running.objectLives())
        flag = false;
      if (app)
        app->popAppContext();
    }
  };
  // Pushed before the guard exists, so each pop in the guard has its push.
  if (app)
    app->pushAppContext();
  firing = true;
  Firing guard{{life, callback}, firing, app};
  return guard.running.run();
}

ClickWidget::ClickWidget()
{
  enterCallbackSlots({&clickCallback_, &doubleClickCallback_});
}

ClickWidget::~ClickWidget()
{
  endCallbackSlots({&clickCallback_, &doubleClickCallback_});
}

void ClickWidget::fireClick()
{
  // Skips disabled widgets, and fires nothing without UI globals.
  fireEvent(watchLife(), firingClick_, clickCallback_, qorpuiEventWidgets_detail::widgetOf(this),
            &UiGlobals::clickWidget, true);
}

utils::Callback* ClickWidget::clickCallback() const
{
  return clickCallback_;
}

void ClickWidget::setClickCallback(utils::Callback* callback)
{
  replaceOwnedCallback(clickCallback_, callback);
}

void ClickWidget::fireDoubleClick()
{
  fireEvent(watchLife(), firingDoubleClick_, doubleClickCallback_, qorpuiEventWidgets_detail::widgetOf(this),
            &UiGlobals::doubleClickWidget, true);
}

utils::Callback* ClickWidget::doubleClickCallback() const
{
  return doubleClickCallback_;
}

void ClickWidget::setDoubleClickCallback(utils::Callback* callback)
{
  replaceOwnedCallback(doubleClickCallback_, callback);
}

void ClickWidget::shareClickWithDoubleClick(bool share)
{
  // Assigned directly, not through replaceOwnedCallback: with share, both slots hold the click
  // object, which stays owned while either does.
  doubleClickCallback_ = share ? clickCallback_ : nullptr;
}

ValueChangingWidget::ValueChangingWidget()
{
  enterCallbackSlots({&callback_});
}

ValueChangingWidget::~ValueChangingWidget()
{
  endCallbackSlots({&callback_});
}

void ValueChangingWidget::fireValueChanging()
{
  // Fires for disabled widgets too, and without UI globals.
  fireEvent(watchLife(), firing_, callback_, qorpuiEventWidgets_detail::widgetOf(this),
            &UiGlobals::valueChangingWidget, false);
}

utils::Callback* ValueChangingWidget::valueChangingCallback() const
{
  return callback_;
}

void ValueChangingWidget::setValueChangingCallback(utils::Callback* callback)
{
  replaceOwnedCallback(callback_, callback);
}

ValueChangedWidget::ValueChangedWidget()
{
  enterCallbackSlots({&callback_});
}

ValueChangedWidget::~ValueChangedWidget()
{
  endCallbackSlots({&callback_});
}

void ValueChangedWidget::fireValueChanged()
{
  fireEvent(watchLife(), firing_, callback_, qorpuiEventWidgets_detail::widgetOf(this),
            &UiGlobals::valueChangedWidget, false);
}

utils::Callback* ValueChangedWidget::valueChangedCallback() const
{
  return callback_;
}

void ValueChangedWidget::setValueChangedCallback(utils::Callback* callback)
{
  replaceOwnedCallback(callback_, callback);
}

// Raw mouse events.

CustomEventsWidget::CustomEventsWidget(int32_t widgetKind) : widgetKind_(widgetKind) {}

CustomEventsWidget::~CustomEventsWidget() = default;

bool CustomEventsWidget::tracksMouse() const
{
  return tracksMouse_;
}

bool CustomEventsWidget::isTracking() const
{
  return tracking_;
}

int32_t CustomEventsWidget::gesture() const
{
  return gesture_;
}

int32_t CustomEventsWidget::modifiers() const
{
  return modifiers_;
}

bool CustomEventsWidget::isHovered() const
{
  return hovered_;
}

void CustomEventsWidget::setTracksMouse(bool tracks)
{
  tracksMouse_ = tracks;
}

int32_t CustomEventsWidget::mouseModifiers(unsigned int keyFlags)
{
  // Alt comes from the keyboard state rather than keyFlags; Shift with Ctrl gives 1 | 4 = 5.
  return ((keyFlags & MK_SHIFT) ? 1 : 0) | (::GetKeyState(VK_MENU) < 0 ? 2 : 0) |
         ((keyFlags & MK_CONTROL) ? 4 : 0);
}

aip::Point CustomEventsWidget::toUnits(const aip::Point& pixels) const
{
  Widget* widget = dynamic_cast<Widget*>(const_cast<CustomEventsWidget*>(this));
  double s = Widget::windowScale(widget ? widget->window() : nullptr);
  // At window scale 2, pixel (40, 10) becomes (20, 5) units.
  return aip::Point(pixels.x / s, pixels.y / s);
}

bool CustomEventsWidget::mouseDown(const aip::Point& point, int32_t modifiers)
{
  // Both points start at the press, so a press and release without moves compare equal.
  downPoint_ = currentPoint_ = toUnits(point);
  modifiers_ = modifiers;
  // The hook may end the widget: then nothing of it is touched.
  Widget* widget = dynamic_cast<Widget*>(this);
  const CallbackSlotSet::LifeWatch life = widget ? widget->watchLife() : CallbackSlotSet::LifeWatch();
  handleMouseDown();
  if (widget && !life.lives())
    return true;
  if (tracksMouse_) {
    tracking_ = true;
    gesture_ = 0;
  }
  // The answer is whether the widget tracks; handleMouseDown's own result is not used.
  return tracksMouse_;
}

bool CustomEventsWidget::mouseMove(const aip::Point& point, int32_t modifiers)
{
  currentPoint_ = toUnits(point);
  modifiers_ = modifiers;
  if (tracking_) {
    // Once set to 2 the gesture stays so, even if the pointer comes back to the press point.
    if (gesture_ == 0 && (currentPoint_.x != downPoint_.x || currentPoint_.y != downPoint_.y))
      gesture_ = 2;
    return handleMouseDrag();
  }
  // Moves without tracking reset the gesture and go to handleMouseMove, not handleMouseDrag.
  gesture_ = 0;
  return handleMouseMove();
}

bool CustomEventsWidget::mouseUp(int32_t modifiers)
{
  modifiers_ = modifiers;
  // An up with no tracking gets 1; a tracked one still at 0 gets 1 when the last point equals the
  // press point, else 2.
  if (!tracking_)
    gesture_ = 1;
  else if (gesture_ == 0)
    gesture_ = (currentPoint_.x == downPoint_.x && currentPoint_.y == downPoint_.y) ? 1 : 2;
  tracking_ = false;
  return handleMouseUp();
}

void CustomEventsWidget::trackingInfo(aip::Point& downPoint, aip::Point& currentPoint, aip::Rect& frame) const
{
  downPoint = downPoint_;
  currentPoint = currentPoint_;
  Widget* widget = dynamic_cast<Widget*>(const_cast<CustomEventsWidget*>(this));
  // A mix-in that is not part of a Widget reports an empty frame.
  frame = widget ? widget->frame() : aip::Rect();
}

bool CustomEventsWidget::handleMouseDown()
{
  // The hooks do nothing by default and answer false.
  return false;
}

bool CustomEventsWidget::handleMouseUp()
{
  return false;
}

bool CustomEventsWidget::handleMouseMove()
{
  return false;
}

bool CustomEventsWidget::handleMouseDrag()
{
  return false;
}

bool CustomEventsWidget::handleDraw()
{
  return false;
}

} // namespace pui
} // namespace qor
