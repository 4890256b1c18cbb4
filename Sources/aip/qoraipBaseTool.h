// The operations the base layer calls on the wrapper of the host tool selected last, and the host
// tool's options. Nothing of this system enters a wrapper in the base layer's tool registry, so that
// registry stays empty.
#pragma once

#include <cstdint>

#include "hostapi/HostTypes.h"

namespace qor {
namespace aip {

class ArtboardPoint;

class BaseTool
{
public:
  virtual ~BaseTool() = default;
  // Sets the host tool's options through the tool suite; the host's answer is not used.
  virtual void setOptions(int32_t options);
  virtual void mouseDown() = 0;
  virtual void mouseDrag() = 0;
  virtual void mouseUp() = 0;
  virtual void trackCursor() = 0;
  virtual void increaseDiameter() = 0;
  virtual void decreaseDiameter() = 0;
  virtual void editOptions() = 0;
  virtual void deselect() = 0;
  virtual void snappedPosition(const ArtboardPoint& point) = 0;

protected:
  // The host tool, kept for setOptions.
  ToolHandle toolHandle = nullptr;
};

// The menu item wrapper the base layer's menu handler reaches through its registry.
class MenuItem
{
public:
  virtual ~MenuItem() = default;
  virtual void go() = 0;
};

}  // namespace aip
}  // namespace qor
