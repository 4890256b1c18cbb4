// Every test process gets its own local application-data folder, so tests that start the plug-in in
// parallel never share (or race on) one preference file, and each starts as a first run. A test program
// run by hand, outside ctest, gets one below the temporary folder: never the user's own, whose
// preference file the tests would change and delete.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace freshAppData_detail {

struct FreshAppData
{
  std::string path;

  FreshAppData()
  {
    std::error_code ignored;
    const char* given = std::getenv("LOCALAPPDATA");
    const std::string base = given && *given ? std::string(given)
                                             : (std::filesystem::temp_directory_path(ignored) / "qor-test-appdata").string();
    path = base + "/process-" + std::to_string(::getpid());
    std::filesystem::remove_all(path, ignored);
    std::filesystem::create_directories(path, ignored);
    ::setenv("LOCALAPPDATA", path.c_str(), 1);
  }

  ~FreshAppData()
  {
    if (path.empty())
      return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

const FreshAppData freshAppData;

} // namespace freshAppData_detail
