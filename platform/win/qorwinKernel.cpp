// Kernel services: last error, thread and process ids, kernel handles, system time, the held-key
// table, the version query, the thread snapshot, and the reset of the whole layer for tests.
#include "qorwinState.h"
#include "win/WinBase.h"
#include "win/WinTest.h"

#include <algorithm>
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/syscall.h>
#include <unistd.h>

namespace qorwin_detail {

// Each thread keeps its own last error, so one thread's SetLastError never changes what another
// thread's GetLastError returns.
thread_local DWORD lastError = 0;

// One entry of the handle table: a snapshot uses threads and next as a cursor, while a thread uses
// only threadId.
struct KernelObject
{
  enum Kind
  {
    Snapshot,
    Thread
  } kind;
  std::vector<THREADENTRY32> threads; // a snapshot's entries
  size_t next = 0;
  DWORD threadId = 0;
};

// The handle table, guarded by lock. Permanent values pass CloseHandle without being erased, and
// nextHandle only grows, so a closed handle's value is never handed out again.
struct KernelHandles
{
  std::mutex lock;
  std::map<uintptr_t, KernelObject> objects;
  std::vector<uintptr_t> permanent;
  uintptr_t nextHandle = 0x100;
};

KernelHandles& kernelHandles()
{
  // Allocated once and never deleted, so the table stays usable even from code running during
  // static destruction.
  static KernelHandles* table = new KernelHandles;
  return *table;
}

void addPermanentHandle(HANDLE handle)
{
  auto& table = kernelHandles();
  std::lock_guard<std::mutex> guard(table.lock);
  auto value = reinterpret_cast<uintptr_t>(handle);
  // A value added twice is stored once.
  if (std::find(table.permanent.begin(), table.permanent.end(), value) == table.permanent.end())
    table.permanent.push_back(value);
}

HANDLE addKernelObject(KernelObject object)
{
  auto& table = kernelHandles();
  std::lock_guard<std::mutex> guard(table.lock);
  // Handles step by 4 from 0x100, giving 0x100, 0x104, 0x108, and so on.
  uintptr_t handle = table.nextHandle;
  table.nextHandle += 4;
  table.objects.emplace(handle, std::move(object));
  return reinterpret_cast<HANDLE>(handle);
}

// 100 ns units since 1601 of a time in 100 ns units since 1970.
FILETIME fileTimeFromUnix(ULONGLONG hundredNs)
{
  ULONGLONG value = hundredNs + 116444736000000000ULL;
  return FILETIME{static_cast<DWORD>(value & 0xFFFFFFFF), static_cast<DWORD>(value >> 32)};
}

// When a thread of this process started, from /proc: boot time plus its start in clock ticks.
bool threadStartTime(DWORD threadId, FILETIME* out)
{
  std::ifstream stat("/proc/self/task/" + std::to_string(threadId) + "/stat");
  std::string line;
  if (!std::getline(stat, line))
    return false;
  // The thread name sits in parentheses and may itself contain ')', so the last one ends it; the
  // +2 skips ") ".
  auto close = line.rfind(')');
  if (close == std::string::npos)
    return false;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  // Field 3 (state) is the first after the name; the start time is field 22.
  for (int i = 3; i <= 22; ++i)
    if (!(fields >> field))
      return false;
  // The start time counts clock ticks since boot. For example, with 100 ticks per second, 250
  // ticks becomes 250 * 10000000 / 100 = 25,000,000 units, which is 2.5 s after btime.
  ULONGLONG ticks = std::stoull(field);
  ULONGLONG bootSeconds = 0;
  std::ifstream procStat("/proc/stat");
  // If no btime line is found, bootSeconds stays 0 and the result is measured from 1970 itself.
  while (std::getline(procStat, line))
    if (line.compare(0, 6, "btime ") == 0)
      bootSeconds = std::stoull(line.substr(6));
  long perSecond = sysconf(_SC_CLK_TCK);
  if (perSecond <= 0)
    perSecond = 100;
  *out =
      fileTimeFromUnix(bootSeconds * 10000000ULL + ticks * 10000000ULL / static_cast<ULONGLONG>(perSecond));
  return true;
}

} // namespace qorwin_detail

DWORD GetLastError()
{
  return qorwin_detail::lastError;
}

void SetLastError(DWORD error)
{
  qorwin_detail::lastError = error;
}

DWORD GetCurrentThreadId()
{
  // This is the kernel's thread id, the same number that names the entries under /proc/self/task
  // used by the snapshot and OpenThread.
  return static_cast<DWORD>(syscall(SYS_gettid));
}

DWORD GetCurrentProcessId()
{
  return static_cast<DWORD>(getpid());
}

BOOL CloseHandle(HANDLE handle)
{
  auto& table = qorwin_detail::kernelHandles();
  std::lock_guard<std::mutex> guard(table.lock);
  auto value = reinterpret_cast<uintptr_t>(handle);
  // A permanent handle reports success and stays open. Any other handle is erased, so closing it a
  // second time fails with ERROR_INVALID_HANDLE.
  if (std::find(table.permanent.begin(), table.permanent.end(), value) != table.permanent.end())
    return TRUE;
  if (!table.objects.erase(value)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

void GetSystemTimeAsFileTime(LPFILETIME time)
{
  if (!time)
    return;
  using namespace std::chrono;
  // Dividing by 100 truncates nanoseconds to whole 100 ns units.
  auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  *time = qorwin_detail::fileTimeFromUnix(static_cast<ULONGLONG>(since / 100));
}

// Keys.

SHORT GetAsyncKeyState(int key)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  auto it = state().keys.find(key);
  // Only the held bit 0x8000 is ever set. The table does not record presses since the last call,
  // and a missing key counts as up.
  return it != state().keys.end() && it->second ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetKeyState(int key)
{
  // This reads the same table as GetAsyncKeyState, so the two calls always agree.
  return GetAsyncKeyState(key);
}

// Version.

ULONGLONG VerSetConditionMask(ULONGLONG mask, DWORD typeBit, BYTE condition)
{
  // Each type bit i owns the three mask bits starting at 3*i. For example, typeBit 0x2 with
  // condition 3 ORs in 3 << 3 = 0x18. Because the value is ORed, conditions already in the mask
  // are kept.
  for (int index = 0; index < 8; ++index)
    if (typeBit & (1u << index))
      mask |= static_cast<ULONGLONG>(condition & 7) << (index * 3);
  return mask;
}

BOOL VerifyVersionInfoW(LPOSVERSIONINFOEXW info, DWORD typeMask, ULONGLONG conditionMask)
{
  using namespace qorwin_detail;
  if (!info || !typeMask) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD major, minor, servicePack;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    major = state().osMajor;
    minor = state().osMinor;
    servicePack = state().osServicePack;
  }
  // This finds the three-bit condition stored for a single type bit. A bit that is not a single
  // power of two below 1<<8 yields 0.
  auto condition = [&](DWORD bit) {
    for (int index = 0; index < 8; ++index)
      if (bit == (1u << index))
        return static_cast<int>((conditionMask >> (index * 3)) & 7);
    return 0;
  };
  // Major, minor and service pack form one version number, compared as a whole as the system does.
  struct Field
  {
    DWORD bit;
    DWORD system;
    DWORD wanted;
  };
  Field fields[] = {{VER_MAJORVERSION, major, info->dwMajorVersion},
                    {VER_MINORVERSION, minor, info->dwMinorVersion},
                    {VER_SERVICEPACKMAJOR, servicePack, info->wServicePackMajor}};
  int cmp = 0;
  int op = 0;
  for (auto& f : fields) {
    if (!(typeMask & f.bit))
      continue;
    // The operator comes from the first field selected in typeMask. Conditions stored for later
    // fields are not read.
    if (!op)
      op = condition(f.bit);
    // Once a field differs, the later fields are skipped. For example, system 10.0 against wanted
    // 6.1 with major and minor selected gives cmp = 1 from the major version alone, so
    // VER_GREATER_EQUAL holds.
    if (cmp == 0)
      cmp = f.system < f.wanted ? -1 : (f.system > f.wanted ? 1 : 0);
  }
  bool ok = false;
  switch (op) {
  case VER_EQUAL:
    ok = cmp == 0;
    break;
  case VER_GREATER:
    ok = cmp > 0;
    break;
  case VER_GREATER_EQUAL:
    ok = cmp >= 0;
    break;
  case VER_LESS:
    ok = cmp < 0;
    break;
  case VER_LESS_EQUAL:
    ok = cmp <= 0;
    break;
  // This is also reached when no selected field has a condition, since op then stays 0.
  default:
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!ok)
    SetLastError(ERROR_OLD_WIN_VERSION);
  return ok ? TRUE : FALSE;
}

// Thread snapshot.

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD)
{
  using namespace qorwin_detail;
  // Only a thread snapshot is supported. The second argument is ignored, and every entry belongs
  // to this process.
  if (!(flags & TH32CS_SNAPTHREAD)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  KernelObject snapshot{KernelObject::Snapshot, {}, 0, 0};
  DIR* dir = opendir("/proc/self/task");
  if (!dir)
    return INVALID_HANDLE_VALUE;
  std::vector<DWORD> ids;
  while (dirent* entry = readdir(dir))
    if (entry->d_name[0] >= '0' && entry->d_name[0] <= '9')
      ids.push_back(static_cast<DWORD>(std::stoul(entry->d_name)));
  closedir(dir);
  // Entries are sorted by ascending id, so walking a snapshot is repeatable while its threads
  // live.
  std::sort(ids.begin(), ids.end());
  for (DWORD id : ids) {
    THREADENTRY32 e{};
    e.dwSize = sizeof(THREADENTRY32);
    e.th32ThreadID = id;
    e.th32OwnerProcessID = GetCurrentProcessId();
    snapshot.threads.push_back(e);
  }
  // The snapshot stays in the table until CloseHandle erases it.
  return addKernelObject(std::move(snapshot));
}

BOOL Thread32First(HANDLE snapshot, LPTHREADENTRY32 entry)
{
  using namespace qorwin_detail;
  auto& table = kernelHandles();
  std::lock_guard<std::mutex> guard(table.lock);
  auto it = table.objects.find(reinterpret_cast<uintptr_t>(snapshot));
  if (!entry || it == table.objects.end() || it->second.kind != KernelObject::Snapshot) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Calling First again restarts the walk. An empty snapshot returns FALSE without setting an
  // error.
  it->second.next = 0;
  if (it->second.threads.empty())
    return FALSE;
  *entry = it->second.threads[it->second.next++];
  return TRUE;
}

BOOL Thread32Next(HANDLE snapshot, LPTHREADENTRY32 entry)
{
  using namespace qorwin_detail;
  auto& table = kernelHandles();
  std::lock_guard<std::mutex> guard(table.lock);
  auto it = table.objects.find(reinterpret_cast<uintptr_t>(snapshot));
  if (!entry || it == table.objects.end() || it->second.kind != KernelObject::Snapshot) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Walking past the end sets ERROR_NO_MORE_FILES and leaves next unchanged, so every further call
  // fails the same way.
  if (it->second.next >= it->second.threads.size()) {
    SetLastError(18); // ERROR_NO_MORE_FILES
    return FALSE;
  }
  *entry = it->second.threads[it->second.next++];
  return TRUE;
}

HANDLE OpenThread(DWORD, BOOL, DWORD threadId)
{
  using namespace qorwin_detail;
  // Only threads of this process are found, since the check looks under /proc/self/task. A failure
  // returns nullptr, not INVALID_HANDLE_VALUE.
  if (access(("/proc/self/task/" + std::to_string(threadId)).c_str(), F_OK) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return addKernelObject(KernelObject{KernelObject::Thread, {}, 0, threadId});
}

BOOL GetThreadTimes(HANDLE thread, LPFILETIME creation, LPFILETIME exit, LPFILETIME kernel, LPFILETIME user)
{
  using namespace qorwin_detail;
  DWORD id;
  {
    auto& table = kernelHandles();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.objects.find(reinterpret_cast<uintptr_t>(thread));
    if (it == table.objects.end() || it->second.kind != KernelObject::Thread) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    // The id is copied before the lock is released, so the /proc reads below run without holding
    // the table.
    id = it->second.threadId;
  }
  FILETIME start{};
  // This fails if the thread has exited since OpenThread, because its /proc entry is gone.
  if (!threadStartTime(id, &start)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (creation)
    *creation = start;
  // Exit, kernel and user times are always written as zero. Each output pointer may be null.
  if (exit)
    *exit = FILETIME{};
  if (kernel)
    *kernel = FILETIME{};
  if (user)
    *user = FILETIME{};
  return TRUE;
}

// Test helpers.

namespace qorwin {

void setKeyDown(int virtualKey, bool down)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  state().keys[virtualKey] = down;
}

void setSystemVersion(DWORD major, DWORD minor, WORD servicePackMajor)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  state().osMajor = major;
  state().osMinor = minor;
  state().osServicePack = servicePackMajor;
}

void resetState()
{
  using namespace qorwin_detail;
  auto& s = state();
  // Only windows of the calling thread are destroyed through DestroyWindow.
  DWORD thread = GetCurrentThreadId();
  // Windows of this thread get their messages; those of other threads are dropped silently.
  for (;;) {
    HWND next = nullptr;
    {
      // Each round scans the map afresh under the lock. DestroyWindow is then called with the lock
      // released, and it may have changed the map by the next scan.
      std::lock_guard<std::mutex> guard(s.lock);
      for (auto& entry : s.windows) {
        Window* w = entry.second.get();
        // Windows already being destroyed are skipped, which keeps the loop from picking the same
        // window again.
        if (w->thread == thread && !w->destroying && (!w->parent || w->parent == HWND_MESSAGE)) {
          next = w->handle;
          break;
        }
      }
    }
    if (!next)
      break;
    DestroyWindow(next);
  }
  {
    std::lock_guard<std::mutex> guard(s.lock);
    // After the loop, every remaining window, including other threads', is dropped without
    // messages.
    s.windows.clear();
    s.topLevel.clear();
    s.messageOnly.clear();
    s.classes.clear();
    s.timers.clear();
    // Queues are kept but emptied, and their quit flags are cleared.
    for (auto& q : s.queues) {
      q.second->posted.clear();
      q.second->quit = false;
    }
    s.manualClock = 0;
    s.realTimeClock = false;
    s.focus = s.active = nullptr;
    s.keys.clear();
    // The reported version returns to 10.0 with service pack 0.
    s.osMajor = 10;
    s.osMinor = 0;
    s.osServicePack = 0;
    // This is called while the lock is still held.
    wakeAllLocked();
  }
  resetUiState();
  resetDisplay();
  clearDebugOutput();
}

} // namespace qorwin
