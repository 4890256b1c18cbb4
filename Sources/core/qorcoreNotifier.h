// Client handle of a notifier registration: a notifier type, a cloned callback and an enabled flag,
// shared by every handle made from one another. The dispatcher delivers the host's notifications.
#pragma once

#include <cstdint>

#include "core/qorcoreImplPointer.h"
#include "core/qorcoreNotifierType.h"

namespace qor::core {

class Callback;

class __NotifierImpl
{
public:
  virtual ~__NotifierImpl();
  __NotifierImpl() = default;
  __NotifierImpl(const __NotifierImpl&) = delete;
  __NotifierImpl& operator=(const __NotifierImpl&) = delete;

  NotifierType type = NoNotifierType;
  Callback* callback = nullptr;
  bool enabled = true;
};

class __IntNotifierData
{
public:
  virtual ~__IntNotifierData();
  __IntNotifierData() = default;
  __IntNotifierData(const __IntNotifierData&) = delete;
  __IntNotifierData& operator=(const __IntNotifierData&) = delete;

  __NotifierImpl* impl = nullptr;
};

class __IntNotifierContainer
{
public:
  virtual ~__IntNotifierContainer();
  __IntNotifierContainer() = default;
  __IntNotifierContainer(const __IntNotifierContainer&) = delete;
  __IntNotifierContainer& operator=(const __IntNotifierContainer&) = delete;

  uint32_t id = 0;
  int32_t refCount = 1;
  __IntNotifierData* data = nullptr;
};

class Notifier
{
public:
  Notifier(NotifierType type, const Callback& callback);
  Notifier(const Notifier& other);
  Notifier();

  virtual ~Notifier();
  virtual Notifier& operator=(const Notifier& other);
  virtual bool operator==(const Notifier& other) const;
  virtual bool operator!=(const Notifier& other) const;
  virtual bool isEmpty() const;
  virtual NotifierType type() const;
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual void enable();
  virtual void disable();
  virtual Callback* callback() const;
  virtual void setCallback(const Callback& callback);

private:
  // The record behind the handle, for implPointer.
  template <class Handle>
  friend auto implPointer(const Handle& handle) -> decltype(handle.data());
  __IntNotifierContainer* data() const { return container; }

  __NotifierImpl* impl() const;
  void release();

  __IntNotifierContainer* container = nullptr;
};

} // namespace qor::core
