#pragma once
// What the plug-in says (an alert's text, its debugger output) as the host prints it. The framework joins
// folders with '\', which is printed as this system writes a path, '/'. The text's own line breaks start
// lines of their own (each begins with newLine); its empty lines and the spaces that end a line are left
// out; every other character is escaped as a name is (qorwin::printedName). A name the host handed the
// plug-in (the local application-data folder its preference file is kept in) is printed whole wherever the
// text holds it, as every other line prints it: a line feed in it is printed \n and starts no line, and a
// byte of it that is not UTF-8, which reached the plug-in as U+FFFD, is printed \xHH.
#include <string>

namespace hostsim {

std::string printedPluginText(const std::string& text, const std::string& newLine);

// The framework's '\' between folders as '/'.
std::string withSlashes(std::string text);

} // namespace hostsim
