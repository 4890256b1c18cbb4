// What every text-engine wrapper shares: one counted engine reference, copied with the suite's first
// position, released with its second and tested with its third, and the calling pattern of its
// methods (the wrapper's reference first; a non-zero result throws ATE::Exception).
#pragma once

#include "aip/qoraipTextEngineSuites.h"
#include "hostapi/HostTypes.h"
#include "sdk/qorATECommonOps.h"
#include "sdk/qorATEException.h"

namespace ATE {

// How a wrapper of a suite reached through its table's members counts its reference.
template <class SuiteTable, AteSuiteIndex Index> struct CountThrough
{
  template <class Ref> static void addRef(Ref ref)
  {
    if (const SuiteTable* s = qor::aip::ateSuite<SuiteTable>(Index))
      s->addRef(ref);
  }
  template <class Ref> static void release(Ref ref)
  {
    if (const SuiteTable* s = qor::aip::ateSuite<SuiteTable>(Index))
      s->release(ref);
  }
};

// Ops says which of the common operations the class offers (CommonOps); the destructor is always there.
template <class SuiteTable, class Ref, AteSuiteIndex Index, unsigned Ops>
class Wrapper : protected HeldRef<Ref, CountThrough<SuiteTable, Index>>, private CommonGates<Ops>
{
public:
  using RefType = Ref;

  // Null: no engine object and no engine call.
  template <unsigned O = Ops, IfOffered<O, kNull> = 0> Wrapper()
  {
  }
  // Adopts a reference the engine handed out, without calling the engine.
  template <unsigned O = Ops, IfOffered<O, kAdopt> = 0> explicit Wrapper(Ref ref) : Held(ref)
  {
  }
  Wrapper(const Wrapper&) = default;
  virtual ~Wrapper() = default;
  Wrapper& operator=(const Wrapper&) = default;

  // The engine's answer; without the suite there is no engine object to stand for.
  template <unsigned O = Ops, IfOffered<O, kIsNull> = 0> bool isNull() const
  {
    const SuiteTable* s = suite();
    return s ? s->isNull(ref_) != 0 : true;
  }
  Ref ref() const { return ref_; }

protected:
  static const SuiteTable* suite() { return qor::aip::ateSuite<SuiteTable>(Index); }

  // Calls one engine function with this wrapper's reference first. A suite the host never gave is
  // reported like an unimplemented function instead of being called through.
  template <class Fn, class... Args>
  void call(Fn SuiteTable::*function, Args... args) const
  {
    const SuiteTable* s = suite();
    if (!s || !(s->*function))
      throwException(kHostErrNotImplemented);
    if (HostErr err = (s->*function)(ref_, args...))
      throwException(err);
  }

  // The same, for a function whose last argument is one output: its value.
  template <class Out, class Fn, class... Args>
  Out callFor(Fn SuiteTable::*function, Args... args) const
  {
    Out out{};
    call(function, args..., &out);
    return out;
  }

  using Held = HeldRef<Ref, CountThrough<SuiteTable, Index>>;
  using Held::ref_;
};

}  // namespace ATE
