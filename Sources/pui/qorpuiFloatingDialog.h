// A floating dialog of a layer above this framework's windows: the UI layer lists it so that a change
// of the host's interface brightness reaches its widgets. Nothing in this framework makes one.
#pragma once

namespace qor {
namespace pui {

class Window;

class FloatingDialog
{
public:
  virtual ~FloatingDialog() = default;
  // The dialog's content window, null when it has none.
  virtual Window* window() const = 0;
};

}  // namespace pui
}  // namespace qor
