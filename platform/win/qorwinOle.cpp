// OLE drag and drop: global memory blocks, the drop-target registry and the drag loop that plays a
// test's queued path (see win/Ole.h and win/WinTest.h).
#include "win/Ole.h"
#include "win/WinTest.h"
#include "win/WinUser.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace qorwinOle_detail {

// One global memory block: its bytes, and how many GlobalLock calls are not yet matched by
// GlobalUnlock.
struct Block
{
  std::vector<BYTE> bytes;
  int locks = 0;
};

// The block table behind the Global* functions; every read or change of blocks and nextHandle
// takes lock.
struct Globals
{
  std::mutex lock;
  std::map<HGLOBAL, std::unique_ptr<Block>> blocks;
  // Handles come from this counter, starting at 0x10000 and stepping by 0x10, so no handle is null
  // and each allocation gets a new value; a handle that was freed finds no block rather than a
  // later one.
  uintptr_t nextHandle = 0x10000;
};

Globals& globals()
{
  static Globals* theGlobals = new Globals; // blocks may be freed during static destruction
  return *theGlobals;
}

// Looks up a handle without locking, so callers hold globals().lock; answers null for a freed or
// never-made handle.
Block* findBlock(HGLOBAL handle)
{
  auto found = globals().blocks.find(handle);
  return found == globals().blocks.end() ? nullptr : found->second.get();
}

// Drop targets by window, and the path a test queued for the next DoDragDrop: pending says the
// path is still unplayed, and cancel says whether it ends with Esc rather than a button release.
struct Drags
{
  std::mutex lock;
  std::map<HWND, IDropTarget*> targets;
  std::vector<qorwin::DragStep> path;
  bool cancel = false;
  bool pending = false;
};

Drags& drags()
{
  static Drags* theDrags = new Drags;
  return *theDrags;
}

// The registered target of the window or of its nearest ancestor that has one, with a reference.
IDropTarget* targetAt(HWND window, HWND* registered)
{
  HWND desktop = GetDesktopWindow();
  // Walks from the window up through its parents and stops at the desktop or at a window that no
  // longer exists; the guard is scoped to the loop body, so the lock is released before
  // GetAncestor runs.
  for (HWND w = window; w && w != desktop && IsWindow(w); w = GetAncestor(w, GA_PARENT)) {
    std::lock_guard<std::mutex> guard(drags().lock);
    auto found = drags().targets.find(w);
    if (found != drags().targets.end()) {
      // The caller owns this extra reference and must release it.
      found->second->AddRef();
      *registered = w;
      return found->second;
    }
  }
  *registered = nullptr;
  return nullptr;
}

} // namespace qorwinOle_detail

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes)
{
  using namespace qorwinOle_detail;
  // Sizes over 2^31 bytes fail with null before any vector allocation is tried.
  if (bytes > (SIZE_T(1) << 31))
    return nullptr;
  auto block = std::make_unique<Block>();
  block->bytes.assign(bytes, 0); // always zeroed: GMEM_ZEROINIT or not, nothing reads stale bytes
  (void)flags;
  std::lock_guard<std::mutex> guard(globals().lock);
  HGLOBAL handle = reinterpret_cast<HGLOBAL>(globals().nextHandle);
  globals().nextHandle += 0x10;
  globals().blocks[handle] = std::move(block);
  return handle;
}

LPVOID GlobalLock(HGLOBAL handle)
{
  using namespace qorwinOle_detail;
  std::lock_guard<std::mutex> guard(globals().lock);
  Block* block = findBlock(handle);
  if (!block)
    return nullptr;
  // The count lets GlobalUnlock tell when the last lock goes.
  block->locks++;
  // A block of size 0 still gives a pointer, as the system's do.
  return block->bytes.empty() ? static_cast<LPVOID>(block) : block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle)
{
  using namespace qorwinOle_detail;
  std::lock_guard<std::mutex> guard(globals().lock);
  Block* block = findBlock(handle);
  // An unknown or unlocked block answers FALSE; otherwise the answer is TRUE while locks remain,
  // e.g. two locks then one unlock answers TRUE, and the second unlock answers FALSE.
  if (!block || block->locks == 0)
    return FALSE;
  return --block->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
  using namespace qorwinOle_detail;
  std::lock_guard<std::mutex> guard(globals().lock);
  // Answers null on success and returns an unknown handle unchanged; outstanding locks do not stop
  // the free.
  return globals().blocks.erase(handle) ? nullptr : handle;
}

SIZE_T GlobalSize(HGLOBAL handle)
{
  using namespace qorwinOle_detail;
  std::lock_guard<std::mutex> guard(globals().lock);
  Block* block = findBlock(handle);
  return block ? block->bytes.size() : 0;
}

void ReleaseStgMedium(LPSTGMEDIUM medium)
{
  if (!medium)
    return;
  // A medium with pUnkForRelease is released only through that object, and its HGLOBAL is left to
  // it; otherwise an HGLOBAL medium frees its block. Either way the medium is emptied, so a second
  // call does nothing.
  if (medium->pUnkForRelease)
    medium->pUnkForRelease->Release();
  else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal)
    GlobalFree(medium->hGlobal);
  medium->tymed = TYMED_NULL;
  medium->hGlobal = nullptr;
  medium->pUnkForRelease = nullptr;
}

HRESULT RegisterDragDrop(HWND window, IDropTarget* target)
{
  using namespace qorwinOle_detail;
  if (!target)
    return E_INVALIDARG;
  if (!IsWindow(window))
    return DRAGDROP_E_INVALIDHWND;
  std::lock_guard<std::mutex> guard(drags().lock);
  if (drags().targets.count(window))
    return DRAGDROP_E_ALREADYREGISTERED;
  // The table holds its own reference until RevokeDragDrop; a second registration of the same
  // window was refused above.
  target->AddRef();
  drags().targets[window] = target;
  return S_OK;
}

HRESULT RevokeDragDrop(HWND window)
{
  using namespace qorwinOle_detail;
  IDropTarget* target = nullptr;
  {
    std::lock_guard<std::mutex> guard(drags().lock);
    auto found = drags().targets.find(window);
    if (found == drags().targets.end())
      return DRAGDROP_E_NOTREGISTERED;
    target = found->second;
    drags().targets.erase(found);
  }
  // Release runs after the guard's scope has ended, so the target's code runs with drags().lock
  // not held.
  target->Release();
  return S_OK;
}

HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD okEffects, DWORD* effect)
{
  using namespace qorwinOle_detail;
  if (!data || !source || !effect)
    return E_INVALIDARG;
  *effect = DROPEFFECT_NONE;
  // The drag holds the mouse while it runs and lets it go when it ends, so the press that started
  // it keeps no capture afterwards.
  struct Release
  {
    ~Release() { ReleaseCapture(); }
  } release;
  // Takes the queued path once: the swap leaves the shared path empty and pending false, so a
  // later DoDragDrop with nothing queued cancels at once.
  std::vector<qorwin::DragStep> path;
  bool cancel = false;
  {
    std::lock_guard<std::mutex> guard(drags().lock);
    if (drags().pending) {
      path.swap(drags().path);
      cancel = drags().cancel;
      drags().pending = false;
    }
  }
  // With no queued path, the source is told that Esc was pressed and the drag cancels.
  if (path.empty()) {
    source->QueryContinueDrag(TRUE, 0);
    return DRAGDROP_S_CANCEL;
  }

  IDropTarget* current = nullptr;
  HWND currentWindow = nullptr;
  DWORD answer = DROPEFFECT_NONE;
  POINTL where{0, 0};
  // Ends the drag over the current target: DragLeave is called, then the reference from targetAt
  // is dropped.
  auto leave = [&] {
    if (current) {
      current->DragLeave();
      current->Release();
      current = nullptr;
      currentWindow = nullptr;
    }
  };
  HRESULT result = S_OK;
  DWORD keyState = 0;
  // One pass for each step, plus a final pass (i == path.size()) for the release or Esc; any
  // source answer other than S_OK stops the loop early.
  for (size_t i = 0; i <= path.size() && result == S_OK; ++i) {
    if (i < path.size()) {
      const qorwin::DragStep& step = path[i];
      POINT screen{step.x, step.y};
      // Step points are in their window's client coordinates, e.g. (5, 5) in a client whose origin
      // is at screen (100, 200) puts the cursor and where at (105, 205).
      ClientToScreen(step.window, &screen);
      SetCursorPos(screen.x, screen.y);
      where = POINTL{screen.x, screen.y};
      keyState = step.keyState;
      HWND registered = nullptr;
      IDropTarget* under = targetAt(step.window, &registered);
      // Still over the same registered window: the extra reference is dropped and DragOver runs. A
      // different window, or none, gets DragLeave on the old target and DragEnter on the new one.
      if (under && registered == currentWindow) {
        under->Release();
        answer = okEffects;
        current->DragOver(keyState, where, &answer);
      } else {
        leave();
        current = under;
        currentWindow = registered;
        answer = DROPEFFECT_NONE;
        if (current) {
          answer = okEffects;
          if (FAILED(current->DragEnter(data, keyState, where, &answer)))
            answer = DROPEFFECT_NONE;
        }
      }
      // A target may answer effects the source did not allow; only the allowed ones reach
      // GiveFeedback and the drop.
      answer &= okEffects;
      source->GiveFeedback(answer);
      result = source->QueryContinueDrag(FALSE, keyState);
    } else {
      // The end of the path: Esc, or the button let go where the pointer is.
      result = cancel ? source->QueryContinueDrag(TRUE, keyState)
                      : source->QueryContinueDrag(FALSE, keyState & ~DWORD(MK_LBUTTON | MK_RBUTTON | MK_MBUTTON));
      if (result == S_OK)
        result = DRAGDROP_S_CANCEL; // a source that wants to go on past the path gives up here
    }
  }
  // A drop happens only when the source answered DRAGDROP_S_DROP over a target whose last answer
  // allowed some effect; Drop gets the key state with every button released.
  if (result == DRAGDROP_S_DROP && current && answer != DROPEFFECT_NONE) {
    DWORD dropped = answer;
    const DWORD releaseState = keyState & ~DWORD(MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
    if (FAILED(current->Drop(data, releaseState, where, &dropped)))
      dropped = DROPEFFECT_NONE;
    current->Release();
    current = nullptr;
    *effect = dropped & okEffects;
    // A Drop that fails, or leaves no allowed effect, reports DRAGDROP_S_CANCEL with effect NONE.
    return *effect != DROPEFFECT_NONE ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
  }
  leave();
  return DRAGDROP_S_CANCEL;
}

namespace qorwin {

// Replaces any earlier queued path; an empty path leaves nothing pending.
void scriptDrag(const std::vector<DragStep>& path, bool cancel)
{
  using namespace qorwinOle_detail;
  std::lock_guard<std::mutex> guard(drags().lock);
  drags().path = path;
  drags().cancel = cancel;
  drags().pending = !path.empty();
}

bool dragPending()
{
  using namespace qorwinOle_detail;
  std::lock_guard<std::mutex> guard(drags().lock);
  return drags().pending;
}

size_t globalBlockCount()
{
  using namespace qorwinOle_detail;
  std::lock_guard<std::mutex> guard(globals().lock);
  return globals().blocks.size();
}

// Simulates a left-button drag starting at (x, y) in from's client area; answers true only when a
// DoDragDrop took the queued path.
bool dragAndDrop(HWND from, int x, int y, const std::vector<DragStep>& path, bool cancel)
{
  scriptDrag(path, cancel);
  setKeyDown(VK_LBUTTON, true);
  mouseMove(from, x, y);
  mouseDown(from, x, y);
  // Some sources start on the press, others once the pointer moves with the button held.
  if (dragPending())
    mouseMove(from, x + 4, y);
  setKeyDown(VK_LBUTTON, false);
  // A source that never started a drag leaves the path pending; the script is then cleared so it
  // cannot play in a later drag.
  const bool ran = !dragPending();
  scriptDrag({});
  return ran;
}

} // namespace qorwin
