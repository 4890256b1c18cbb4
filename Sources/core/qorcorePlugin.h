// The client facade: the one object through which client code reaches the plug-in machinery.
// It holds no state of its own; every operation forwards to the layered plug-in object or the
// dispatcher.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "hostapi/HostApi.h"

// The module's entry point; it alone sets the facade instance.
extern "C" __attribute__((visibility("default"))) int32_t PluginMain(const char* caller, const char* selector,
                                                                     void* message);

namespace qor {
namespace core {

// Forward declarations only: this header uses these types through pointers and references, never
// by value.
class Callback;
class Dispatcher;
class MenuItem;
class ModalDialog;
class Tool;
class __IntPluginSubclass;

// Undo kinds for setUndoKind. The enumerators carry explicit values 10, 20 and 30, not 0, 1 and 2,
// so any code that stores or compares them must use these numbers.
enum UndoContextKind : int32_t
{
  StandardUndoContext = 10,
  SilentUndoContext = 20,
  AppendUndoContext = 30
};

// The record behind a facade. The facade keeps only a pointer to it, so these two pointers are the
// facade's whole reach into the plug-in machinery. Copying is deleted, so no two records hold the
// same pointers by copy.
class __IntPluginData
{
public:
  // Virtual, so a record deleted through a base pointer still runs the derived destructor.
  virtual ~__IntPluginData();
  __IntPluginData() = default;
  __IntPluginData(const __IntPluginData&) = delete;
  __IntPluginData& operator=(const __IntPluginData&) = delete;

  // The layered plug-in object. It stays null when the facade was built with a null host
  // reference.
  __IntPluginSubclass* plugin = nullptr;
  // The dispatcher for host messages. It is null under the same condition as the layered object.
  Dispatcher* dispatcher = nullptr;
};

// The lifecycle phases, instance() and layered() are not virtual. Every query and setter is
// virtual, so a derived facade can replace each of them.
class Plugin
{
public:
  // With a null reference no layered object and no dispatcher are made.
  Plugin(PluginRef pluginRef, const std::string& name);
  // The facade reaches its record through a raw pointer, and copying is deleted so that no second
  // facade refers to the same record.
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // The facade the entry point created, or null.
  static Plugin* instance();

  // The four lifecycle phases, run by the entry point.
  int32_t startup();
  // Each phase returns an int32_t status. In the layered object's phases, zero means success, and
  // any other value is the UI layer's failure code passed through unchanged.
  int32_t postStartup();
  int32_t preShutdown();
  int32_t shutdown();

  // The host reference the facade was constructed with.
  virtual PluginRef pluginRef() const;
  virtual std::string filePath() const;
  virtual std::string fileName() const;
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  virtual int32_t optionBits() const;
  virtual void setOptionBits(int32_t bits);
  virtual Dispatcher* dispatcher() const;
  virtual Tool* currentTool() const;
  virtual void undoChanges();
  // Reports through its bool whether the kind was taken. Pass one of the three UndoContextKind
  // values.
  virtual bool setUndoKind(UndoContextKind kind);
  // Fills the caller's vector and reports success. This one looks up by resource type and name;
  // the next looks up by type and 16-bit id.
  virtual bool resourceDataByName(int32_t type, const std::string& name, std::vector<char>& data);
  virtual bool resourceDataById(int32_t type, int16_t id, std::vector<char>& data);
  // Four snapping toggles, each a getter and setter pair.
  virtual bool snapAFEnabled() const;
  virtual void setSnapAFEnabled(bool enabled);
  virtual bool snapLEnabled() const;
  virtual void setSnapLEnabled(bool enabled);
  virtual bool snapPMEnabled() const;
  virtual void setSnapPMEnabled(bool enabled);
  virtual bool snapGEnabled() const;
  virtual void setSnapGEnabled(bool enabled);
  // Eight state queries, two per phase: one for a phase that is running and one for a phase that
  // has finished. In the layered object, a running query is true when either the core flag or the
  // lower layer says so, and a done query is true only when both agree.
  virtual bool isStartingUp() const;
  virtual bool isStartupDone() const;
  virtual bool isPostStartingUp() const;
  virtual bool isPostStartupDone() const;
  virtual bool isPreShuttingDown() const;
  virtual bool isPreShutdownDone() const;
  virtual bool isShuttingDown() const;
  virtual bool isShutdownDone() const;
  // Streams are kept by category name, and addLogStream takes a raw stream pointer.
  virtual std::ostream* logStream(const std::string& category) const;
  virtual void addLogStream(const std::string& category, std::ostream* stream);

  // Setters store a clone and delete the one stored before; getters return the stored clone.
  virtual Callback* startupCallback() const;
  // The setter deletes the callback stored before, so a pointer taken from the matching getter is
  // no longer valid once the setter runs.
  virtual void setStartupCallback(const Callback& callback);
  virtual Callback* postStartupCallback() const;
  virtual void setPostStartupCallback(const Callback& callback);
  virtual Callback* preShutdownCallback() const;
  virtual void setPreShutdownCallback(const Callback& callback);
  virtual Callback* shutdownCallback() const;
  virtual void setShutdownCallback(const Callback& callback);
  virtual Callback* menuGoCallback() const;
  virtual void setMenuGoCallback(const Callback& callback);
  virtual Callback* menuUpdateCallback() const;
  virtual void setMenuUpdateCallback(const Callback& callback);
  virtual Callback* uiBrightnessCallback() const;
  virtual void setUIBrightnessCallback(const Callback& callback);

  // Tool-event callbacks come in before and after pairs, one pair per tool event. In the layered
  // object, the before callback runs ahead of the lower layers' handling and the after callback
  // runs once that handling returns.
  virtual Callback* beforeSelectCallback() const;
  virtual void setBeforeSelectCallback(const Callback& callback);
  virtual Callback* afterSelectCallback() const;
  virtual void setAfterSelectCallback(const Callback& callback);
  virtual Callback* beforeDeselectCallback() const;
  virtual void setBeforeDeselectCallback(const Callback& callback);
  virtual Callback* afterDeselectCallback() const;
  virtual void setAfterDeselectCallback(const Callback& callback);
  virtual Callback* beforeReselectCallback() const;
  virtual void setBeforeReselectCallback(const Callback& callback);
  virtual Callback* afterReselectCallback() const;
  virtual void setAfterReselectCallback(const Callback& callback);
  virtual Callback* beforeTrackCursorCallback() const;
  virtual void setBeforeTrackCursorCallback(const Callback& callback);
  virtual Callback* afterTrackCursorCallback() const;
  virtual void setAfterTrackCursorCallback(const Callback& callback);
  virtual Callback* beforeMouseDownCallback() const;
  virtual void setBeforeMouseDownCallback(const Callback& callback);
  virtual Callback* afterMouseDownCallback() const;
  virtual void setAfterMouseDownCallback(const Callback& callback);
  virtual Callback* beforeMouseDragCallback() const;
  virtual void setBeforeMouseDragCallback(const Callback& callback);
  virtual Callback* afterMouseDragCallback() const;
  virtual void setAfterMouseDragCallback(const Callback& callback);
  virtual Callback* beforeMouseUpCallback() const;
  virtual void setBeforeMouseUpCallback(const Callback& callback);
  virtual Callback* afterMouseUpCallback() const;
  virtual void setAfterMouseUpCallback(const Callback& callback);
  virtual Callback* beforeDecreaseDiameterCallback() const;
  virtual void setBeforeDecreaseDiameterCallback(const Callback& callback);
  virtual Callback* afterDecreaseDiameterCallback() const;
  virtual void setAfterDecreaseDiameterCallback(const Callback& callback);
  virtual Callback* beforeIncreaseDiameterCallback() const;
  virtual void setBeforeIncreaseDiameterCallback(const Callback& callback);
  virtual Callback* afterIncreaseDiameterCallback() const;
  virtual void setAfterIncreaseDiameterCallback(const Callback& callback);
  virtual Callback* beforeEditOptionsCallback() const;
  virtual void setBeforeEditOptionsCallback(const Callback& callback);
  virtual Callback* afterEditOptionsCallback() const;
  virtual void setAfterEditOptionsCallback(const Callback& callback);

  // Setters delete the stored handle and keep a copy that shares the argument's container.
  virtual ModalDialog* aboutDialog() const;
  // As with callbacks, a dialog or menu-item pointer taken from a getter stops being valid after
  // the matching setter runs.
  virtual void setAboutDialog(const ModalDialog& dialog);
  virtual ModalDialog* prefsDialog() const;
  virtual void setPrefsDialog(const ModalDialog& dialog);
  virtual MenuItem* aboutMenuItem() const;
  virtual void setAboutMenuItem(const MenuItem& item);
  virtual MenuItem* prefsMenuItem() const;
  virtual void setPrefsMenuItem(const MenuItem& item);
  // After every operation above, in the last slot.
  virtual ~Plugin();

  // The layered plug-in object; null with a null host reference.
  __IntPluginSubclass* layered() const;

private:
  // PluginMain is the only friend, so it alone can call setInstance.
  friend int32_t(::PluginMain)(const char* caller, const char* selector, void* message);
  // Sets the pointer that instance() returns.
  static void setInstance(Plugin* plugin);

  // The single data member: everything the facade reaches goes through this record.
  __IntPluginData* data;
};

}  // namespace core
}  // namespace qor
