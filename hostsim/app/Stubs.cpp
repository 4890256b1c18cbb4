/*
 * Builds kStubCount placeholder functions at compile time, each its own stub<Index> instantiation
 * that passes its index to record; stubProc hands them out by index, and overflow passes
 * size_t(-1).
 */
#include "app/Stubs.h"

#include "app/App.h"

#include <array>
#include <utility>

namespace hostsim {

namespace hostsimStubs_detail {

HostErr record(size_t index)
{
  HostApp* app = HostApp::current();
  // With no current app, nothing is recorded.
  return app ? app->unimplemented(index) : kHostErrNotImplemented;
}

template <size_t Index> HostErr stub()
{
  return record(Index);
}

HostErr overflow()
{
  return record(size_t(-1));
}

template <size_t... Indices>
constexpr std::array<HostStubProc, sizeof...(Indices)> makeStubs(std::index_sequence<Indices...>)
{
  return {&stub<Indices>...};
}

constexpr std::array<HostStubProc, kStubCount> stubs = makeStubs(std::make_index_sequence<kStubCount>());

} // namespace hostsimStubs_detail

HostStubProc stubProc(size_t index)
{
  return hostsimStubs_detail::stubs[index];
}

HostStubProc overflowStubProc()
{
  return &hostsimStubs_detail::overflow;
}

} // namespace hostsim
