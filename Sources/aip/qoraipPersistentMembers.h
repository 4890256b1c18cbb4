// What the stored host values share in reading and writing their members: a plain dictionary view over
// the value's own node, and one persistent number or text per member, made with its default when it is
// missing. A member stored with the wrong JSON kind comes back as a new object outside the node: it reads
// as its default, and a write to it is lost, which the writers below answer with false.
#pragma once

#include <cstdint>
#include <string>

namespace qor {
namespace json {
class Node;
}
namespace plat {
class PersistentData;
class PersistentDictionary;
class PersistentNumber;
class PersistentString;
} // namespace plat
namespace aip {

// A new dictionary over the node, with a reference of its own.
plat::PersistentDictionary* memberView(json::Node* node);

// The member under key, added to the node with the default when it is missing.
plat::PersistentNumber* realMember(plat::PersistentDictionary& view, const char* key, double fallback);
plat::PersistentNumber* integerMember(plat::PersistentDictionary& view, const char* key, int64_t fallback);
plat::PersistentString* textMember(plat::PersistentDictionary& view, const char* key,
                                   const std::string& fallback);

double realOf(const plat::PersistentNumber* member);
int64_t integerOf(const plat::PersistentNumber* member);
std::string textOf(const plat::PersistentString* member);

// Whether member is the object stored under key in the owner's node (and not one left outside it).
bool isStoredMember(const plat::PersistentData& owner, const char* key, const plat::PersistentData* member);

// Each write answers whether the value reached the owner's stored object.
bool writeReal(const plat::PersistentData& owner, const char* key, plat::PersistentNumber* member,
               double value);
bool writeInteger(const plat::PersistentData& owner, const char* key, plat::PersistentNumber* member,
                  int64_t value);
bool writeText(const plat::PersistentData& owner, const char* key, plat::PersistentString* member,
               const std::string& value);

// The rule of the two-member values (points, artboard points, sizes): the first double into the first
// member, the second into the second; true when both reached the stored object.
bool writePair(const plat::PersistentData& owner, const char* firstKey, plat::PersistentNumber* first,
               double firstValue, const char* secondKey, plat::PersistentNumber* second, double secondValue);

} // namespace aip
} // namespace qor
