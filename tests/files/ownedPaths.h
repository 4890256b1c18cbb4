// What the file tests make and read of paths: a file or folder given an owner and mode, and the times a line
// stands in a program's output.
#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ownedPaths {

// How many times part stands in text, overlapping ones too.
inline std::size_t count(const std::string& text, const std::string& part)
{
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

// The path (a link itself, not what it names) given to uid and its group uid; mode, but for a link.
inline void own(const std::string& path, uid_t uid, mode_t mode)
{
  ASSERT_EQ(::lchown(path.c_str(), uid, uid), 0) << path;
  if (!std::filesystem::is_symlink(path)) {
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
  }
}

// A folder made at path (and any missing above it), the owner's with mode; its path.
inline std::string made(const std::string& path, uid_t owner, mode_t mode)
{
  std::filesystem::create_directories(path);
  own(path, owner, mode);
  return path;
}

// text with every name in it replaced by by.
inline std::string replaced(std::string text, const std::string& name, const std::string& by)
{
  for (std::size_t at; (at = text.find(name)) != std::string::npos;)
    text.replace(at, name.size(), by);
  return text;
}

} // namespace ownedPaths
