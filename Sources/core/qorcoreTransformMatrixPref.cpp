/*
 * Reads and writes a transform matrix through the stored-preference helpers, held as a persistent
 * matrix, falling back to a default-built matrix on reading; clone copies the handle.
 */
#include "core/qorcoreTransformMatrixPref.h"

#include "aip/qoraipPersistentMatrix.h"
#include "core/qorcorePrefStored.h"

namespace qor {
namespace core {

TransformMatrix TransformMatrixPref::transformMatrixValue() const
{
  return storedValue<aip::PersistentMatrix>(*this, &wrapTransformMatrix, TransformMatrix());
}

bool TransformMatrixPref::setTransformMatrix(const TransformMatrix& value)
{
  return setStoredValue<aip::PersistentMatrix>(*this, *transformMatrixImpl(value));
}

PrefData* TransformMatrixPref::clone() const
{
  return new TransformMatrixPref(*this);
}

} // namespace core
} // namespace qor
