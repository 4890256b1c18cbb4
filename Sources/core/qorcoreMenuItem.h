// Client handle of one host menu item: every handle of an item shares one container, registered by
// the host item handle, which holds the item's cloned callback.
#pragma once

#include <cstdint>
#include <string>

#include "aip/qoraipMsgEnv.h"
#include "core/qorcoreBuiltinMenuGroup.h"
#include "core/qorcoreImplPointer.h"

namespace qor::core {

class Callback;
class MenuGroup;

// The item's record: the live host handle, nulled by destroy, and the callback clone it owns and
// deletes.
class __IntMenuItemData
{
public:
  virtual ~__IntMenuItemData();
  __IntMenuItemData() = default;
  __IntMenuItemData(const __IntMenuItemData&) = delete;
  __IntMenuItemData& operator=(const __IntMenuItemData&) = delete;

  ::MenuItemHandle hostHandle = nullptr;
  Callback* callback = nullptr;
};

// Shared by every handle of one host item; refCount counts those handles, and hostHandle is the
// key it is registered under.
class __IntMenuItemContainer
{
public:
  virtual ~__IntMenuItemContainer();
  __IntMenuItemContainer() = default;
  __IntMenuItemContainer(const __IntMenuItemContainer&) = delete;
  __IntMenuItemContainer& operator=(const __IntMenuItemContainer&) = delete;

  // Starts at 1 for the handle that made the container.
  int32_t refCount = 1;
  ::MenuItemHandle hostHandle = nullptr;
  // Owned and deleted with the container; null when creating the host item failed.
  __IntMenuItemData* data = nullptr;
};

class MenuItem
{
public:
  MenuItem();
  MenuItem(const MenuItem& other);
  // Shares the registered container of this host item, or registers a new one.
  explicit MenuItem(::MenuItemHandle hostHandle);
  MenuItem(BuiltinMenuGroup group, const std::string& text, const Callback& callback);
  MenuItem(const MenuGroup& group, const std::string& text, const Callback& callback);

  virtual ~MenuItem();
  // Removes the host item; the shared container lives on until its last handle goes.
  virtual void destroy();
  virtual MenuItem& operator=(const MenuItem& other);
  virtual bool operator==(const MenuItem& other) const;
  virtual bool operator!=(const MenuItem& other) const;
  virtual ::MenuItemHandle hostHandle() const;
  virtual bool isEmpty() const;
  virtual bool isSeparator() const;
  virtual MenuGroup* group() const;
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual bool isChecked() const;
  virtual void setChecked(bool checked);
  virtual std::string text() const;
  virtual void setText(const std::string& text);
  virtual Callback* callback() const;
  virtual void setCallback(const Callback& callback);

private:
  // The record behind the handle, for implPointer.
  template <class Handle>
  friend auto implPointer(const Handle& handle) -> decltype(handle.data());
  __IntMenuItemContainer* data() const { return container; }

  void create(const std::string& groupName, const std::string& text, const Callback& callback);
  // Gives up this handle's reference and frees the container at zero.
  void release();
  ::MenuItemHandle liveHandle() const;

  __IntMenuItemContainer* container = nullptr;
};

} // namespace qor::core
