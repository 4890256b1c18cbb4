/*
 * Wraps a host symbol as a Pattern whose calls go through the symbol suite, which each constructor
 * acquires. Every operation first checks the valid flag and the suite. dispose and validate update
 * the flag, while art and placeInstance return new Art wrappers that belong to the caller.
 */
#include "aip/qoraipSymbol.h"

#include "aip/qoraipArt.h"
#include "aip/qoraipArtSuites.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipSuite.h"

namespace qor {
namespace aip {

Symbol::Symbol(SymbolHandle symbol) : Pattern(symbol)
{
    acquireSuite(symbolSuite, kSymbolSuiteName, kSymbolSuiteVersion);
}

Symbol::Symbol(const Symbol& other) : Pattern(other)
{
    acquireSuite(symbolSuite, kSymbolSuiteName, kSymbolSuiteVersion);
}

Pattern* Symbol::clone() const { return new Symbol(*this); }

bool Symbol::dispose()
{
    // A dispose that the host refuses leaves the symbol marked valid.
    if (!valid_ || !symbolSuite || symbolSuite->disposeSymbol(symbolHandle()) != 0)
        return false;
    valid_ = false;
    return true;
}

bool Symbol::validate()
{
    if (!valid_ || !symbolSuite)
        return false;
    // A flag that is already false is never rechecked, so a symbol once found invalid stays
    // invalid.
    valid_ = symbolSuite->isSymbolValid(symbolHandle()) != 0;
    return valid_;
}

Art* Symbol::art() const
{
    ArtHandle art = nullptr;
    if (!valid_ || !symbolSuite || symbolSuite->getSymbolArt(symbolHandle(), &art) != 0 || !art)
        return nullptr;
    return new Art(art);
}

void Symbol::setArt(const Art* art)
{
    if (!valid_ || !symbolSuite || !art)
        return;
    symbolSuite->setSymbolArt(symbolHandle(), art->hostHandle(), 0);
}

Art* Symbol::placeInstance(const ArtboardPoint& position, int32_t paintOrder, const Art* relative)
{
    if (!valid_ || !symbolSuite)
        return nullptr;
    bool hasDocument = false;
    // With a document open, the position is divided by its scale factor before it goes to the
    // host; for example, a factor of 2 turns (100, 40) into (50, 20).
    double scale = currentScaleFactor(hasDocument);
    ArtboardPoint at = position;
    if (hasDocument) {
        at.x /= scale;
        at.y /= scale;
    }
    ArtHandle instance = nullptr;
    if (symbolSuite->placeSymbolInstance(symbolHandle(), at.toHostPoint(), paintOrder,
                                         relative ? relative->hostHandle() : nullptr, &instance) != 0 ||
        !instance)
        return nullptr;
    // Null is returned both when the host fails and when it gives no instance.
    return new Art(instance);
}

}  // namespace aip
}  // namespace qor
