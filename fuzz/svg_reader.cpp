// Feeds arbitrary bytes to the simulated host's SVG reader; what it reads must write as well-formed XML
// (as another XML reader judges it), without a number that is not finite, and read back.
#include "app/App.h"
#include "document/Document.h"
#include "svg/Svg.h"
#include "svg/SvgNumber.h"

#include <libxml/parser.h>

#include <cstdlib>
#include <string>

namespace {

bool wellFormed(const std::string& text)
{
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  xmlDocPtr xml = xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
  const bool ok = xml && ctxt->wellFormed;
  xmlFreeDoc(xml);
  xmlFreeParserCtxt(ctxt);
  return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // The application's text engine keeps what a text element says beyond its characters.
  static hostsim::HostApp app;
  hostsim::Document doc("fuzz");
  std::string error;
  if (!hostsim::Svg::read(reinterpret_cast<const char*>(data), size, doc, error)) {
    if (error.empty())
      std::abort();
    return 0;
  }
  // What was read holds numbers only: none that is not finite is written.
  const size_t notFinite = hostsim::SvgNumber::notFinite();
  std::string text = hostsim::Svg::write(doc);
  if (!wellFormed(text) || hostsim::SvgNumber::notFinite() != notFinite)
    std::abort();
  hostsim::Document again("again");
  if (!hostsim::Svg::read(text.data(), text.size(), again, error))
    std::abort();
  return 0;
}
