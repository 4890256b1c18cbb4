#include "app/PluginText.h"

#include "win/WinFileSystem.h"
#include "win/qorwinPrintedName.h"
#include "win/qorwinTextCodec.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace hostsim {

namespace hostsimPluginText_detail {

// A name as the plug-in's text holds it, and as it is printed.
struct KnownName
{
  std::string written, printed;
};

// How a name reaches the plug-in's texts: through UTF-16 (a byte that is not UTF-8 becomes U+FFFD), with
// '\' as '/' and, as the framework's alerts have it, a return as a line feed.
std::string asWritten(const std::string& name)
{
  const std::u16string wide = qorwin::codec::toUtf16(name);
  std::string text = withSlashes(qorwin::codec::toUtf8(wide.data(), wide.size()));
  for (size_t at = 0; (at = text.find('\r', at)) != std::string::npos; ++at)
    if (at + 1 < text.size() && text[at + 1] == '\n')
      text.erase(at, 1);
    else
      text[at] = '\n';
  return text;
}

// The plug-in names the folder only with its own folder inside it, so only that is taken for the name.
std::vector<KnownName> knownNames()
{
  std::vector<KnownName> names;
  if (const std::string folder = qorwin::localAppDataFolder(); !folder.empty())
    names.push_back(
        {asWritten(folder) + "/Tessfold", qorwin::printedName(withSlashes(folder)) + "/Tessfold"});
  return names;
}

} // namespace hostsimPluginText_detail

std::string withSlashes(std::string text)
{
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

std::string printedPluginText(const std::string& text, const std::string& newLine)
{
  using namespace hostsimPluginText_detail;
  const std::vector<KnownName> names = knownNames();
  const std::string slashed = withSlashes(text);
  std::string out, line, raw;
  // The text's own characters since the last name are escaped once the run of them ends.
  auto flushRaw = [&](bool lineEnds) {
    if (lineEnds)
      while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\r'))
        raw.pop_back();
    line += qorwin::printedName(raw);
    raw.clear();
  };
  auto endLine = [&] {
    flushRaw(true);
    if (!line.empty())
      out += (out.empty() ? "" : newLine) + line;
    line.clear();
  };
  for (size_t i = 0; i < slashed.size();) {
    const auto name = std::find_if(names.begin(), names.end(), [&](const KnownName& known) {
      return std::string_view(slashed).substr(i, known.written.size()) == known.written;
    });
    if (name != names.end()) {
      flushRaw(false);
      line += name->printed;
      i += name->written.size();
    } else if (slashed[i] == '\n') {
      endLine();
      ++i;
    } else {
      raw += slashed[i++];
    }
  }
  endLine();
  return out;
}

} // namespace hostsim
