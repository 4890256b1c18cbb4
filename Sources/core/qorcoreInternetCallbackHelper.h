// What the client's HTTP request handles share: the wrapper that runs a client callback inside the
// host's application context, the client's view of the error code, and the construction flag that
// makes a request asynchronous.
#pragma once

#include "utils/qorutilsCallback.h"

struct CoreGlobals;

namespace qor {
namespace core {

class Callback;

// Runs a client callback (when there is one) between a push and a pop of the host's application context.
void runInHostContext(core::Callback* callback);

// The callback a request holds for one of its client callbacks: bound to a helper's run, and owner of
// that helper (the framework's bound callbacks own nothing), so the helper and its copy of the client's
// callback go with it. A clone owns a helper of its own.
template <class Helper> class __OwningHelperCallback : public utils::__Callback<Helper>
{
public:
  explicit __OwningHelperCallback(const core::Callback& callback) : __OwningHelperCallback(new Helper(callback)) {}
  __OwningHelperCallback(const __OwningHelperCallback&) = delete;
  __OwningHelperCallback& operator=(const __OwningHelperCallback&) = delete;
  ~__OwningHelperCallback() override { delete helper; }
  utils::Callback* clone() const override
  {
    return helper->callback ? new __OwningHelperCallback(*helper->callback) : nullptr;
  }

private:
  explicit __OwningHelperCallback(Helper* made) : utils::__Callback<Helper>(made, &Helper::run), helper(made) {}
  Helper* helper;
};

// 0 and 10, 20 ... 190 pass; every other platform code becomes -1.
int clientInternetErrorCode(int platformCode);

// Sets one of the core globals' "constructing asynchronously" flags for its lifetime (nothing without
// the globals); a request built meanwhile reads it with isSet.
class __AsyncRequestConstruction
{
public:
  explicit __AsyncRequestConstruction(bool CoreGlobals::*flag);
  ~__AsyncRequestConstruction();
  __AsyncRequestConstruction(const __AsyncRequestConstruction&) = delete;
  __AsyncRequestConstruction& operator=(const __AsyncRequestConstruction&) = delete;

  // Whether the flag is set; false without the globals.
  static bool isSet(bool CoreGlobals::*flag);

private:
  CoreGlobals* globals;
  bool CoreGlobals::*flag;
};

}  // namespace core
}  // namespace qor
