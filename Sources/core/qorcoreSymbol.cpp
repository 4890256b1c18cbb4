/*
 * Provides the client symbol handle, a pattern handle whose record holds an aip::Symbol. Each
 * operation reaches the symbol through symbolImpl() and falls back to false, null or nothing when
 * the record has no symbol. Handles share counted records through Pattern's join, assign and
 * release. Host calls go through the symbol suite, which the constructor acquires.
 */
#include "core/qorcoreSymbol.h"

#include "aip/qoraipArt.h"
#include "aip/qoraipArtSuites.h"
#include "aip/qoraipSuite.h"
#include "core/qorcoreArt.h"
#include "core/qorcoreEnumConverters.h"
#include "core/qorcoreIntArtData.h"

namespace qor {
namespace core {

namespace qorcoreSymbol_detail {

// Returns the host art inside a client art handle, or null for a null handle or one without a
// record.
inline aip::Art* implOf(const Art* art) { return art && implPointer(*art) ? implPointer(*art)->impl : nullptr; }

}  // namespace qorcoreSymbol_detail

// Acquires the symbol suite first, then joins the record for the implementation; when join leaves
// held null, the caller's pointer is cleared too.
Symbol::Symbol(aip::Symbol*& impl) : Pattern(Unfilled())
{
    aip::acquireSuite(aip::symbolSuite, kSymbolSuiteName, kSymbolSuiteVersion);
    aip::Pattern* held = impl;
    join(held);
    if (!held)
        impl = nullptr;
}

// A non-null held that the record does not keep is deleted here, so the caller gives up the
// pointer in every case.
Symbol wrapSymbol(aip::Symbol* impl)
{
    aip::Symbol* held = impl;
    Symbol s(held);
    if (held && implPointer(s)->impl != held)
        delete held;
    return s;
}

Symbol::Symbol(const Symbol& other) : Pattern(other) {}

// Releases the share here; the pattern destructor then finds nothing left.
Symbol::~Symbol() { release(); }

// Null when the record holds no implementation or one that is not a symbol, which turns every
// method below into false, null or nothing.
aip::Symbol* Symbol::symbolImpl() const { return dynamic_cast<aip::Symbol*>(impl()); }

bool Symbol::dispose() { return symbolImpl() && symbolImpl()->dispose(); }
bool Symbol::isValid() const { return symbolImpl() && symbolImpl()->validate(); }

std::unique_ptr<Art> Symbol::art() const { return symbolImpl() ? adoptArt(symbolImpl()->art()) : nullptr; }

void Symbol::setArt(const Art& art)
{
    if (symbolImpl())
        symbolImpl()->setArt(qorcoreSymbol_detail::implOf(&art));
}

// True only when a symbol and the symbol suite are both present and the suite's call returns
// nonzero for the symbol's handle.
bool Symbol::hostFlag() const
{
    aip::Symbol* s = symbolImpl();
    return s && aip::symbolSuite && aip::symbolSuite->symbolFlag52(s->symbolHandle()) != 0;
}

// A null art passes a null handle, and the result is true only when the suite's call returns 0.
bool Symbol::hostCheck(const Art* art) const
{
    aip::Symbol* s = symbolImpl();
    return s && aip::symbolSuite &&
           aip::symbolSuite->symbolCheck48(s->symbolHandle(), art ? art->hostHandle() : nullptr) == 0;
}

Symbol& Symbol::assignSymbol(const Symbol& other)
{
    assign(other);
    return *this;
}

// Mirrors SharedRecord::equals but uses symbolImpl(), so two records that each hold a non-symbol
// pattern compare equal.
bool Symbol::equalsSymbol(const Symbol& other) const
{
    if (!data_ || !other.data_)
        return !data_ && !other.data_;
    aip::Symbol* mine = symbolImpl();
    aip::Symbol* theirs = other.symbolImpl();
    if (!mine)
        return !theirs;
    if (!theirs)
        return false;
    // The symbol's host handle must be the key of the other record.
    return mine->hostHandle() == other.data_->key;
}

bool Symbol::notEqualsSymbol(const Symbol& other) const { return !equalsSymbol(other); }

std::unique_ptr<Art> Symbol::placeInstance(const ArtboardPoint& position, int32_t paintOrder, const Art* relative)
{
    aip::Symbol* s = symbolImpl();
    if (!s)
        return nullptr;
    // Converts the client paint order with paintOrderToHost, replaces the relative art by its host
    // art or null, and wraps the new host art with adoptArt.
    return adoptArt(s->placeInstance(aip::ArtboardPoint(position.x, position.y), paintOrderToHost(paintOrder),
                                     qorcoreSymbol_detail::implOf(relative)));
}

}  // namespace core
}  // namespace qor
