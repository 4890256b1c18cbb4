/*
 * Each FileFormat owns one heap record, freed by the destructor. Copying goes field by field with
 * the add data deep-copied, so no two handles share a record or its add data. Emptiness and
 * equality are decided by the host handle when either side has one, and otherwise by the name and
 * other fields.
 */
#include "core/qorcoreFileFormat.h"

namespace qor::core {

FileFormat::FileFormat() : data_(new __IntFileFormatData()) {}

FileFormat::FileFormat(::FileFormatHandle hostHandle) : data_(new __IntFileFormatData())
{
  aip::msgFileFormatSuite();
  data_->hostHandle = hostHandle;
}

// Starts from a fresh record and then reuses assignment to fill it, so copy and assignment copy
// the same fields.
FileFormat::FileFormat(const FileFormat& other) : data_(new __IntFileFormatData())
{
  *this = other;
}

FileFormat::~FileFormat()
{
  delete data_;
}

FileFormat& FileFormat::operator=(const FileFormat& other)
{
  if (this == &other || !data_ || !other.data_)
    return *this;
  data_->hostHandle = other.data_->hostHandle;
  data_->name = other.data_->name;
  data_->options = other.data_->options;
  data_->extendedOptions = other.data_->extendedOptions;
  // This handle's own add data is freed before the other's is copied in, since the record owns it
  // and the destructor deletes it.
  delete data_->addData;
  data_->addData = other.data_->addData ? new AddData(*other.data_->addData) : nullptr;
  return *this;
}

bool FileFormat::isEmpty() const
{
  if (!data_)
    return true;
  if (data_->hostHandle)
    return false;
  // Without a host handle a format counts as filled only with a name, add data and non-zero
  // options; a name and add data with options 0 is still empty.
  return !(!data_->name.empty() && data_->addData && data_->options != 0);
}

::FileFormatHandle FileFormat::hostHandle() const
{
  return data_ ? data_->hostHandle : nullptr;
}

bool FileFormat::operator==(const FileFormat& other) const
{
  if (!data_ || !other.data_)
    return !data_ && !other.data_;
  // When either side has a host handle, only the handles are compared, so a format made from a
  // host handle never equals one known by name alone.
  if (data_->hostHandle || other.data_->hostHandle)
    return data_->hostHandle == other.data_->hostHandle;
  return data_->name == other.data_->name;
}

bool FileFormat::operator!=(const FileFormat& other) const { return !(*this == other); }

} // namespace qor::core
