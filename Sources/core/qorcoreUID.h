// The client handle of a host unique id: handles of one id share its one registered wrapper. Through it
// a client finds the art that carries the id and reads the id's name.
#pragma once

#include <string>

#include "aip/qoraipUID.h"
#include "core/qorcoreImplPointer.h"

namespace qor {
namespace core {

class Art;

class UID
{
public:
  UID() = default;
  // Shares the registered wrapper of the given wrapper's host id (one more count).
  explicit UID(aip::UID* impl);
  UID(const UID& other);
  virtual ~UID();
  virtual UID& operator=(const UID& other);
  virtual bool operator==(const UID& other) const;
  virtual bool operator!=(const UID& other) const;
  virtual UIDHandle hostHandle() const;
  virtual bool isEmpty() const;
  // A new handle of the art that carries the id, owned by the caller; null when there is none.
  virtual Art* art() const;
  virtual std::string name() const;


private:
  // The record behind the handle, for implPointer.
  template <class Handle>
  friend auto implPointer(const Handle& handle) -> decltype(handle.data());
  aip::UID* data() const { return impl_; }

  aip::UID* impl_ = nullptr;
};

UID wrapUID(aip::UID* impl);

} // namespace core
} // namespace qor
