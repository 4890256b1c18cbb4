#pragma once
// A name as the programs print it: control characters, the marks and overrides of writing direction (which
// would make one name read as another), the characters that draw nothing (which hide a character of it, or a
// whole text) and bytes that are not UTF-8 written as escapes (a line feed as \n, others as \xHH, \uHHHH or,
// past U+FFFF, \UHHHHHHHH), and a backslash as \\ so that an escape cannot be mistaken for the name's own
// text. Of the characters that draw nothing, the joiners stay where they join two letters past ASCII, and
// the variation selectors right after such a letter: there the text needs them to read right. A name with
// a line feed in it then stays on the one line it is said in. The host's lines and the Windows layer's own
// (a link not followed) print names through this one function. A text from outside that a message quotes (a
// drawing's id or value, a typed word, a window's text) is printed through it too, so that every line
// escapes the same characters the same way, once.
#include <cstddef>
#include <string>
#include <string_view>

namespace qorwin {

std::string printedName(std::string_view name);

// How much of text a message that cuts it short to at most `most` bytes keeps: the longest start that ends
// where a character ends (a byte that is not UTF-8 is a character of its own, as printedName shows it). A
// text is cut so before it is printed, never inside a character or an escape.
size_t printedCut(std::string_view text, size_t most);

} // namespace qorwin
