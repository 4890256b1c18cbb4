/*
 * Holds the plug-in module's resources and serves them to the plug-in through the data filter
 * suite. Resources come from add or from the resource folder beside the module, which find loads
 * the first time it runs. newResourceDataFilter looks a resource up and opens a filter, a handle
 * with a read position over the resource's shared bytes. seek, read and unlink then work on that
 * handle until it is closed, and report names the filters left open.
 */
#include "app/Resources.h"

#include "hostapi/DataFilterSuite.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace hostsim {

void Resources::add(int32_t type, int16_t id, const std::string& name, std::string bytes)
{
  // The bytes are shared with every filter opened on them.
  resources_.push_back({type, id, name, std::make_shared<const std::string>(std::move(bytes))});
}

int Resources::loadFolder(const std::string& folder)
{
  namespace fs = std::filesystem;
  std::error_code error;
  // A missing path, or one that is not a folder, adds nothing and returns 0.
  if (!fs::is_directory(folder, error))
    return 0;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file())
      files.push_back(entry.path());
  // Files are added in sorted path order and find takes the first match, so of two files with the
  // same type and id, the one that sorts first wins.
  std::sort(files.begin(), files.end());
  int added = 0;
  for (const fs::path& file : files) {
    // TTTTTTTT_ID[_NAME][.EXT]
    std::string stem = file.filename().string();
    // Everything from the first dot on is dropped. For example, "504E4749_128_logo.png" gives the
    // stem "504E4749_128_logo", type 0x504E4749, id 128 and name "logo".
    stem = stem.substr(0, stem.find('.'));
    // Stems that are too short, or have no '_' right after the eight type characters, are skipped.
    if (stem.size() < 10 || stem[8] != '_')
      continue;
    char* end = nullptr;
    std::string typeText = stem.substr(0, 8);
    unsigned long type = std::strtoul(typeText.c_str(), &end, 16);
    // The file is skipped unless all eight type characters were consumed as hex.
    if (*end)
      continue;
    std::string rest = stem.substr(9);
    // The id ends at the next '_', and the name is the rest of the stem, underscores included.
    size_t separator = rest.find('_');
    std::string idText = rest.substr(0, separator);
    long id = std::strtol(idText.c_str(), &end, 10);
    // An empty id, trailing characters or a value outside int16_t skip the file.
    if (idText.empty() || *end || id < -32768 || id > 32767)
      continue;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A type above 7FFFFFFF keeps its bits through uint32_t into int32_t.
    add(int32_t(uint32_t(type)), int16_t(id),
        separator == std::string::npos ? "" : rest.substr(separator + 1), bytes.str());
    ++added;
  }
  return added;
}

void Resources::loadModuleResources()
{
  if (moduleLoaded_)
    return;
  // Set before loading, so the folder is tried at most once, even when the module path is empty or
  // the folder is missing.
  moduleLoaded_ = true;
  const std::string& module = app_.modulePath();
  if (module.empty())
    return;
  size_t slash = module.find_last_of('/');
  // The dot is searched for only after the last '/', so a dotted folder name is kept:
  // "/a.b/mod.so" gives "/a.b/mod.resources".
  size_t dot = module.find('.', slash == std::string::npos ? 0 : slash + 1);
  loadFolder(module.substr(0, dot) + ".resources");
}

std::shared_ptr<const std::string> Resources::find(int32_t type, int16_t id, const std::string& name)
{
  loadModuleResources();
  for (const Resource& resource : resources_) {
    if (resource.type != type)
      continue;
    // With id 0, an empty name matches nothing, so (type, 0, "") is never found.
    if (id != 0 ? resource.id == id : (!name.empty() && resource.name == name))
      return resource.bytes;
  }
  return nullptr;
}

DataFilter Resources::openFilter(std::shared_ptr<const std::string> bytes)
{
  DataFilter handle = app_.mintHandle<DataFilter>();
  filters_.add(handle, Filter{std::move(bytes), 0});
  return handle;
}

void Resources::report(std::ostream& out) const
{
  if (openFilters())
    out << "Resource filters not closed: " << openFilters() << "\n";
}

namespace hostsimResources_detail {

Resources& resources()
{
  return HostApp::instance().area<Resources>();
}

HostErr newResourceDataFilter(PluginRef plugin, int32_t type, int16_t id, const char* name,
                              DataFilter* outFilter)
{
  if (!plugin || plugin != HostApp::instance().pluginRef() || !outFilter)
    return kHostErrBadParameter;
  auto bytes = resources().find(type, id, name ? name : "");
  if (!bytes)
    return kHostErrNotFound;
  *outFilter = resources().openFilter(std::move(bytes));
  return kHostNoErr;
}

HostErr seekDataFilter(DataFilter filter, int32_t position)
{
  Resources::Filter* found = resources().findFilter(filter);
  // The position may equal the size, which leaves the filter at the end.
  if (!found || position < 0 || size_t(position) > found->bytes->size())
    return kHostErrBadParameter;
  found->position = size_t(position);
  return kHostNoErr;
}

HostErr readDataFilter(DataFilter filter, char* buffer, int32_t* inOutCount)
{
  Resources::Filter* found = resources().findFilter(filter);
  // A null buffer is accepted only with a count of 0.
  if (!found || !inOutCount || *inOutCount < 0 || (!buffer && *inOutCount > 0))
    return kHostErrBadParameter;
  // Reads at most what remains. With 10 bytes, position 8 and a request for 5, two bytes are
  // copied and *inOutCount becomes 2; at the end, a read copies 0 bytes and still succeeds.
  size_t count = std::min(size_t(*inOutCount), found->bytes->size() - found->position);
  if (count)
    std::memcpy(buffer, found->bytes->data() + found->position, count);
  found->position += count;
  *inOutCount = int32_t(count);
  return kHostNoErr;
}

HostErr unlinkDataFilter(DataFilter filter, DataFilter* outPrevious)
{
  // An unknown or already closed filter fails; on success, there is never a previous filter to
  // hand back.
  if (!outPrevious || !resources().closeFilter(filter))
    return kHostErrBadParameter;
  *outPrevious = nullptr;
  return kHostNoErr;
}

void install(HostApp& app)
{
  app.area<Resources>();
  auto& suite = app.publishSuite<DataFilterSuite>(kDataFilterSuiteName, kDataFilterSuiteVersion);
  suite.newResourceDataFilter = &newResourceDataFilter;
  suite.seekDataFilter = &seekDataFilter;
  suite.readDataFilter = &readDataFilter;
  suite.unlinkDataFilter = &unlinkDataFilter;
}

const AreaInstaller installer(10, &install);

} // namespace hostsimResources_detail

} // namespace hostsim
