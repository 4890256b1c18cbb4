/*
 * These are the helpers the stored host values share. The *Member functions get or create each
 * member once in a dictionary view. The *Of functions read a member, giving 0 or empty text for a
 * null one. The write* functions write only after isStoredMember confirms the member is the node
 * stored under its key.
 */
#include "aip/qoraipPersistentMembers.h"

#include "plat/qorplatPersistentDictionary.h"
#include "plat/qorplatPersistentNumber.h"
#include "plat/qorplatPersistentString.h"

namespace qor {
namespace aip {

plat::PersistentDictionary* memberView(json::Node* node)
{
  // The retained reference belongs to the view, so deleting the view releases only that reference.
  return new plat::PersistentDictionary(json::Node::retain(node));
}

plat::PersistentNumber* realMember(plat::PersistentDictionary& view, const char* key, double fallback)
{
  return view.getOrCreateNumber(key, fallback);
}

plat::PersistentNumber* integerMember(plat::PersistentDictionary& view, const char* key, int64_t fallback)
{
  return view.getOrCreateNumber(key, fallback);
}

plat::PersistentString* textMember(plat::PersistentDictionary& view, const char* key,
                                   const std::string& fallback)
{
  return view.getOrCreateString(key, fallback);
}

double realOf(const plat::PersistentNumber* member)
{
  return member ? member->doubleValue() : 0.0;
}

int64_t integerOf(const plat::PersistentNumber* member)
{
  return member ? member->int64Value() : 0;
}

std::string textOf(const plat::PersistentString* member)
{
  return member ? member->value() : std::string();
}

bool isStoredMember(const plat::PersistentData& owner, const char* key, const plat::PersistentData* member)
{
  // The looked-up node is held in a NodePtr so that the reference member() returns is released
  // again. Only the node's identity is compared.
  json::NodePtr stored(owner.nodeRef() ? owner.nodeRef()->member(key) : nullptr);
  return stored && member && stored.get() == member->nodeRef();
}

bool writeReal(const plat::PersistentData& owner, const char* key, plat::PersistentNumber* member,
               double value)
{
  // A member outside the node would change nothing that is saved, so the write is skipped and
  // false is returned.
  return member && isStoredMember(owner, key, member) && member->setDouble(value);
}

bool writeInteger(const plat::PersistentData& owner, const char* key, plat::PersistentNumber* member,
                  int64_t value)
{
  return member && isStoredMember(owner, key, member) && member->setInt64(value);
}

bool writeText(const plat::PersistentData& owner, const char* key, plat::PersistentString* member,
               const std::string& value)
{
  return member && isStoredMember(owner, key, member) && member->setValue(value);
}

bool writePair(const plat::PersistentData& owner, const char* firstKey, plat::PersistentNumber* first,
               double firstValue, const char* secondKey, plat::PersistentNumber* second, double secondValue)
{
  // The first result is held so that the second write still runs when the first fails.
  const bool wroteFirst = writeReal(owner, firstKey, first, firstValue);
  return writeReal(owner, secondKey, second, secondValue) && wroteFirst;
}

} // namespace aip
} // namespace qor
