/*
 * A value wrapper over a platform date-time held through an owned pointer. Each copy makes its own
 * platform object. Comparisons, arithmetic and formatting forward to that object. implPointer
 * hands the raw object to other core code, and Duration is combined with it the same way.
 */
#include "core/qorcoreDateTime.h"

#include "plat/qorplatClock.h"

namespace qor {
namespace core {

// withMicroseconds is passed on to the clock read; the stored value is the present moment counted
// in seconds since 1970.
DateTime::DateTime(bool withMicroseconds)
    : impl_(new plat::DateTime(plat::presentSecondsSince1970(withMicroseconds)))
{
}

DateTime::DateTime(const plat::DateTime& impl) : impl_(new plat::DateTime(impl)) {}

DateTime::DateTime(const DateTime& other) : impl_(new plat::DateTime(*other.impl_)) {}

DateTime::~DateTime()
{
    delete impl_;
    impl_ = nullptr;
}

DateTime& DateTime::operator=(const DateTime& other)
{
    // Assignment copies into the existing platform object and never replaces the pointer, so a
    // pointer taken earlier through implPointer still refers to this value afterwards.
    if (this != &other)
        *impl_ = *other.impl_;
    return *this;
}

bool DateTime::operator==(const DateTime& other) const
{
    return *impl_ == *other.impl_;
}

bool DateTime::operator!=(const DateTime& other) const
{
    return !(*this == other);
}

// The dates by the date's order; when they are equal, the times by the time's order.
bool DateTime::operator<(const DateTime& other) const
{
    const Date mine = date(), theirs = other.date();
    // Example: two values on the same date at 09:00 and 10:00 give true by time; on different
    // dates the date alone decides, whatever the times.
    return mine == theirs ? time() < other.time() : mine < theirs;
}

bool DateTime::operator<=(const DateTime& other) const
{
    return *this == other || *this < other;
}

bool DateTime::operator>(const DateTime& other) const
{
    const Date mine = date(), theirs = other.date();
    return mine == theirs ? time() > other.time() : mine > theirs;
}

bool DateTime::operator>=(const DateTime& other) const
{
    return *this == other || *this > other;
}

DateTime DateTime::operator-(const Duration& duration) const
{
    // The duration's platform object is reached through implPointer, and the platform difference
    // is copied into a new DateTime by the constructor above.
    return DateTime(*impl_ - *implPointer(duration));
}

Duration DateTime::operator-(const DateTime& other) const
{
    return Duration(*impl_ - *other.impl_);
}

DateTime& DateTime::operator-=(const Duration& duration)
{
    return *this = *this - duration;
}

DateTime DateTime::operator+(const Duration& duration) const
{
    return DateTime(*impl_ + *implPointer(duration));
}

DateTime& DateTime::operator+=(const Duration& duration)
{
    return *this = *this + duration;
}

std::string DateTime::format(const std::string& pattern) const
{
    return impl_->format(pattern);
}

Date DateTime::date() const
{
    return Date(impl_->date());
}

Time DateTime::time() const
{
    return Time(impl_->time());
}

plat::DateTime* implPointer(const DateTime& dateTime)
{
    return dateTime.impl_;
}

}  // namespace core
}  // namespace qor
