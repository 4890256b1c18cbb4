#pragma once
// Who may read a file, as its owner, group, mode and access list let the system's users read it: a drawing
// file as the run read it, and what a file the program names for its result (or finds at that name) lets
// read. A result whose name the program chose may let read no one the drawing's file did not.
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace hostsim {

class FileReaders
{
public:
  // Nothing known: a drawing that was not read from a file. It lets no one but its owner read.
  FileReaders() = default;
  // The file open as fd (a descriptor of any kind, O_PATH too), its access list read with it; none known
  // when it cannot be looked at.
  static FileReaders of(int fd);
  // A file of owner and group with mode, and no access list: a result about to be made.
  static FileReaders made(uid_t owner, gid_t group, mode_t mode);

  bool known() const { return known_; }
  bool regular() const { return regular_; }
  uid_t owner() const { return owner_; }
  gid_t group() const { return group_; }
  mode_t mode() const { return mode_; }

  // Whether user may read the file: root; its owner, who may let anyone read it; and whoever its access
  // list (else its mode) lets, checked as the system checks it (an entry for the user; else the group
  // class, where one of the user's groups is named; else the others).
  bool mayRead(uid_t user) const;
  // Whether every user may read it.
  bool everyoneMayRead() const;
  // Whether every user this file lets read it may read other: its owner, and everyone its mode and access
  // list let read. A group is judged by what other lets its members read (all of them where other lets
  // everyone, else only other's own group where its group class reads and no user's entry says otherwise),
  // and this file's others by other's where both have one group; anything else counts as a reader other
  // does not let read.
  bool within(const FileReaders& other) const;

private:
  struct Entry
  {
    bool user = false; // else a group
    unsigned id = 0;
    unsigned permissions = 0;
  };
  // The read permission a class has once the mask (where there is an access list) is applied.
  bool groupObjectReads() const;
  bool entryReads(const Entry& entry) const;
  // Whether every member of group may read this file.
  bool membersMayRead(gid_t group) const;

  bool known_ = false;
  bool regular_ = false;
  uid_t owner_ = 0;
  gid_t group_ = 0;
  mode_t mode_ = 0;
  // The named users and groups of its access list, and its mask (all bits without a list).
  std::vector<Entry> named_;
  unsigned mask_ = 7;
  unsigned groupObject_ = 0;
};

// The process's file-mode creation mask, read without changing it.
mode_t processUmask();

// Gives the file open as to the access list of the file open as from (a descriptor of any kind), or none
// where from has none. False with errno set when it cannot; a file system without access lists has none.
bool copyAccessList(int from, int to);

} // namespace hostsim
