// The chunk allocator under the nodes: blocks never overlap, and chunks go back once all their blocks
// are freed, whichever thread frees them.
#include "json/qorjsonArena.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <thread>
#include <vector>

using qor::json::Arena;

TEST(JsonArena, BlocksDoNotOverlapAndChunksComeBackWhenFreedOnAnotherThread) {
    const size_t sizes[] = {48, 16, 24, 100, 8, 2048, 4000};
    for (int round = 0; round < 3; ++round) {
        std::vector<std::pair<unsigned char *, size_t>> blocks;
        std::thread maker([&] {
            for (size_t i = 0; i < 60000; ++i) {
                size_t n = sizes[i % 7];
                auto *p = static_cast<unsigned char *>(Arena::carve(n));
                std::memset(p, static_cast<int>(i & 0xff), n);
                blocks.emplace_back(p, n);
            }
        });
        maker.join(); // the maker's chunk in use is sealed as it exits
        EXPECT_GT(Arena::chunksHeld(), 20);
        std::thread freer([&] {
            for (size_t i = 0; i < blocks.size(); ++i) {
                auto [p, n] = blocks[i];
                for (size_t k = 0; k < n; ++k)
                    if (p[k] != static_cast<unsigned char>(i & 0xff)) {
                        ADD_FAILURE() << "block " << i << " overwritten";
                        break;
                    }
                Arena::giveBack(p, n);
            }
        });
        freer.join();
        // Only the few spare chunks kept for reuse remain.
        EXPECT_LE(Arena::chunksHeld(), 16) << "round " << round;
    }
}

TEST(JsonArena, ChunkInUseIsStartedOverOnceEmpty) {
    const int64_t before = Arena::chunksHeld();
    std::vector<void *> blocks;
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 2000; ++i) blocks.push_back(Arena::carve(48));
        for (void *p : blocks) Arena::giveBack(p, 48);
        blocks.clear();
    }
    // 50 rounds of 96 KB each fit in a handful of chunks.
    EXPECT_LE(Arena::chunksHeld(), before + 3);
}

namespace {

uintptr_t chunkOf(const void *p) { return reinterpret_cast<uintptr_t>(p) & ~(Arena::chunkSize - 1); }

// The blocks a test holds, each checked as it is handed out: it may overlap no block still held.
class HeldBlocks {
public:
    void *carve(size_t n) {
        void *p = Arena::carve(n);
        const auto at = reinterpret_cast<uintptr_t>(p);
        auto after = blocks_.lower_bound(at);
        if ((after != blocks_.end() && after->first < at + n) ||
            (after != blocks_.begin() && std::prev(after)->first + std::prev(after)->second > at))
            ++overlaps;
        blocks_[at] = n;
        ++perChunk_[chunkOf(p)];
        return p;
    }
    void giveBack(void *p) {
        const auto at = reinterpret_cast<uintptr_t>(p);
        const size_t n = blocks_.at(at);
        blocks_.erase(at);
        if (--perChunk_[chunkOf(p)] == 0) perChunk_.erase(chunkOf(p));
        Arena::giveBack(p, n);
    }
    // Chunks that still hold a block of this test.
    int64_t chunksWithBlocks() const { return static_cast<int64_t>(perChunk_.size()); }
    int overlaps = 0;

private:
    std::map<uintptr_t, size_t> blocks_;
    std::map<uintptr_t, int> perChunk_;
};

// Runs body in a child process and answers its exit code (or 128 + signal).
int inChild(const std::function<int()> &body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

// A chunk filled, emptied and filled again, then one block more: the chunk is started over only when
// none of its blocks is live, and goes back once its last block is freed, whatever the second round's
// block size and however many of its blocks were freed first.
TEST(JsonArena, AChunkIsStartedOverOnlyWithNoBlockOfItLive) {
    struct Row {
        const char *name;
        size_t secondSize;
        size_t freedBeforeTheExtraBlock; // of the second round, from its start
    };
    const Row rows[] = {
        {"48-byte blocks again, all live", 48, 0},
        {"48-byte blocks again, one freed", 48, 1},
        {"24-byte blocks, all live", 24, 0},
        {"24-byte blocks, as many freed as the first round had", 24, 1364},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const int64_t before = Arena::chunksInUse();
        std::thread([&] { // a thread of its own, so its first chunk is fresh
            HeldBlocks blocks;
            std::vector<void *> first{blocks.carve(48)};
            const uintptr_t chunk = chunkOf(first[0]);
            const size_t room = chunk + Arena::chunkSize - reinterpret_cast<uintptr_t>(first[0]);
            while (first.size() < room / 48) first.push_back(blocks.carve(48));
            ASSERT_EQ(chunkOf(first.back()), chunk);
            for (void *p : first) blocks.giveBack(p);
            std::vector<void *> second;
            while (second.size() < room / row.secondSize) second.push_back(blocks.carve(row.secondSize));
            ASSERT_EQ(chunkOf(second.front()), chunk) << "the emptied chunk is started over";
            ASSERT_EQ(chunkOf(second.back()), chunk);
            for (size_t i = 0; i < row.freedBeforeTheExtraBlock; ++i) blocks.giveBack(second[i]);
            void *extra = blocks.carve(row.secondSize);
            // With a block handed out twice the blocks are left as they are: freeing them would corrupt
            // the arena.
            ASSERT_EQ(blocks.overlaps, 0) << "a block was handed out while live";
            EXPECT_NE(chunkOf(extra), chunk);
            for (size_t i = row.freedBeforeTheExtraBlock; i < second.size(); ++i) {
                blocks.giveBack(second[i]);
                // A chunk stays out of reuse while a block of it is live.
                if (Arena::chunksInUse() - before < blocks.chunksWithBlocks()) {
                    ADD_FAILURE() << "a chunk went back with blocks of it live, after freeing block " << i;
                    break;
                }
            }
            blocks.giveBack(extra);
        }).join();
        EXPECT_EQ(Arena::chunksInUse(), before) << "every chunk is back once its last block is freed";
    }
}

// The module's teardown returns the spare chunks to the heap; a block freed after it (by another
// static's destructor, or at a thread's exit) still returns its chunk to the heap. Teardown is for good,
// so it runs in a child process.
TEST(JsonArena, TeardownFreesTheSparesAndBlocksFreedLaterStillReturnTheirChunks) {
    const int code = inChild([] {
        void *kept = nullptr;
        std::thread([&] {
            std::vector<void *> blocks;
            for (int i = 0; i < 3 * 1364; ++i) blocks.push_back(Arena::carve(48));
            kept = blocks.back();
            blocks.pop_back();
            for (void *p : blocks) Arena::giveBack(p, 48);
        }).join(); // its two full chunks are spares now, its last one holds `kept`
        if (Arena::chunksHeld() - Arena::chunksInUse() < 2) return 1;
        Arena::tearDown();
        if (Arena::chunksHeld() != Arena::chunksInUse()) return 2; // no spare left
        const int64_t held = Arena::chunksHeld();
        std::thread([] { Arena::giveBack(Arena::carve(48), 48); }).join(); // sealed at its exit
        if (Arena::chunksHeld() != held) return 3;
        Arena::giveBack(kept, 48);
        if (Arena::chunksHeld() != held - 1 || Arena::chunksInUse() != held - 1) return 4;
        return 0;
    });
    EXPECT_EQ(code, 0) << "1: no spares before the teardown; 2: spares kept after it; 3: a thread's chunk "
                          "kept after its exit; 4: the chunk of a block freed after the teardown kept";
}
