// What the two wrapper bases share: the choice of common operations a wrapper class offers, and the one
// counted engine reference every wrapper holds. A class names its operations when it derives from its
// base, and has exactly those: no copy, assignment, null default constructor, adopting constructor or
// null test it did not ask for.
#pragma once

#include <type_traits>

namespace ATE {

// The common operations beyond the destructor, each one a class may offer.
enum CommonOps : unsigned {
  // Copy constructor: one more reference to the engine object copied.
  kCopy = 1u << 0,
  // Constructor taking over an engine reference handed out, without an engine call.
  kAdopt = 1u << 1,
  // Default constructor standing for no engine object, without an engine call.
  kNull = 1u << 2,
  // operator=: release the old reference, then add one to the new.
  kAssign = 1u << 3,
  // isNull: the engine's answer for the reference.
  kIsNull = 1u << 4,
};

// Marks the constructor that makes a new, empty engine object through position 3.
struct CreateNew
{
};

// Marks the base constructor that stores a reference for the class itself, whatever the class offers.
struct Own
{
};

namespace common_detail {

// Empty bases that take the copy or the assignment away from a wrapper class that does not offer it
// (the wrapper's own copy and assignment are defaulted, so they are deleted with the gate's).
template <bool Offered> struct CopyGate
{
};
template <> struct CopyGate<false>
{
  CopyGate() = default;
  CopyGate(const CopyGate&) = delete;
  CopyGate& operator=(const CopyGate&) = default;
};
template <bool Offered> struct AssignGate
{
};
template <> struct AssignGate<false>
{
  AssignGate() = default;
  AssignGate(const AssignGate&) = default;
  AssignGate& operator=(const AssignGate&) = delete;
};

}  // namespace common_detail

// One counted engine reference: Counting::addRef on a copy, Counting::release when it goes (both also
// for a null reference). Assignment releases first and adds afterwards, also for the same reference:
// the other holder's own count keeps the engine object alive in between.
template <class Ref, class Counting> class HeldRef
{
protected:
  HeldRef() = default;
  explicit HeldRef(Ref ref) : ref_(ref) {}
  HeldRef(const HeldRef& other) : ref_(other.ref_) { Counting::addRef(ref_); }
  ~HeldRef() { Counting::release(ref_); }
  HeldRef& operator=(const HeldRef& other)
  {
    if (&other == this)
      return *this;
    Counting::release(ref_);
    ref_ = other.ref_;
    Counting::addRef(ref_);
    return *this;
  }

  Ref ref_ = nullptr;
};

// The bases a wrapper class offering Ops derives from, beside its HeldRef.
template <unsigned Ops>
struct CommonGates : common_detail::CopyGate<(Ops & kCopy) != 0>, common_detail::AssignGate<(Ops & kAssign) != 0>
{
};

// Enables a member template only when the class offers the operation.
template <unsigned Ops, unsigned Op> using IfOffered = std::enable_if_t<(Ops & Op) != 0, int>;

}  // namespace ATE
