/*
 * Implements the array preference. The constructor builds an aip::PersistentArray from the given
 * elements and adopts it as the handle's stored value. Every list operation fetches that store
 * again and answers false, 0 or nothing when there is none. Elements handed out go through handOut
 * into the caller's unique_ptr. The typed getters are generated by the QOR_PREF_GETTERS macro with
 * uint32_t indices.
 */
#include "core/qorcoreArrayPref.h"

#include "aip/qoraipPersistentArray.h"
#include "core/qorcorePrefStored.h"

namespace qor {
namespace core {

ArrayPref::ArrayPref(const std::vector<PrefData*>* elements, const std::string& name)
{
  // Without reachable globals no value is adopted, so every later call on this handle finds no
  // store.
  if (!reachableGlobals())
    return;
  plat::PersistentDataVector values = valuesOf(elements);
  adoptValue(new aip::PersistentArray(&values, name));
}

aip::PersistentArray* ArrayPref::store() const
{
  return storedAs<aip::PersistentArray>(*this);
}

uint32_t ArrayPref::count() const
{
  return store() ? store()->count() : 0;
}

bool ArrayPref::elementAt(uint32_t index, std::unique_ptr<PrefData>& out) const
{
  // store() is checked first, so an empty handle never reaches handOut and out stays as it was.
  return store() && handOut(store()->elementAt(index), out);
}

bool ArrayPref::append(const PrefData& pref)
{
  return store() && store()->append(prefDataImpl(pref));
}

bool ArrayPref::removeLast(std::unique_ptr<PrefData>& out)
{
  return store() && handOut(store()->removeLast(), out);
}

bool ArrayPref::insertAt(uint32_t index, const PrefData& pref)
{
  // The value is fetched before the store is checked; a null value makes the insert answer false.
  plat::PersistentData* value = prefDataImpl(pref);
  return store() && value && store()->insertAt(index, value);
}

bool ArrayPref::removeAt(uint32_t index, std::unique_ptr<PrefData>& out)
{
  return store() && handOut(store()->removeAt(index), out);
}

void ArrayPref::clear()
{
  if (store())
    store()->clear();
}

// Each generated getter builds a PrefGetters over the current store, keyed by uint32_t, and
// forwards its arguments to the method of the same name.
#define QOR_ARRAY_PREF_GETTER(name, parameters, arguments)                                                   \
  bool ArrayPref::name parameters                                                                            \
  {                                                                                                          \
    return PrefGetters<aip::PersistentArray, uint32_t>(store()).name arguments;                              \
  }
QOR_PREF_GETTERS(QOR_ARRAY_PREF_GETTER, uint32_t)
#undef QOR_ARRAY_PREF_GETTER

PrefData* ArrayPref::clone() const
{
  return new ArrayPref(*this);
}

} // namespace core
} // namespace qor
