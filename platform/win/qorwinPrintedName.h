#pragma once
// A name as the programs print it: control characters, the marks and overrides of writing direction (which
// would make one name read as another) and bytes that are not UTF-8 written as escapes (a line feed as \n,
// others as \xHH or \uHHHH), and a backslash as \\ so that an escape cannot be mistaken for the name's own
// text. A name with a line feed in it then stays on the one line it is said in. The host's lines and the
// Windows layer's own (a link not followed) print names through this one function.
#include <string>

namespace qorwin {

std::string printedName(const std::string& name);

} // namespace qorwin
