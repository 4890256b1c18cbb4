/*
 * Turns aip::Pattern implementations into counted handles: each host object gets one
 * __IntPatternData record in the CoreGlobals pattern registry. Constructors join that record,
 * copies share it, and release or assign move a handle off it. Without globals a handle keeps a
 * private record that never enters the registry. Queries forward to the record's implementation
 * and return null, 0, false, an empty string or a zero rect when there is none.
 */
#include "core/qorcorePattern.h"

#include "aip/qoraipArt.h"
#include "aip/qoraipArtSuites.h"
#include "aip/qoraipSuite.h"
#include "core/qorcoreArt.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreHandleGlobals.h"
#include "core/qorcoreIntArtData.h"
#include "core/qorcoreSharedRecord.h"

namespace qor {
namespace core {

namespace qorcorePattern_detail {

using Records = SharedRecord<__IntPatternData, void*>;

inline Records::Registry* registry()
{
    // Null globals yield a null registry, which join and release each check for.
    CoreGlobals* globals = handleGlobals();
    return globals ? &globals->patternRegistry : nullptr;
}

}  // namespace qorcorePattern_detail

// The fresh record starts at count 1 with a null key, so it belongs to this handle alone until
// join swaps it for a registered one.
Pattern::Pattern(Unfilled) : data_(new __IntPatternData()) { data_->count = 1; }

Pattern::Pattern(aip::Pattern*& impl) : Pattern(Unfilled())
{
    if (handleGlobals())
        aip::acquireSuite(aip::patternSuite, kPatternSuiteName, kPatternSuiteVersion);
    join(impl);
}

void Pattern::join(aip::Pattern*& impl)
{
    using namespace qorcorePattern_detail;
    Records::Registry* records = registry();
    if (!records || !impl || !impl->hostHandle())
        return;
    data_ = Records::join(*records, data_, impl->hostHandle(), impl);
}

Pattern wrapPattern(aip::Pattern* impl)
{
    // Records::join may null the pointer it is given. held is deleted only when it is still set
    // and the record kept a different implementation, so the implementation a record owns is not
    // deleted here.
    aip::Pattern* held = impl;
    Pattern p(held);
    if (held && implPointer(p)->impl != held)
        delete held;
    return p;
}

Pattern::Pattern(const Pattern& other) : data_(qorcorePattern_detail::Records::share(other.data_)) {}

Pattern Pattern::PatternEmpty() { return Pattern(Unfilled()); }

void Pattern::release()
{
    using namespace qorcorePattern_detail;
    if (Records::Registry* records = registry()) {
        Records::release(*records, data_);
        data_ = nullptr;
    } else {
        Records::releaseWithoutGlobals(data_);
    }
}

Pattern::~Pattern() { release(); }

Pattern& Pattern::assign(const Pattern& other)
{
    if (&other != this)
        qorcorePattern_detail::Records::assign(qorcorePattern_detail::registry(), data_, other.data_);
    return *this;
}

std::unique_ptr<Art> Pattern::adoptArt(aip::Art* impl)
{
    if (!impl)
        return nullptr;
    aip::Art* held = impl;
    Art art = Art::ArtFromImpl(held);
    // Same rule as wrapPattern: the implementation art is deleted when the new Art has no record
    // or its record holds another pointer.
    if (held && (!implPointer(art) || implPointer(art)->impl != held))
        delete held;
    return std::make_unique<Art>(art);
}

bool Pattern::dispose() { return impl() && impl()->dispose(); }
void* Pattern::hostHandle() const { return impl() ? impl()->hostHandle() : nullptr; }
bool Pattern::isEmpty() const { return !impl() || !impl()->hostHandle(); }
bool Pattern::isValid() const { return impl() && impl()->validate(); }

int32_t Pattern::kind() const
{
    int32_t k = impl() ? impl()->kind() : 0;
    // Any other host kind, for example 40, is reported as 0.
    return k == 10 || k == 20 || k == 30 ? k : 0;
}

bool Pattern::equals(const Pattern& other) const
{
    // The lambda supplies each implementation's host handle as the compared key.
    return qorcorePattern_detail::Records::equals(data_, other.data_,
                                                  [](const aip::Pattern* impl) { return impl->hostHandle(); });
}

bool Pattern::notEquals(const Pattern& other) const { return !equals(other); }

std::unique_ptr<Art> Pattern::art() const { return impl() ? adoptArt(impl()->art()) : nullptr; }

void Pattern::setArt(const Art& art)
{
    if (impl())
        impl()->setArt(implPointer(art) ? implPointer(art)->impl : nullptr);
}

std::string Pattern::name() const { return impl() ? impl()->name() : std::string(); }

void Pattern::setName(const std::string& name)
{
    if (impl())
        impl()->setName(name);
}

ArtboardRect Pattern::tileBounds() const
{
    return impl() ? ArtboardRect(impl()->tileBounds()) : ArtboardRect(aip::ArtboardRect(0, 0, 0, 0));
}

bool Pattern::hostFlag() const
{
    if (!impl() || !aip::patternSuite)
        return false;
    // This pattern's host handle is passed as a one-element array with index 0.
    PatternHandle one[1] = {static_cast<PatternHandle>(impl()->hostHandle())};
    return aip::patternSuite->patternFlag17(one, 0) != 0;
}

bool Pattern::hostCheck(const Art*) const
{
    if (!impl() || !aip::patternSuite)
        return false;
    // A host result of 0 reads as true; the art argument is never passed on.
    return aip::patternSuite->patternCheck15(static_cast<PatternHandle>(impl()->hostHandle())) == 0;
}

}  // namespace core
}  // namespace qor
