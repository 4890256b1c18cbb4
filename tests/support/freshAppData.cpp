// Every test gets its own local application-data folder, so tests that start the plug-in in parallel never
// share (or race on) one preference file, and each starts as a first run: under ctest, where each test is a
// process of its own, and as much when a whole test program runs its tests one after another in one
// process (a test that used up the first run's welcome, or left a preference behind, changes nothing for
// the next). A test program run by hand, outside ctest, gets its folders below the temporary folder:
// never the user's own, whose preference file the tests would change and delete.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace freshAppData_detail {

void useFreshFolder(const std::string& path)
{
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
  std::filesystem::create_directories(path, ignored);
  ::setenv("LOCALAPPDATA", path.c_str(), 1);
}

void removeFolder(const std::string& path)
{
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

// The process's folder is in use from the start, for what runs before the first test; each test then
// gets a folder of its own below it, removed when the test ends. The variable is set again at every
// start, so a test that pointed it elsewhere leaves nothing for the next.
class FreshAppData : public ::testing::EmptyTestEventListener
{
public:
  FreshAppData()
  {
    std::error_code ignored;
    const char* given = std::getenv("LOCALAPPDATA");
    const std::string base = given && *given ? std::string(given)
                                             : (std::filesystem::temp_directory_path(ignored) / "qor-test-appdata").string();
    process_ = base + "/process-" + std::to_string(::getpid());
    useFreshFolder(process_);
  }

  ~FreshAppData() override
  {
    // A forked child that ends through exit() leaves its parent's folder alone.
    if (::getpid() == owner_)
      removeFolder(process_);
  }

  void OnTestStart(const ::testing::TestInfo&) override
  {
    test_ = process_ + "/test-" + std::to_string(++tests_);
    useFreshFolder(test_);
  }

  void OnTestEnd(const ::testing::TestInfo&) override
  {
    ::setenv("LOCALAPPDATA", process_.c_str(), 1);
    removeFolder(test_);
  }

private:
  const pid_t owner_ = ::getpid();
  std::string process_, test_;
  int tests_ = 0;
};

// GoogleTest owns (and deletes) the listeners it is given.
const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshAppData);
  return true;
}();

} // namespace freshAppData_detail
