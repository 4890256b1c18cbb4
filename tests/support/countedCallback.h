// A framework callback that counts its runs and its deletions in a tally, for tests of who frees a
// callback object and when. Its storage is not given back while a test runs: a deletion leaves a dead
// callback of the same class in its place, so that a second deletion, or a run after one, is counted
// and shows as a failure instead of touching freed memory. A test that makes them gives the storage
// back at its end (`KeptCallbackStorage`).
#pragma once

#include "utils/qorutilsCallback.h"

#include <cstddef>
#include <new>
#include <vector>

namespace qortest {

// What became of one callback object: made (with its clones), runs, deletions, runs after a deletion.
struct Tally
{
  explicit Tally(char letter = 0) : letter(letter) {}
  char letter;
  int made = 0;
  int runs = 0;
  int frees = 0;
  int runsAfterFree = 0;
};

struct CountedCallback : qor::utils::Callback
{
  explicit CountedCallback(Tally& tally, bool dead = false) : tally(tally), dead(dead)
  {
    if (!dead)
      ++tally.made;
  }
  ~CountedCallback() override
  {
    ++tally.frees;
    lastFreed = &tally;
  }
  void execute() override { ++(dead ? tally.runsAfterFree : tally.runs); }
  // A clone counts in the same tally.
  Callback* clone() const override { return new CountedCallback(tally); }

  static void* operator new(std::size_t size)
  {
    blocks.push_back(::operator new(size));
    return blocks.back();
  }
  static void operator delete(void* place) { ::new (place) CountedCallback(*lastFreed, true); }

  Tally& tally;
  bool dead;
  static inline Tally* lastFreed = nullptr;
  static inline std::vector<void*> blocks;
};

// Gives the counted callbacks' storage back as it goes; the objects in it are dead, or were never
// deleted (which the test reports).
struct KeptCallbackStorage
{
  KeptCallbackStorage() = default;
  KeptCallbackStorage(const KeptCallbackStorage&) = delete;
  KeptCallbackStorage& operator=(const KeptCallbackStorage&) = delete;
  ~KeptCallbackStorage()
  {
    for (void* block : CountedCallback::blocks)
      ::operator delete(block);
    CountedCallback::blocks.clear();
  }
};

} // namespace qortest
