#include "json/qorjsonArena.h"

#include <cstdlib>
#include <mutex>
#include <type_traits>

namespace qor {
namespace json {

namespace qorjsonArena_detail {
// A few empty chunks are kept for the next document; the rest go back to the heap. The lock and the
// list need no heap and no destructor, so blocks freed while the module is unloaded still reach them.
constexpr size_t spareLimit = 16;
std::mutex spareMutex;
static_assert(std::is_trivially_destructible<std::mutex>::value, "the lock outlives the module's teardown");
void *spares[spareLimit];
size_t spareCount = 0;
bool tornDown = false; // set once the spares are gone: chunks go straight back to the heap
std::atomic<int64_t> held{0};
std::atomic<int64_t> inUse{0};

// Frees the spare chunks as the module is unloaded.
struct UnloadGuard {
    ~UnloadGuard() { Arena::tearDown(); }
} unloadGuard;
} // namespace qorjsonArena_detail

struct Arena::Sealer {
    ~Sealer() { local().seal(); }
};

void Arena::release(Chunk *c) {
    using namespace qorjsonArena_detail;
    c->~Chunk();
    inUse.fetch_sub(1, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(spareMutex);
        if (!tornDown && spareCount < spareLimit) {
            spares[spareCount++] = c;
            return;
        }
    }
    held.fetch_sub(1, std::memory_order_relaxed);
    std::free(c);
}

int64_t Arena::chunksHeld() { return qorjsonArena_detail::held.load(std::memory_order_relaxed); }

int64_t Arena::chunksInUse() { return qorjsonArena_detail::inUse.load(std::memory_order_relaxed); }

void Arena::tearDown() {
    using namespace qorjsonArena_detail;
    std::lock_guard<std::mutex> lock(spareMutex);
    tornDown = true;
    while (spareCount > 0) {
        std::free(spares[--spareCount]);
        held.fetch_sub(1, std::memory_order_relaxed);
    }
}

void Arena::Local::refill() {
    using namespace qorjsonArena_detail;
    if (chunk && chunk->live.load(std::memory_order_acquire) == open - allocs) {
        // Every block handed out from this chunk is free again, so no thread can free one of them any
        // more: start it over, its count of frees with it.
        chunk->live.store(open, std::memory_order_relaxed);
        next = reinterpret_cast<char *>(chunk) + sizeof(Chunk);
        allocs = 0;
        return;
    }
    if (chunk) {
        seal();
    } else {
        static thread_local Sealer sealer;
        (void)sealer;
    }
    void *mem = nullptr;
    {
        std::lock_guard<std::mutex> lock(spareMutex);
        if (spareCount > 0) mem = spares[--spareCount];
    }
    if (!mem) {
        mem = std::aligned_alloc(chunkSize, chunkSize);
        if (!mem) throw std::bad_alloc();
        held.fetch_add(1, std::memory_order_relaxed);
    }
    inUse.fetch_add(1, std::memory_order_relaxed);
    chunk = new (mem) Chunk{};
    chunk->live.store(open, std::memory_order_relaxed);
    next = static_cast<char *>(mem) + sizeof(Chunk);
    end = static_cast<char *>(mem) + chunkSize;
    allocs = 0;
}

// Hands the chunk over to its remaining blocks: the last one freed releases it.
void Arena::Local::seal() {
    if (!chunk) return;
    Chunk *sealed = chunk;
    chunk = nullptr;
    next = end = nullptr;
    if (sealed->live.fetch_add(allocs - open, std::memory_order_acq_rel) + (allocs - open) == 0) release(sealed);
    allocs = 0;
}

} // namespace json
} // namespace qor
