/*
 * Keeps one shared record per host art style in the registry reached through handleGlobals. Each
 * record holds the implementation and a style parser made only when the record is first
 * registered. Copies and assignment share the record through SharedRecord, and destruction
 * releases it through the registry when globals exist. Parser-backed queries and part getters go
 * through parser(), which is null without an implementation, so they then report false, -1 or
 * null.
 */
#include "core/qorcoreArtStyle.h"

#include "aip/qoraipArtSuites.h"
#include "aip/qoraipSuite.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreHandleGlobals.h"
#include "core/qorcoreSharedRecord.h"

#include <type_traits>
#include <utility>

namespace qor {
namespace core {

namespace qorcoreArtStyle_detail {

using Records = SharedRecord<__IntArtStyleData, ArtStyleHandle>;

// Null without globals; the constructor then leaves the handle unregistered and the destructor
// takes the release path that needs no registry.
inline Records::Registry* registry()
{
    CoreGlobals* globals = handleGlobals();
    return globals ? &globals->artStyleRegistry : nullptr;
}

}  // namespace qorcoreArtStyle_detail

__IntArtStyleData::~__IntArtStyleData()
{
    // The parser is disposed only while the parser suite is available.
    if (parser && aip::artStyleParserSuite)
        aip::artStyleParserSuite->disposeStyleParser(parser);
    parser = nullptr;
    delete impl;
}

ArtStyle::ArtStyle(aip::ArtStyle* impl) : data_(new __IntArtStyleData())
{
    using namespace qorcoreArtStyle_detail;
    const ArtStyleParserSuite*& parsers = aip::artStyleParserSuite;
    aip::acquireSuite(parsers, kArtStyleParserSuiteName, kArtStyleParserSuiteVersion);
    data_->count = 1;
    Records::Registry* records = registry();
    // The handle then keeps its fresh record with count 1 and no implementation.
    if (!records || !impl || !impl->hostHandle()) {
        // The handle took the implementation over; no record keeps it.
        delete impl;
        return;
    }
    __IntArtStyleData* fresh = data_;
    data_ = Records::join(*records, fresh, impl->hostHandle(), impl);
    // When join returns a record already registered for this host handle, no new parse is made.
    if (data_ != fresh || !parsers)
        return;
    // The parser reflects the style as it is now; a later change of the host style is not seen.
    StyleParser parser = nullptr;
    if (parsers->newStyleParser(&parser) != 0 || !parser)
        return;
    // A parser that fails to parse or is reported unusable is disposed, and the record keeps a
    // null parser.
    if (parsers->parseArtStyle(parser, data_->key) != 0 || !parsers->isParserUsable(parser)) {
        parsers->disposeStyleParser(parser);
        return;
    }
    data_->parser = parser;
}

ArtStyle wrapArtStyle(aip::ArtStyle* impl) { return ArtStyle(impl); }

ArtStyle::ArtStyle(const ArtStyle& other) : data_(qorcoreArtStyle_detail::Records::share(other.data_)) {}

ArtStyle::~ArtStyle()
{
    using namespace qorcoreArtStyle_detail;
    if (Records::Registry* records = registry()) {
        Records::release(*records, data_);
        data_ = nullptr;
    } else {
        Records::releaseWithoutGlobals(data_);
    }
}

ArtStyle& ArtStyle::operator=(const ArtStyle& other)
{
    if (&other != this)
        qorcoreArtStyle_detail::Records::assign(qorcoreArtStyle_detail::registry(), data_, other.data_);
    return *this;
}

bool ArtStyle::operator==(const ArtStyle& other) const
{
    if (!data_ || !other.data_)
        return !data_ && !other.data_;
    // Records with implementations are equal when they wrap the same host style handle, even if
    // they are distinct records.
    if (data_->impl && other.data_->impl)
        return data_->impl->hostHandle() == other.data_->impl->hostHandle();
    return !data_->impl && !other.data_->impl;
}

bool ArtStyle::operator!=(const ArtStyle& other) const { return !(*this == other); }

ArtStyleHandle ArtStyle::hostHandle() const { return impl() ? impl()->hostHandle() : nullptr; }
bool ArtStyle::valid() const { return impl() && impl()->valid(); }
std::string ArtStyle::name() const { return impl() ? impl()->name() : std::string(); }

void ArtStyle::setName(const std::string& name)
{
    if (impl())
        impl()->setName(name);
}

bool ArtStyle::hostQuery() const
{
    // An empty handle or a missing style suite counts as true without asking the host.
    if (!impl() || !aip::artStyleSuite)
        return true;
    return aip::artStyleSuite->artStyleQuery(impl()->hostHandle()) != 0;
}

int32_t ArtStyle::styleType() const
{
    int32_t type = impl() ? impl()->styleType() : 0;
    // Any other host value collapses to 0, e.g. 15 gives 0 while 20 passes through.
    return type == 10 || type == 20 ? type : 0;
}

int32_t ArtStyle::styleFlags() const { return impl() ? impl()->styleFlags() : 0; }

bool ArtStyle::parserQuery(bool8 (*ArtStyleParserSuite::*query)(StyleParser)) const
{
    // query names a function-pointer member of the suite; the host's bool8 result is tested
    // against zero.
    return parser() && aip::artStyleParserSuite && (aip::artStyleParserSuite->*query)(parser()) != 0;
}

bool ArtStyle::parserQueryA() const { return parserQuery(&ArtStyleParserSuite::parserQueryA); }
bool ArtStyle::parserQueryB() const { return parserQuery(&ArtStyleParserSuite::parserQueryB); }
bool ArtStyle::parserQueryC() const { return parserQuery(&ArtStyleParserSuite::parserQueryC); }
bool ArtStyle::parserQueryD() const { return parserQuery(&ArtStyleParserSuite::parserQueryD); }

int32_t ArtStyle::parserCount(int32_t (*ArtStyleParserSuite::*count)(StyleParser)) const
{
    if (!parser() || !aip::artStyleParserSuite)
        return -1;
    // -1 marks a missing parser or suite; otherwise the host's count comes back unchanged.
    return (aip::artStyleParserSuite->*count)(parser());
}

int32_t ArtStyle::paintFieldCount() const { return parserCount(&ArtStyleParserSuite::countPaintFields); }
int32_t ArtStyle::effectCountA() const { return parserCount(&ArtStyleParserSuite::countEffectsA); }
int32_t ArtStyle::effectCountB() const { return parserCount(&ArtStyleParserSuite::countEffectsB); }

template <class Part, class Handle> Part* ArtStyle::wrapPart(HostErr result, Handle handle) const
{
    // A nonzero host error or a null part handle gives null, so no empty part is handed out.
    if (result != 0 || !handle)
        return nullptr;
    using Data = std::remove_const_t<std::remove_pointer_t<decltype(std::declval<Part>().data())>>;
    std::unique_ptr<Data> data(new Data());
    // impl() is non-null here because parser() only yields a parser when the record has an
    // implementation.
    data->style = impl()->hostHandle();
    data->part = handle;
    return new Part(data.release());
}

template <class Part, class Handle>
Part* ArtStyle::part(HostErr (*ArtStyleParserSuite::*get)(StyleParser, int32_t, Handle*), int32_t index) const
{
    if (!parser() || !aip::artStyleParserSuite)
        return nullptr;
    Handle handle = nullptr;
    // The index goes to the host unchecked; its error code or null handle decides the result in
    // wrapPart.
    HostErr result = (aip::artStyleParserSuite->*get)(parser(), index, &handle);
    return wrapPart<Part>(result, handle);
}

template <class Part, class Handle>
Part* ArtStyle::part(HostErr (*ArtStyleParserSuite::*get)(StyleParser, Handle*)) const
{
    if (!parser() || !aip::artStyleParserSuite)
        return nullptr;
    Handle handle = nullptr;
    // The same path as the indexed form, for getters that take no index.
    HostErr result = (aip::artStyleParserSuite->*get)(parser(), &handle);
    return wrapPart<Part>(result, handle);
}

ArtStyle::PaintField* ArtStyle::paintFieldAt(int32_t index) const
{
    return part<PaintField>(&ArtStyleParserSuite::getPaintField, index);
}

ArtStyle::PaintField* ArtStyle::designatedPaintFieldA() const
{
    return part<PaintField>(&ArtStyleParserSuite::getDesignatedPaintFieldA);
}

ArtStyle::PaintField* ArtStyle::designatedPaintFieldB() const
{
    return part<PaintField>(&ArtStyleParserSuite::getDesignatedPaintFieldB);
}

ArtStyle::Effect* ArtStyle::effectAtA(int32_t index) const
{
    return part<Effect>(&ArtStyleParserSuite::getEffectA, index);
}

ArtStyle::Effect* ArtStyle::effectAtB(int32_t index) const
{
    return part<Effect>(&ArtStyleParserSuite::getEffectB, index);
}

ArtStyle::BlendField* ArtStyle::blendField() const
{
    return part<BlendField>(&ArtStyleParserSuite::getBlendField);
}

}  // namespace core
}  // namespace qor
