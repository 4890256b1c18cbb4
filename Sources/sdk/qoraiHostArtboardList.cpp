/*
 * Implements the two holders over the host's artboard suite, skipping every call while the suite
 * pointer is null. The list is given back only if it was obtained, and the properties object is
 * disposed only while its ref is non-null. A move leaves the source's ref null, so exactly one
 * object disposes it.
 */
#include "sdk/qoraiHostArtboardList.h"

#include "aip/qoraipArtSuites.h"

namespace ai {

HostArtboardList::HostArtboardList()
{
  obtained = qor::aip::artboardSuite && qor::aip::artboardSuite->getArtboardList(&list) == 0;
}

HostArtboardList::~HostArtboardList()
{
  release();
}

bool HostArtboardList::release()
{
  if (!obtained)
    return false;
  // Cleared before the host call, so a failed release is not tried again by the destructor.
  obtained = false;
  return qor::aip::artboardSuite && qor::aip::artboardSuite->releaseArtboardList(&list) == 0;
}

HostArtboardProperties::HostArtboardProperties()
{
  if (qor::aip::artboardSuite)
    qor::aip::artboardSuite->initArtboardProperties(&props);
}

HostArtboardProperties::HostArtboardProperties(HostArtboardProperties&& other) noexcept : props(other.props)
{
  other.props.ref = nullptr;
}

HostArtboardProperties& HostArtboardProperties::operator=(HostArtboardProperties&& other) noexcept
{
  if (this != &other) {
    dispose();
    props = other.props;
    other.props.ref = nullptr;
  }
  return *this;
}

HostArtboardProperties::~HostArtboardProperties() { dispose(); }

void HostArtboardProperties::dispose()
{
  if (props.ref && qor::aip::artboardSuite)
    qor::aip::artboardSuite->disposeArtboardProperties(&props);
  props.ref = nullptr;
}

}  // namespace ai
