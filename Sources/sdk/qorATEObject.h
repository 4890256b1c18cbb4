// What every text-engine wrapper shares, written once without a base class: one counted engine reference
// beside the virtual table, copied with its suite's position 0, released with position 1 and tested with
// position 2, and calls of any other position with the reference first (a non-zero result throws
// ATE::Exception). A wrapper class declares its common operations with QOR_ATE_WRAPPER, naming each one
// it offers; the ones it does not name do not exist (copy and assignment are deleted).
#pragma once

#include "aip/qoraipTextEngineSuites.h"
#include "hostapi/HostTypes.h"
#include "sdk/qorATEException.h"

namespace ATE {

// A slot of a table as the function type it holds (through the generic function type, which converts to
// and from any other).
template <class Fn> Fn slotAs(HostStubProc slot)
{
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(slot));
}

// The function table of a suite, or null when the host never gave it.
inline const HostStubProc* suiteTable(AteSuiteIndex index)
{
  return static_cast<const HostStubProc*>(qor::aip::ateSuitePointers[index]);
}

// Position pos of a suite with the given arguments; throws for an error or a missing suite or function.
// The engine defines each function with exactly the types the call passes.
template <class... Args> void callPosition(AteSuiteIndex index, int pos, Args... args)
{
  const HostStubProc* table = suiteTable(index);
  if (!table || !table[pos])
    throwException(kHostErrNotImplemented);
  auto fn = slotAs<HostErr (*)(Args...)>(table[pos]);
  if (HostErr err = fn(args...))
    throwException(err);
}

// A named function of a suite whose table has named members; the same rules.
template <class Table, class Fn, class... Args>
void callMember(AteSuiteIndex index, Fn Table::*function, Args... args)
{
  const Table* s = qor::aip::ateSuite<Table>(index);
  if (!s || !(s->*function))
    throwException(kHostErrNotImplemented);
  if (HostErr err = (s->*function)(args...))
    throwException(err);
}

// The three common positions: harmless for a null reference and without the suite.
template <class Ref> void addRefAt(AteSuiteIndex index, Ref ref)
{
  if (const HostStubProc* table = suiteTable(index))
    slotAs<HostErr (*)(Ref)>(table[0])(ref);
}
template <class Ref> void releaseAt(AteSuiteIndex index, Ref ref)
{
  if (const HostStubProc* table = suiteTable(index))
    slotAs<HostErr (*)(Ref)>(table[1])(ref);
}
template <class Ref> bool isNullAt(AteSuiteIndex index, Ref ref)
{
  const HostStubProc* table = suiteTable(index);
  return table ? slotAs<bool8 (*)(Ref)>(table[2])(ref) != 0 : true;
}

// Assignment: release the old reference, then add one to the new, also for the same reference (the other
// holder's own count keeps the engine object alive in between); nothing for self-assignment.
template <class Ref>
void assignRef(AteSuiteIndex index, Ref& held, const void* self, const void* other, Ref incoming)
{
  if (self == other)
    return;
  releaseAt(index, held);
  held = incoming;
  addRefAt(index, held);
}

// Position 3 of an iterator suite: a new iterator over a set in a direction.
template <AteSuiteIndex Index, class Ref, class SetRef> Ref makeIterator(SetRef set, int32_t direction)
{
  Ref created = nullptr;
  callPosition(Index, 3, set, direction, &created);
  return created;
}

} // namespace ATE

// clang-format off
// The common operations a wrapper may offer, one macro each; the argument of QOR_ATE_WRAPPER picks one.
// Copy constructor: one more engine reference, also for a null one.
#define QOR_ATE_COPY_copy(Class)                                                                           \
  Class(const Class& other) : ref_(other.ref_) { ::ATE::addRefAt(kSuite, ref_); }
#define QOR_ATE_COPY_nocopy(Class) Class(const Class&) = delete;
// Adopting constructor: takes over a reference the engine handed out, without an engine call.
#define QOR_ATE_ADOPT_adopt(Class, Ref)                                                                    \
  explicit Class(Ref ref) : ref_(ref) {}
#define QOR_ATE_ADOPT_noadopt(Class, Ref)
// Default constructor, null (no engine object, no engine call) or creating (a new, empty engine object
// through position 3, written straight into the reference; a failure throws and leaves no object).
#define QOR_ATE_DEFAULT_null(Class)                                                                        \
  Class() {}
#define QOR_ATE_DEFAULT_create(Class)                                                                      \
  Class() { ::ATE::callPosition(kSuite, 3, &ref_); }
#define QOR_ATE_DEFAULT_nodefault(Class)
#define QOR_ATE_ASSIGN_assign(Class)                                                                       \
  Class& operator=(const Class& other)                                                                     \
  {                                                                                                        \
    ::ATE::assignRef(kSuite, ref_, this, &other, other.ref_);                                              \
    return *this;                                                                                          \
  }
#define QOR_ATE_ASSIGN_noassign(Class) Class& operator=(const Class&) = delete;
// The engine's answer; without the suite there is no engine object to stand for.
#define QOR_ATE_ISNULL_isNull                                                                              \
  bool isNull() const { return ::ATE::isNullAt(kSuite, ref_); }
#define QOR_ATE_ISNULL_noIsNull

// Opens a wrapper class: its reference type and suite, the destructor (position 1, also for a null
// reference), the reference it lends to calls of other wrappers, the common operations named (copy or
// nocopy; adopt or noadopt; null, create or nodefault; assign or noassign; isNull or noIsNull), the
// calling helpers of its methods and its one field. The class goes on with its own access specifier.
#define QOR_ATE_WRAPPER(Class, Ref, Index, copyOp, adoptOp, defaultOp, assignOp, isNullOp)                 \
public:                                                                                                    \
  using RefType = Ref;                                                                                     \
  static constexpr AteSuiteIndex kSuite = Index;                                                           \
  virtual ~Class() { ::ATE::releaseAt(kSuite, ref_); }                                                     \
  Ref ref() const { return ref_; }                                                                         \
  QOR_ATE_COPY_##copyOp(Class)                                                                             \
  QOR_ATE_ADOPT_##adoptOp(Class, Ref)                                                                      \
  QOR_ATE_DEFAULT_##defaultOp(Class)                                                                       \
  QOR_ATE_ASSIGN_##assignOp(Class)                                                                         \
  QOR_ATE_ISNULL_##isNullOp                                                                                \
                                                                                                           \
private:                                                                                                   \
  template <class... Args> void call(int pos, Args... args) const                                          \
  {                                                                                                        \
    ::ATE::callPosition(kSuite, pos, ref_, args...);                                                       \
  }                                                                                                        \
  template <class Table, class Fn, class... Args> void call(Fn Table::*function, Args... args) const       \
  {                                                                                                        \
    ::ATE::callMember(kSuite, function, ref_, args...);                                                    \
  }                                                                                                        \
  /* The value of a function whose last argument is its one output. */                                    \
  template <class Out, class... Args> Out callFor(int pos, Args... args) const                             \
  {                                                                                                        \
    Out out{};                                                                                             \
    call(pos, args..., &out);                                                                              \
    return out;                                                                                            \
  }                                                                                                        \
  template <class Out, class Table, class Fn, class... Args>                                               \
  Out callFor(Fn Table::*function, Args... args) const                                                     \
  {                                                                                                        \
    Out out{};                                                                                             \
    call(function, args..., &out);                                                                         \
    return out;                                                                                            \
  }                                                                                                        \
  /* An engine object handed out through the last argument: adopted by its wrapper. */                     \
  template <class W, class... Args> W callForObject(int pos, Args... args) const                           \
  {                                                                                                        \
    return W(callFor<typename W::RefType>(pos, args...));                                                  \
  }                                                                                                        \
  bool callForBool(int pos) const { return callFor<bool8>(pos) != 0; }                                     \
                                                                                                           \
  Ref ref_ = nullptr;
// clang-format on
