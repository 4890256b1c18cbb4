#pragma once
// A large drawing's heap on huge pages: opening a hundred thousand paths otherwise spends much of its
// time faulting in fresh memory 4 KB at a time. Where the system lends huge pages to a program that asks
// (transparent huge pages on request), the C library's allocator asks for them once told so in the
// environment it starts with; a program named a large file (4 MB or more) then starts itself again,
// once, with that set. A small drawing is not worth a second start.
namespace hostsim {

class HugePages
{
public:
  // First thing in main. Returns only in the program that goes on: the one started again, or this one
  // when no argument names a large file, the system lends no huge pages, the environment already tunes
  // the allocator, QOR_HUGE_PAGES=0 asks not to, or starting again fails. The setting is not handed down
  // to the program's children.
  static void ask(int argc, char** argv);
};

} // namespace hostsim
