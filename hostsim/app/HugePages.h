#pragma once
// The heap on huge pages: opening a hundred thousand paths otherwise spends much of its time faulting in
// fresh memory 4 KB at a time. Where the system lends huge pages to a program that asks (transparent huge
// pages on request, or always), the heap is grown once at the start by as much as a drawing of a million
// paths takes, and that range is marked for huge pages. Only what is touched becomes memory, so every run
// has its heap so, whatever the size of its files: a drawing written small is opened as fast as the same
// drawing padded, and no run pays for a second start of the program.
#include <cstddef>

namespace hostsim {

class HugePages
{
public:
  // First thing in main. Does nothing where the system lends no huge pages, QOR_HUGE_PAGES=0 asks not to
  // (for a memory profiler that watches the program, say), GLIBC_TUNABLES tunes the allocator, or the
  // allocator is not the C library's own (a sanitizer's).
  static void ask();
  // The bytes of the heap marked for huge pages by ask(): 0 where it did not mark any.
  static size_t marked();
};

} // namespace hostsim
