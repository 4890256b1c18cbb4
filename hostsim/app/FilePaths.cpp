/*
 * Stores path strings behind never-reused handles and backs the File Path Suite functions with
 * them. Paths arrive as UTF-16 host strings or as file specs and are stored as UTF-8. They are
 * read back whole or as the final name through the Unicode string area. Paths not released by the
 * end are reported.
 */
#include "app/FilePaths.h"

#include "app/Encoding.h"
#include "app/UnicodeStrings.h"
#include "hostapi/FilePathSuite.h"

#include <cstring>
#include <ostream>

namespace hostsim {

HostErr FilePaths::write(FilePathHandle* out, std::string path)
{
  if (!out)
    return kHostErrBadParameter;
  // A null handle asks for a new object. A non-null handle must still be live, otherwise the call
  // fails without creating anything.
  if (!*out) {
    *out = app_.mintHandle<FilePathHandle>();
    paths_.add(*out, std::move(path));
    return kHostNoErr;
  }
  std::string* stored = paths_.find(*out);
  if (!stored)
    return kHostErrBadParameter;
  *stored = std::move(path);
  return kHostNoErr;
}

void FilePaths::report(std::ostream& out) const
{
  if (liveCount())
    out << "File paths not released: " << liveCount() << "\n";
}

namespace hostsimFilePaths_detail {

FilePaths& paths()
{
  return HostApp::instance().area<FilePaths>();
}

HostErr releaseFilePath(FilePathHandle path)
{
  return paths().release(path) ? kHostNoErr : kHostErrBadParameter;
}

// The bool8 argument is not used. An invalid host string fails before any path object is touched.
HostErr filePathFromText(HostString pathText, bool8, FilePathHandle* outPath)
{
  std::u16string text;
  if (!HostApp::instance().area<UnicodeStrings>().read(pathText, text))
    return kHostErrBadParameter;
  return paths().write(outPath, utf16ToUtf8(text));
}

HostErr filePathFromFileSpec(const HostFileSpec* spec, FilePathHandle* outPath)
{
  if (!spec)
    return kHostErrBadParameter;
  // strnlen stops at the array's end, so a spec whose path fills the whole array without a
  // terminator is still read within its bounds.
  return paths().write(outPath, std::string(spec->path, strnlen(spec->path, sizeof(spec->path))));
}

HostErr getFilePathFileName(FilePathHandle path, bool8, HostString* outName)
{
  const std::string* stored = paths().find(path);
  if (!stored)
    return kHostErrBadParameter;
  // The name is whatever follows the last slash: "/a/b.ai" gives "b.ai", "/a/" gives an empty
  // name, and a path with no slash is returned whole.
  size_t slash = stored->find_last_of('/');
  std::string name = slash == std::string::npos ? *stored : stored->substr(slash + 1);
  return HostApp::instance().area<UnicodeStrings>().writeUtf8(outName, name);
}

HostErr getFilePathFullPath(FilePathHandle path, bool8, HostString* outPath)
{
  const std::string* stored = paths().find(path);
  if (!stored)
    return kHostErrBadParameter;
  return HostApp::instance().area<UnicodeStrings>().writeUtf8(outPath, *stored);
}

void install(HostApp& app)
{
  app.area<FilePaths>();
  auto& suite = app.publishSuite<FilePathSuite>(kFilePathSuiteName, kFilePathSuiteVersion);
  suite.releaseFilePath = &releaseFilePath;
  suite.filePathFromText = &filePathFromText;
  suite.filePathFromFileSpec = &filePathFromFileSpec;
  suite.getFilePathFileName = &getFilePathFileName;
  suite.getFilePathFullPath = &getFilePathFullPath;
}

// Priority 10 runs after the catalogue at 0, so the File Path Suite table already exists when its
// positions are set.
const AreaInstaller installer(10, &install);

} // namespace hostsimFilePaths_detail

} // namespace hostsim
