#include "document/Handles.h"

#include <algorithm>

namespace hostsim {

// Handle values are base + id × 16: non-null, pointer-aligned and increasing with the id. The base keeps
// them clear of the handles the application core mints for its own objects.
constexpr uintptr_t kHandleStep = 16;
constexpr uintptr_t kHandleBase = uintptr_t(1) << 44;

Object::Object(ObjKind kind) : id_(Handles::instance().mint(this)), kind_(kind) {}

Object::~Object()
{
  Handles::instance().forget(id_);
}

void* Object::handle() const
{
  return Handles::toHandle(id_);
}

void Object::kill()
{
  dead_ = true;
}

Handles& Handles::instance()
{
  // Never destroyed: documents may die after other statics at exit.
  static Handles* handles = new Handles;
  return *handles;
}

Handles::Block* Handles::block(uint64_t number) const
{
  if (lastFound_ < blocks_.size() && blocks_[lastFound_]->number == number)
    return blocks_[lastFound_].get();
  const auto at = std::lower_bound(blocks_.begin(), blocks_.end(), number,
                                   [](const std::unique_ptr<Block>& b, uint64_t n) { return b->number < n; });
  if (at == blocks_.end() || (*at)->number != number)
    return nullptr;
  lastFound_ = size_t(at - blocks_.begin());
  return at->get();
}

uint64_t Handles::mint(Object* object)
{
  const uint64_t id = next_++;
  const uint64_t number = id >> kBlockBits;
  if (blocks_.empty() || blocks_.back()->number != number) {
    // The block minted in before goes if nothing of it lives.
    if (!blocks_.empty() && blocks_.back()->live == 0)
      blocks_.pop_back();
    blocks_.push_back(std::make_unique<Block>());
    blocks_.back()->number = number;
  }
  Block& last = *blocks_.back();
  last.slots[id & (kBlock - 1)] = object;
  ++last.live;
  return id;
}

void Handles::forget(uint64_t id)
{
  Block* found = block(id >> kBlockBits);
  if (!found || !found->slots[id & (kBlock - 1)])
    return;
  found->slots[id & (kBlock - 1)] = nullptr;
  // A block goes with its last object, unless ids are still minted in it.
  if (--found->live == 0 && found != blocks_.back().get()) {
    blocks_.erase(blocks_.begin() + std::ptrdiff_t(lastFound_));
    lastFound_ = 0;
  }
}

void* Handles::toHandle(uint64_t id)
{
  return reinterpret_cast<void*>(kHandleBase + static_cast<uintptr_t>(id) * kHandleStep);
}

Object* Handles::findAny(const void* handle) const
{
  auto value = reinterpret_cast<uintptr_t>(handle);
  if (value <= kHandleBase || value % kHandleStep != 0)
    return nullptr;
  const uint64_t id = (value - kHandleBase) / kHandleStep;
  const Block* found = block(id >> kBlockBits);
  return found ? found->slots[id & (kBlock - 1)] : nullptr;
}

Object* Handles::find(const void* handle, ObjKind kind) const
{
  Object* object = findAny(handle);
  return object && object->kind() == kind && !object->dead() ? object : nullptr;
}

} // namespace hostsim
