#pragma once
// A file name as the program prints it: control characters and bytes that are not UTF-8 written as escapes
// (a line feed as \n, others as \xHH or \uHHHH), and a backslash as \\ so that an escape cannot be mistaken
// for the name's own text.
// A name with a line feed in it then stays on the one line it is said in.
#include <string>

namespace hostsim {

std::string printedName(const std::string& name);

} // namespace hostsim
