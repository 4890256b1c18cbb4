#pragma once
// The simulated host's handle table: every document object gets a handle value minted in increasing order
// and never reused, so client registries keyed by handle value never join a stale record.
#include <cstdint>
#include <memory>
#include <vector>

namespace hostsim {

enum class ObjKind : uint8_t
{
  Document,
  Layer,
  Art,
  View,
  Dictionary,
  DictIterator,
  Array,
  Entry,
  UID,
  UIDRef,
  Gradient,
  Pattern,
  Symbol,
  CustomColor,
  ArtStyle,
  StyleParser,
  StylePart,
  ArtboardList,
  ArtboardProps,
};

// Error codes of the simulated host's document suites.
constexpr int32_t kErrParam = 0x5041524D;    // 'PARM': null or dead handle, bad argument
constexpr int32_t kErrNotFound = 0x4E464E44; // 'NFND': missing name, key or index

class Object
{
public:
  explicit Object(ObjKind kind);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjKind kind() const { return kind_; }
  uint64_t id() const { return id_; }
  // The opaque value handed to clients.
  void* handle() const;
  bool dead() const { return dead_; }
  // A dead object keeps its slot so its handle keeps failing; it is never looked up again.
  void kill();

private:
  // Packed behind the id: every art of a large drawing carries them.
  uint64_t id_;
  ObjKind kind_;
  bool dead_ = false;
};

class Handles
{
public:
  static Handles& instance();

  uint64_t mint(Object* object);
  void forget(uint64_t id);
  // The live object behind a handle value when it has the expected kind, else null.
  Object* find(const void* handle, ObjKind kind) const;
  // The object behind a handle value, dead or alive, while its document keeps it.
  Object* findAny(const void* handle) const;
  static void* toHandle(uint64_t id);

  template <class T> T* get(const void* handle) const { return static_cast<T*>(find(handle, T::kKind)); }

private:
  // The objects by id, in blocks of kBlock ids, each listed by its number while any of its objects lives:
  // a program that opens and closes drawing after drawing keeps only the blocks of what is open.
  static constexpr uint64_t kBlockBits = 12;
  static constexpr uint64_t kBlock = uint64_t(1) << kBlockBits;
  struct Block
  {
    uint64_t number = 0;
    uint32_t live = 0;
    Object* slots[kBlock] = {};
  };
  Block* block(uint64_t number) const;
  // In increasing order of number; the last is the one ids are minted in.
  std::vector<std::unique_ptr<Block>> blocks_;
  // The block found last: lookups come in runs within one drawing's objects.
  mutable size_t lastFound_ = 0;
  // Id 0 is never minted: the handle of id 0 would be the base itself.
  uint64_t next_ = 1;
};

template <class T> T* lookup(const void* handle)
{
  return Handles::instance().get<T>(handle);
}

// The shape of the suites' getters: the answer about the live object behind a handle (the caller finds
// it) written to out; kErrParam, writing nothing, for a null or dead handle or a null out pointer.
template <class T, class Out, class F> int32_t answer(T* object, Out* out, F&& value)
{
  if (!object || !out)
    return kErrParam;
  *out = value(*object);
  return 0;
}

} // namespace hostsim
