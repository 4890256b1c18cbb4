/*
 * Connects widgets to OLE drag and drop with Unicode text. A target attaches to one widget's
 * control and checks each drag against that widget through accepting; it then reports moves and
 * hands dropped text over as UTF-8. The start functions copy UTF-16 text into a global block and
 * run a copy drag from it.
 */
#include "pui/qorpuiWinMfcDragDrop.h"

#include "aip/qoraipHostStrings.h"
#include "pui/qorpuiDragDropWidgets.h"
#include "pui/qorpuiWidget.h"

#include <cstring>

namespace qor {
namespace pui {

bool WinMfcDragDropTarget::attach(Widget* target)
{
  if (!target || !target->control())
    return false;
  // The widget is kept even when registration fails; the result only tells whether registration
  // succeeded.
  widget = target;
  return Register(target->control()) != FALSE;
}

DroppableWidget* WinMfcDragDropTarget::accepting(CWnd* window, COleDataObject* data) const
{
  if (!widget || !window || window->m_hWnd != widget->control()->m_hWnd)
    return nullptr;
  auto* droppable = dynamic_cast<DroppableWidget*>(widget);
  if (!droppable || !droppable->acceptsDrops())
    return nullptr;
  if (!data || !data->IsDataAvailable(CF_UNICODETEXT))
    return nullptr;
  return droppable;
}

DROPEFFECT WinMfcDragDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD, CPoint)
{
  return accepting(window, data) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT WinMfcDragDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD, CPoint point)
{
  DroppableWidget* droppable = accepting(window, data);
  if (!droppable)
    return DROPEFFECT_NONE;
  // Every move over an accepting widget is reported, at the point the drag passes in.
  droppable->fireDragOver(aip::Point(point.x, point.y));
  return DROPEFFECT_COPY;
}

BOOL WinMfcDragDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT, CPoint point)
{
  DroppableWidget* droppable = accepting(window, data);
  if (!droppable)
    return FALSE;
  // The returned block is this code's to free, hence the GlobalFree once the text is read.
  HGLOBAL block = data->GetGlobalData(CF_UNICODETEXT);
  if (!block)
    return FALSE;
  const std::string text = unicodeTextOf(block);
  GlobalFree(block);
  droppable->fireDrop(text, aip::Point(point.x, point.y));
  return TRUE;
}

std::string unicodeTextOf(HGLOBAL block)
{
  const auto* units = static_cast<const char16_t*>(GlobalLock(block));
  if (!units)
    return std::string();
  // The limit comes from the block's size: a 10-byte block without a zero yields at most 5 units.
  const size_t limit = GlobalSize(block) / sizeof(char16_t);
  size_t length = 0;
  while (length < limit && units[length] != 0)
    ++length;
  const std::u16string text(units, length);
  GlobalUnlock(block);
  return aip::wstringToUtf8ViaHost(text);
}

std::string dragTextOf(Widget* widget, DraggableWidget* draggable)
{
  std::string text = draggable ? draggable->dragText() : std::string();
  if (text.empty() && widget)
    text = widget->text();
  return text;
}

DROPEFFECT startTextDrag(Widget* widget, DraggableWidget* draggable)
{
  if (!widget || !draggable)
    return DROPEFFECT_NONE;
  return startTextDrag(aip::utf8ToWStringViaHost(dragTextOf(widget, draggable)));
}

DROPEFFECT startTextDrag(const std::u16string& units)
{
  // Counts the terminating zero too: "ab" takes (2 + 1) * 2 = 6 bytes, copied together with
  // c_str's zero.
  const SIZE_T bytes = (units.size() + 1) * sizeof(char16_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  void* to = block ? GlobalLock(block) : nullptr;
  if (!to) {
    // On a failed lock the block is freed here, because no data source holds it yet.
    if (block)
      GlobalFree(block);
    return DROPEFFECT_NONE;
  }
  std::memcpy(to, units.c_str(), bytes);
  GlobalUnlock(block);
  // The source lives until the drag ends and frees the block with it.
  WinMfcDragDataSource source;
  source.CacheGlobalData(CF_UNICODETEXT, block);
  WinMfcDragDropSource dropSource;
  return source.DoDragDrop(DROPEFFECT_COPY, nullptr, &dropSource);
}

} // namespace pui
} // namespace qor
