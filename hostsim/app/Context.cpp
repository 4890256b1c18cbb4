/*
 * Keeps the host's main window and a stack of application contexts entered by the plugin. Push
 * mints a fresh handle and stacks it. Pop accepts only the top of the stack and counts any other
 * attempt. The report lists contexts never left and out-of-order pops.
 */
#include "app/Context.h"

#include "app/HostWindows.h"
#include "hostapi/ContextSuite.h"

#include <ostream>

namespace hostsim {

Context::Context(HostApp& app) : app_(app)
{
  mainWindow_ = createHostWindow(u"hostsim.MainWindow", u"Host", nullptr);
}

Context::~Context()
{
  destroyHostWindow(mainWindow_);
}

HostErr Context::push(PluginRef plugin, AppContext* outContext)
{
  // Only the plugin reference the host app itself holds is accepted; any other reference, or a
  // null one, is a bad parameter.
  if (!outContext || !plugin || plugin != app_.pluginRef())
    return kHostErrBadParameter;
  if (refusePush)
    return kHostErrNotFound;
  *outContext = app_.mintHandle<AppContext>();
  stack_.push_back(*outContext);
  ++pushes_;
  return kHostNoErr;
}

HostErr Context::pop(AppContext context)
{
  // Contexts are left in the reverse order of entering them.
  if (!context || stack_.empty() || stack_.back() != context) {
    // A rejected pop leaves the stack unchanged, so the contexts above the intended one stay
    // entered and show up in the report.
    ++badPops_;
    return kHostErrBadParameter;
  }
  stack_.pop_back();
  return kHostNoErr;
}

void Context::report(std::ostream& out) const
{
  if (!stack_.empty())
    out << "Application contexts still entered: " << stack_.size() << "\n";
  if (badPops_)
    out << "Application contexts left out of order: " << badPops_ << "\n";
}

namespace hostsimContext_detail {

Context& context()
{
  return HostApp::instance().area<Context>();
}

HostErr getMainWindow(PlatformWindow* outWindow)
{
  if (!outWindow)
    return kHostErrBadParameter;
  *outWindow = context().mainWindow();
  // The handle is written even when it is null, and the error then tells the caller no main window
  // exists.
  return *outWindow ? kHostNoErr : kHostErrNotFound;
}

HostErr pushAppContext(PluginRef plugin, AppContext* outContext)
{
  return context().push(plugin, outContext);
}

HostErr popAppContext(AppContext appContext)
{
  return context().pop(appContext);
}

void install(HostApp& app)
{
  // Creating the area here makes the main window exist before any plugin can call the suite.
  app.area<Context>();
  auto& suite = app.publishSuite<ContextSuite>(kContextSuiteName, kContextSuiteVersion);
  suite.getMainWindow = &getMainWindow;
  suite.pushAppContext = &pushAppContext;
  suite.popAppContext = &popAppContext;
}

const AreaInstaller installer(10, &install);

} // namespace hostsimContext_detail

} // namespace hostsim
