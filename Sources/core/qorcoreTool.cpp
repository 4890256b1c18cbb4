/*
 * Implements the client tool handle: each Tool points at a reference-counted __IntToolData record
 * whose impl is the core layer's tool implementation, and nearly every accessor forwards to it
 * through implementation(), returning a neutral value (null, 0, an empty string, -2) when there is
 * none. Building from a host handle shares the record registered for it, assignment shares the
 * other handle's record, and release frees a record with its last handle, unregistering it only if
 * the registry still points at it. destroy deletes the implementation but leaves the record to the
 * handles sharing it. The implementation owns the callback clones and dialog copies that the
 * setters store.
 */
#include "core/qorcoreTool.h"

#include "aip/qoraipHitData.h"
#include "core/qorcoreCallback.h"
#include "core/qorcoreEnumConverters.h"
#include "core/qorcoreHitData.h"
#include "core/qorcoreModalDialog.h"
#include "core/qorcoreMsgEnv.h"
#include "core/qorcoreReleaseWithoutGlobals.h"
#include "utils/qorutilsHeldCallback.h"

namespace qor::core {

__IntToolSubclass::~__IntToolSubclass()
{
  // Each slot holds a clone made by setCallbackAt and owned here, so the implementation frees
  // every one of them along with both stored dialog copies.
  for (Callback*& callback : callbacks) {
    utils::deleteHeldCallback(callback);
    callback = nullptr;
  }
  delete dialogA;
  delete dialogB;
}

aip::HitData* __IntToolSubclass::hitAtListPoint(const utils::Vector<aip::ArtboardPoint>* list, int32_t n,
                                                int32_t hostRequest, double tolerance)
{
  // A negative n, or one at or past the end, gives null instead of an out-of-range read: a list of
  // 3 points accepts only n = 0, 1 and 2.
  if (!list || n < 0 || static_cast<size_t>(n) >= list->size())
    return nullptr;
  // The hit record is new and belongs to the caller; Tool::clientHit wraps it and then deletes it.
  return new aip::HitData(nullptr, list->at(static_cast<size_t>(n)), hostRequest, tolerance, true);
}

aip::HitData* __IntToolSubclass::hitTestPointA(int32_t n, int32_t hostRequest, double tolerance)
{
  return hitAtListPoint(pointsA(), n, hostRequest, tolerance);
}

aip::HitData* __IntToolSubclass::hitTestPointB(int32_t n, int32_t hostRequest, double tolerance)
{
  return hitAtListPoint(pointsB(), n, hostRequest, tolerance);
}

// Tests at the tool's own point rather than a list entry.
aip::HitData* __IntToolSubclass::hitTest(int32_t hostRequest, double tolerance)
{
  return new aip::HitData(nullptr, point(), hostRequest, tolerance, true);
}

__IntToolData::~__IntToolData() { delete impl; }

// The fresh record has no implementation and no host handle, so isEmpty is true and every
// forwarding call returns its neutral value.
Tool::Tool() : data_(new __IntToolData()) {}

Tool::Tool(ToolHandle hostHandle) : data_(new __IntToolData())
{
  CoreGlobals* globals = msgCoreGlobals();
  if (!globals || !hostHandle)
    return;
  __IntToolData* registered = nullptr;
  // With no globals, a null handle or an unregistered one, the handle keeps its own empty record;
  // otherwise the fresh record is dropped and the registered one is shared.
  if (globals->toolRegistry.get(hostHandle, registered) && registered) {
    delete data_;
    data_ = registered;
    // Counts this handle, so the registry's record outlives this handle's release.
    ++data_->refCount;
  }
}

Tool::~Tool() { release(); }

void Tool::release()
{
  CoreGlobals* globals = msgCoreGlobals();
  if (!data_)
    return;
  // Once the globals are gone a handle releases nothing registered; a record of no host tool, which
  // no registry holds, is still freed by its last handle.
  if (!globals) {
    releaseWithoutGlobals(data_, data_->hostHandle);
    return;
  }
  // Only the last handle frees the record, and it removes the registry entry only when that entry
  // is this record, so a newer record registered under the same host handle stays registered.
  if (--data_->refCount <= 0) {
    __IntToolData* registered = nullptr;
    if (data_->hostHandle && globals->toolRegistry.get(data_->hostHandle, registered) && registered == data_)
      globals->toolRegistry.remove(data_->hostHandle);
    delete data_;
  }
  // A cleared pointer makes a second release return early and lets operator= install the shared
  // record.
  data_ = nullptr;
}

void Tool::destroy()
{
  CoreGlobals* globals = msgCoreGlobals();
  if (!globals || !data_)
    return;
  // Only this record's own entry: a handle kept past its plug-in's shutdown may be destroyed while a
  // later plug-in has registered a record of its own for the tool.
  __IntToolData* registered = nullptr;
  if (data_->hostHandle && globals->toolRegistry.get(data_->hostHandle, registered) && registered == data_)
    globals->toolRegistry.remove(data_->hostHandle);
  // Handles still sharing the record now see no implementation: isEmpty turns true and they
  // compare equal to other empty handles.
  delete data_->impl;
  data_->impl = nullptr;
  data_->hostHandle = nullptr;
}

Tool& Tool::operator=(const Tool& other)
{
  // Sharing with itself, missing globals or a missing record on either side leaves this handle
  // unchanged.
  if (data_ == other.data_ || !msgCoreGlobals() || !data_ || !other.data_)
    return *this;
  __IntToolData* shared = other.data_;
  // The other record gains this handle before this handle's old record is released, which frees
  // the old one if this was its last handle.
  ++shared->refCount;
  release();
  data_ = shared;
  return *this;
}

// Two handles without records are equal. With records, two implemented tools compare by host
// handle, so distinct records of one host tool are equal; two unimplemented ones are equal; a
// mixed pair is unequal.
bool Tool::operator==(const Tool& other) const
{
  if (!data_ || !other.data_)
    return !data_ && !other.data_;
  if (data_->impl && other.data_->impl)
    return data_->hostHandle == other.data_->hostHandle;
  return !data_->impl && !other.data_->impl;
}

bool Tool::operator!=(const Tool& other) const { return !(*this == other); }

ToolHandle Tool::hostHandle() const { return implementation() ? implementation()->hostHandle() : nullptr; }
// -2 without an implementation, the same value the implementation's default number() returns.
int32_t Tool::number() const { return implementation() ? implementation()->number() : -2; }
bool Tool::isEmpty() const
{
  return !data_ || !data_->impl;
}

// False when the tool has no host handle, the tool suite is unavailable or the suite's query
// returns nonzero.
bool Tool::isSelected() const
{
  ToolHandle mine = hostHandle();
  const ToolSuite* suite = aip::msgToolSuite();
  if (!mine || !suite)
    return false;
  ToolHandle selected = nullptr;
  if (suite->getSelectedTool(&selected) != 0)
    return false;
  return selected && selected == mine;
}

void Tool::select()
{
  ToolHandle mine = hostHandle();
  if (const ToolSuite* suite = aip::msgToolSuite())
    if (mine)
      suite->selectTool(mine);
}

// Only the low nine bits pass, both ways: 0x3FF reads or writes as 0x1FF.
int32_t Tool::options() const { return implementation() ? (implementation()->options() & 0x1FF) : 0; }

void Tool::setOptions(int32_t options)
{
  if (implementation())
    implementation()->setOptions(options & 0x1FF);
}

std::string Tool::textA() const { return implementation() ? implementation()->textA() : std::string(); }

void Tool::setA(int32_t value)
{
  if (implementation())
    implementation()->setA(value);
}

std::string Tool::textB() const { return implementation() ? implementation()->textB() : std::string(); }

void Tool::setB(int32_t value)
{
  if (implementation())
    implementation()->setB(value);
}

int32_t Tool::kind() const { return implementation() ? implementation()->kind() : 0; }

ToolValuePair Tool::readPair() const
{
  if (!implementation())
    return ToolValuePair();
  // Kind 20 keeps its pair in the alternate slot and every other kind in the main one; writePair
  // chooses the same way.
  return kind() == 20 ? implementation()->alternatePair() : implementation()->pair();
}

void Tool::writePair(const ToolValuePair& pair)
{
  if (!implementation())
    return;
  if (kind() == 20)
    implementation()->setAlternatePair(pair);
  else
    implementation()->setPair(pair);
}

int16_t Tool::pairFirst() const { return readPair().first; }
int16_t Tool::pairSecond() const { return readPair().second; }
// Each half is set by reading the current pair and replacing one member: setting first to 5 over
// {1, 2} writes {5, 2}.
void Tool::setPairFirst(int16_t n) { writePair({n, pairSecond()}); }
void Tool::setPairSecond(int16_t n) { writePair({pairFirst(), n}); }

ArtboardPoint Tool::point() const
{
  // The origin when there is no implementation.
  return implementation() ? ArtboardPoint(implementation()->point()) : ArtboardPoint(0, 0);
}

void Tool::setPoint(const ArtboardPoint& point)
{
  if (implementation())
    implementation()->setPoint(aip::ArtboardPoint(point.x, point.y));
}

// A null list, as given when there is no implementation, yields an empty vector.
std::vector<ArtboardPoint> Tool::clientPoints(const utils::Vector<aip::ArtboardPoint>* list)
{
  std::vector<ArtboardPoint> points;
  if (list)
    for (const aip::ArtboardPoint& p : *list)
      points.emplace_back(p);
  return points;
}

std::vector<ArtboardPoint> Tool::pointsA() const
{
  return clientPoints(implementation() ? implementation()->pointsA() : nullptr);
}

std::vector<ArtboardPoint> Tool::pointsB() const
{
  return clientPoints(implementation() ? implementation()->pointsB() : nullptr);
}

// Takes ownership of the host record: it is wrapped into a new client record and deleted, so
// callers must not use it afterwards.
HitData* Tool::clientHit(aip::HitData* found)
{
  if (!found)
    return nullptr;
  auto* hit = new HitData(wrapHitData(*found));
  delete found;
  return hit;
}

HitData* Tool::hitTestListPoint(const utils::Vector<aip::ArtboardPoint>* (__IntToolSubclass::*list)() const,
                                aip::HitData* (__IntToolSubclass::*test)(int32_t, int32_t, double), int32_t n,
                                int32_t request, double tolerance)
{
  __IntToolSubclass* impl = implementation();
  const utils::Vector<aip::ArtboardPoint>* points = impl ? (impl->*list)() : nullptr;
  // A negative index is outside the list as much as one past its end.
  if (!points || n < 0 || static_cast<size_t>(n) >= points->size())
    return nullptr;
  // The request arrives in client bits and is converted to host bits for the implementation.
  return clientHit((impl->*test)(n, hitTypeToHost(request), tolerance));
}

HitData* Tool::hitTestPointA(int32_t n, int32_t request, double tolerance)
{
  return hitTestListPoint(&__IntToolSubclass::pointsA, &__IntToolSubclass::hitTestPointA, n, request, tolerance);
}

HitData* Tool::hitTestPointB(int32_t n, int32_t request, double tolerance)
{
  return hitTestListPoint(&__IntToolSubclass::pointsB, &__IntToolSubclass::hitTestPointB, n, request, tolerance);
}

HitData* Tool::hitTest(int32_t request, double tolerance)
{
  __IntToolSubclass* impl = implementation();
  return impl ? clientHit(impl->hitTest(hitTypeToHost(request), tolerance)) : nullptr;
}

// slot must be a CallbackSlot below SlotCount; the returned callback stays owned by the
// implementation.
Callback* Tool::callbackAt(int slot) const { return implementation() ? implementation()->callbacks[slot] : nullptr; }

void Tool::setCallbackAt(int slot, const Callback& callback)
{
  __IntToolSubclass* impl = implementation();
  if (!impl)
    return;
  // Clone first: the argument may be the stored callback itself.
  Callback* clone = cloneCallback(callback);
  utils::deleteHeldCallback(impl->callbacks[slot]);
  impl->callbacks[slot] = clone;
}

// Each expansion defines one public getter and setter pair that forwards its CallbackSlot to the
// shared slot helpers.
#define QOR_TOOL_CALLBACK(Getter, Setter, Slot)                                                             \
  Callback* Tool::Getter() const { return callbackAt(__IntToolSubclass::Slot); }                              \
  void Tool::Setter(const Callback& callback) { setCallbackAt(__IntToolSubclass::Slot, callback); }

QOR_TOOL_CALLBACK(selectCallback, setSelectCallback, SelectSlot)
QOR_TOOL_CALLBACK(reselectCallback, setReselectCallback, ReselectSlot)
QOR_TOOL_CALLBACK(deselectCallback, setDeselectCallback, DeselectSlot)
QOR_TOOL_CALLBACK(otherCallbackA, setOtherCallbackA, OtherASlot)
QOR_TOOL_CALLBACK(otherCallbackB, setOtherCallbackB, OtherBSlot)
QOR_TOOL_CALLBACK(otherCallbackC, setOtherCallbackC, OtherCSlot)
QOR_TOOL_CALLBACK(otherCallbackD, setOtherCallbackD, OtherDSlot)
QOR_TOOL_CALLBACK(otherCallbackE, setOtherCallbackE, OtherESlot)
QOR_TOOL_CALLBACK(otherCallbackF, setOtherCallbackF, OtherFSlot)
QOR_TOOL_CALLBACK(otherCallbackG, setOtherCallbackG, OtherGSlot)
#undef QOR_TOOL_CALLBACK

void Tool::actionA()
{
  if (implementation())
    implementation()->actionA();
}

// All flags read false without an implementation.
bool Tool::flagA() const { return implementation() && implementation()->flagA(); }
bool Tool::flagB() const { return implementation() && implementation()->flagB(); }
bool Tool::flagC() const { return implementation() && implementation()->flagC(); }
bool Tool::flagD() const { return implementation() && implementation()->flagD(); }
bool Tool::flagE() const { return implementation() && implementation()->flagE(); }
// The member pointer lets both dialog slots share one replace routine; the old copy is deleted and
// the implementation owns the new one.
void Tool::storeDialog(ModalDialog* __IntToolSubclass::*slot, const ModalDialog& dialog)
{
  __IntToolSubclass* impl = implementation();
  if (!impl)
    return;
  // Copy first: the argument may be the stored handle itself.
  auto* copy = new ModalDialog(dialog);
  delete (impl->*slot);
  (impl->*slot) = copy;
}

ModalDialog* Tool::dialogA() const
{
  return implementation() ? implementation()->dialogA : nullptr;
}
ModalDialog* Tool::dialogB() const
{
  return implementation() ? implementation()->dialogB : nullptr;
}
void Tool::setDialogA(const ModalDialog& dialog)
{
  storeDialog(&__IntToolSubclass::dialogA, dialog);
}
void Tool::setDialogB(const ModalDialog& dialog)
{
  storeDialog(&__IntToolSubclass::dialogB, dialog);
}

// The flag lives on the implementation, so every handle sharing the record sees the same value.
bool Tool::storedFlag() const { return implementation() && implementation()->storedFlag; }

void Tool::setStoredFlag(bool flag)
{
  if (implementation())
    implementation()->storedFlag = flag;
}

} // namespace qor::core
