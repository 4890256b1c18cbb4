// JSON text into a node tree: the system's lenient reader (any-case literals, optional colons,
// trailing commas, skipped stray characters), bounded in depth and never reading past the text.
#pragma once

#include <string>

namespace qor {
namespace json {

class Node;

// The root with one reference for the caller, or null when the text is not accepted. Nesting deeper
// than 512 containers is refused: the documents this system writes are a few levels deep.
Node *parseJson(const std::string &text);

} // namespace json
} // namespace qor
