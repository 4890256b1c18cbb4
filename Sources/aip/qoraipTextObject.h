// What the reference-counted implementation objects of the text model share: one object per engine
// reference, found again through its registry map in the plug-in's globals; the count (first field) and
// the held wrapper, which owns one engine reference; get-or-create, release and the wrapper hand-out.
// The objects have no base class: each declares these members with QOR_TEXT_OBJECT.
// Also the walks over the engine's iterators that the text objects run, and the lists they fill.
#pragma once

#include "aip/qoraipHostRefs.h"
#include "aip/qoraipPluginGlobals.h"
#include "aip/qoraipTextEngineSuites.h"
#include "sdk/qorATETextObjects.h"
#include "utils/qorutilsVector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace qor {
namespace aip {

class TextArt;

// Text of n UTF-16 units read by copy(buffer, capacity) (which reports the units copied), as UTF-8 with
// every "\r\n" and then every "\r" written as the line ending. A negative n reads as 0 (a buffer of
// n + 1 units would have no room for the terminator), and the count copied is kept within the buffer.
std::string engineText(int32_t n, const std::function<int32_t(char16_t*, int32_t)>& copy,
                       const std::string& lineEnding);

// The engine reference a wrapper holds (no engine call).
template <class W> typename W::RefType refOf(const W& wrapper)
{
  return wrapper.ref();
}

// The engine reference of a new implementation object, taken into its wrapper member (default-constructed
// first: a creating family has made a throwaway engine object there). The engine's count goes add
// (assignment), release (temporary), add, so it never drops on the way.
template <class W> void bindWrapper(W& member, const typename W::RefType& ref)
{
  {
    W adopted(ref);
    member = adopted;
  }
  ATE::addRefAt(W::kSuite, ref);
}

// Get-or-create of a family: the object of the engine reference with one more count for the caller,
// made (by make) when there is none; null for a null reference or without the plug-in's globals.
template <class T, class Ref, class Make>
T* getOrCreateText(const Ref& ref, AteFirstSuite first, utils::Map<Ref, T*> PluginGlobals::*registry,
                   Make make)
{
  if (!ref || !wrapperGlobals())
    return nullptr;
  acquireTextEngineSuites(first);
  PluginGlobals* globals = wrapperGlobals();
  if (!globals)
    return nullptr;
  T* found = nullptr;
  if ((globals->*registry).get(ref, found) && found)
    return retain(found);
  T* created = make(ref);
  return retain(created);
}

// The members every counted implementation object has, written once without a base: the count (first
// field) and the held wrapper, which owns one engine reference whatever the count; no copy; release,
// which frees the object with its last count; and the wrapper hand-out (ateName, a copy with an engine
// reference of its own). qor::aip::retain, which serves every counted object, raises the count. The class
// goes on with its own access specifier.
#define QOR_TEXT_COUNTED(Class, W, ateName)                                                                  \
public:                                                                                                      \
  Class(const Class&) = delete;                                                                              \
  Class& operator=(const Class&) = delete;                                                                   \
  /* One count less; the last frees the object, which releases its engine reference. */                      \
  void release()                                                                                             \
  {                                                                                                          \
    if (--count_ < 1)                                                                                        \
      delete this;                                                                                           \
  }                                                                                                          \
  W ateName() const                                                                                          \
  {                                                                                                          \
    return wrapper_;                                                                                         \
  }                                                                                                          \
  template <class Counted> friend Counted* retain(Counted*);                                                 \
                                                                                                             \
private:                                                                                                     \
  int32_t count_ = 0;                                                                                        \
  W wrapper_;

// The members of an object of a family beside those: get-or-create (getName), and the constructor and
// destructor, which only get-or-create and release use, registering the object in its map and taking it
// out again.
#define QOR_TEXT_OBJECT(Class, W, First, Registry, getName, ateName)                                         \
  QOR_TEXT_COUNTED(Class, W, ateName)                                                                        \
                                                                                                             \
public:                                                                                                      \
  /* The object of the engine reference with one more count for the caller, made when there is none;         \
     null for a null reference or without the plug-in's globals. */                                          \
  static Class* getName(const W::RefType& ref)                                                               \
  {                                                                                                          \
    return ::qor::aip::getOrCreateText(ref, First, &PluginGlobals::Registry,                                 \
                                       [](const W::RefType& r) { return new Class(r); });                    \
  }                                                                                                          \
                                                                                                             \
private:                                                                                                     \
  explicit Class(const W::RefType& ref)                                                                      \
  {                                                                                                          \
    ::qor::aip::bindWrapper(wrapper_, ref);                                                                  \
    ::qor::aip::registerWrapper(&PluginGlobals::Registry, wrapper_.ref(), this);                             \
  }                                                                                                          \
  ~Class()                                                                                                   \
  {                                                                                                          \
    ::qor::aip::unregisterWrapper(&PluginGlobals::Registry, wrapper_.ref(), this);                           \
  }

// How generic code (client handles, the walks) reaches a family's get-or-create and wrapper hand-out,
// which each class names after itself.
template <class T> struct TextFamily;
#define QOR_TEXT_FAMILY(Class, getName, ateName)                                                             \
  template <> struct TextFamily<Class>                                                                       \
  {                                                                                                          \
    using Wrapper = decltype(std::declval<const Class&>().ateName());                                        \
    static Class* get(const Wrapper::RefType& ref) { return Class::getName(ref); }                           \
    static Wrapper wrapper(const Class& object) { return object.ateName(); }                                 \
  };

// The object of an engine object handed out (one count for the caller), or null for a null one.
template <class T, class W> T* objectOf(const W& w)
{
  return w.isNull() ? nullptr : TextFamily<T>::get(w.ref());
}

// One count of an implementation object given back when the holder goes (also on an exception).
template <class T> struct ReleaseObject
{
  void operator()(T* object) const
  {
    if (object)
      object->release();
  }
};
template <class T> using ObjectRef = std::unique_ptr<T, ReleaseObject<T>>;

// A walk list: a new heap vector whose elements each carry one count (or, for text art, are owned) by
// whoever takes the list.
template <class T> using WalkList = utils::Vector<T*>;

void dropEntry(TextArt* entry);
template <class T> void dropEntry(T* entry)
{
  entry->release();
}

// Frees a list and what its elements hold: the cleanup of an interrupted walk or conversion.
template <class T> struct DropList
{
  void operator()(WalkList<T>* list) const
  {
    if (!list)
      return;
    for (T* entry : *list)
      if (entry)
        dropEntry(entry);
    delete list;
  }
};
template <class T> using WalkListPtr = std::unique_ptr<WalkList<T>, DropList<T>>;

// Runs an engine iterator to its end: each element is taken before the iterator moves on, and the entry
// made from it is appended unless null. An exception frees the entries made so far and passes on.
template <class T, class Iterator, class MakeEntry> WalkList<T>* walk(Iterator& iterator, MakeEntry makeEntry)
{
  WalkListPtr<T> list(new WalkList<T>());
  if (iterator.isNull())
    return list.release();
  while (iterator.isNotDone()) {
    typename Iterator::Element element = iterator.item();
    iterator.next();
    if (element.isNull())
      continue;
    if (T* entry = makeEntry(element))
      list->pushBack(entry);
  }
  return list.release();
}

} // namespace aip
} // namespace qor
