#include "tfGlobals.h"

#include <new>

tfGlobals::tfGlobals() = default;

tfGlobals::~tfGlobals() = default;

void tfGlobals::resetAngles()
{
  for (qor::core::Angle& a : angles)
    a = qor::core::Angle(0.0, 1);
}

void tfGlobals::resetToolState()
{
  toolMode = 0x30000;
  toolStep = 0;
  toolValue = 0.0;
}

namespace tf {

namespace tfGlobals_detail {

// Room for the one instance, which initGlobals and destroyGlobals construct and destroy in it. The
// reference to it is bound before any code of the module runs.
union Storage
{
  constexpr Storage() : none() {}
  ~Storage() {}
  char none;
  tfGlobals instance;
};
Storage storage;

struct Lifetime
{
  Lifetime() { initGlobals(); }
  ~Lifetime() { destroyGlobals(); }
};

}  // namespace tfGlobals_detail

tfGlobals& globals = tfGlobals_detail::storage.instance;

void initGlobals()
{
  new (&tfGlobals_detail::storage.instance) tfGlobals();
}

void destroyGlobals()
{
  tfGlobals_detail::storage.instance.~tfGlobals();
}

namespace tfGlobals_detail {
const Lifetime lifetime;
}  // namespace tfGlobals_detail

}  // namespace tf
