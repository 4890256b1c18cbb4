// The client handle of one host entry: a typed value that can be read as its kind, or stored into a
// dictionary or an array. Handles of one host entry share its one registered wrapper.
#pragma once

#include <cstdint>
#include <string>

#include "aip/qoraipIllustratorEntry.h"
#include "core/qorcoreImplPointer.h"

namespace qor {
namespace core {

class Art;
class UID;

namespace ai {

class Array;
class Dictionary;

// Kinds of entry values.
enum EntryKind : int32_t
{
  EntryKindNone = 0,
  EntryKindBool = 10,
  EntryKindInteger = 20,
  EntryKindReal = 30,
  EntryKindString = 40,
  EntryKindOther50 = 50,
  EntryKindDictionary = 60,
  EntryKindArray = 70,
  EntryKindOther130 = 130,
  EntryKindUID = 310,
};

// Hands out a wrapper obtained with one count through a client handle: the handle takes a count of its
// own and the obtained one is released. False for null, leaving the handle alone.
// Puts a handle into an out handle, through the handle's own assignment.
template <class Handle> void assignOut(Handle& out, const Handle& value)
{
  out.assign(value);
}
// Unique-id handles assign with their operator=.
void assignOut(UID& out, const UID& value);

template <class Handle, class Wrapper> bool handOut(Wrapper* wrapper, Handle& out)
{
  if (!wrapper)
    return false;
  assignOut(out, Handle(wrapper));
  wrapper->release();
  return true;
}

// The kind of a host entry type; 0 for types without a meaning here.
int32_t entryKindFromHost(int32_t hostType);

class Entry
{
public:
  Entry() = default;
  // Holds the registered wrapper of the given wrapper's host entry (one more count).
  explicit Entry(aip::IllustratorEntry* wrapper);
  Entry(const Entry& other);
  // Handles share a counted wrapper: only assign() moves a handle to another wrapper.
  Entry& operator=(const Entry&) = delete;
  virtual ~Entry();
  virtual Entry& assign(const Entry& other);
  virtual bool equals(const Entry& other) const;
  virtual bool notEquals(const Entry& other) const;
  virtual bool isEmpty() const;
  virtual EntryHandle hostHandle() const;
  virtual int32_t kind() const;
  // Each reader answers false, leaving the out value alone, unless the entry is of its kind.
  virtual bool asArray(Array& out) const;
  virtual bool asBool(bool& out) const;
  virtual bool asDictionary(Dictionary& out) const;
  virtual bool asInteger(int64_t& out) const;
  virtual bool asReal(double& out) const;
  virtual bool asString(std::string& out) const;
  virtual bool asUID(UID& out) const;
  virtual bool asArt(Art& out) const;


private:
  // The record behind the handle, for implPointer.
  template <class Handle>
  friend auto qor::core::implPointer(const Handle& handle) -> decltype(handle.data());
  aip::IllustratorEntry* data() const { return wrapper_; }

  aip::IllustratorEntry* wrapper_ = nullptr;
};

} // namespace ai

// Shares the per-host-object wrapper, one count added.
ai::Entry wrapAiEntry(aip::IllustratorEntry* wrapper);

} // namespace core
} // namespace qor
