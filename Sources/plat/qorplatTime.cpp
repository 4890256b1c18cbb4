/*
 * Time of day held as a heap-allocated boost ptime on 1970-01-01. Every setter rebuilds the whole
 * instant through set(), which folds any microsecond total into one day. Every getter splits the
 * microseconds of the day. Arithmetic with durations goes through seconds of the day and
 * wrapped(), and format() walks a pattern byte by byte.
 */
#include "plat/qorplatTime.h"

#include <cassert>

#include <cmath>
#include <iomanip>
#include <sstream>

#include "geo/qorgeoNumeric.h"

namespace qor {
namespace plat {

namespace qorplatTime_detail {

// 86,400,000,000 microseconds in one day: the modulus for every fold into the day.
constexpr int64_t kMicrosPerDay = 86400LL * 1000000LL;

boost::posix_time::ptime epoch()
{
    return boost::posix_time::ptime(boost::gregorian::date(1970, 1, 1));
}

void twoDigits(std::ostringstream& out, int v)
{
    // Pads only to two digits; a value of 100 or more is written whole.
    if (v < 10)
        out << '0';
    out << v;
}

}  // namespace qorplatTime_detail

// Each constructor allocates its own instant. Copying and assignment copy the pointed-to value, so
// no two Times share an instant.
Time::Time() : instant_(new boost::posix_time::ptime(qorplatTime_detail::epoch())) {}

Time::Time(int16_t hour, int16_t minute, int16_t second, int32_t microsecond) : instant_(new boost::posix_time::ptime(qorplatTime_detail::epoch()))
{
    set(geo::clampInt(hour, 0, 23), geo::clampInt(minute, 0, 59), geo::clampInt(second, 0, 59),
        geo::clampInt(microsecond, 0, 999999));
}

Time::Time(const Time& other) : instant_(new boost::posix_time::ptime(*other.instant_)) {}

Time::~Time()
{
    delete instant_;
    instant_ = nullptr;
}

Time::Time(double secondsOfDay) : instant_(new boost::posix_time::ptime(qorplatTime_detail::epoch()))
{
    setSecondsOfDay(secondsOfDay);
}

void Time::set(int64_t hour, int64_t minute, int64_t second, int64_t microsecond)
{
    // Parts may lie outside their ranges or be negative: hour 25 gives a total of 90000 seconds,
    // which is folded below to 01:00.
    int64_t total = ((hour * 60 + minute) * 60 + second) * 1000000 + microsecond;
    int64_t ofDay = total % qorplatTime_detail::kMicrosPerDay;
    // C++ % keeps the sign of the dividend, so a negative remainder is lifted into the day: -1
    // microsecond becomes 86,399,999,999, that is 23:59:59.999999.
    if (ofDay < 0)
        ofDay += qorplatTime_detail::kMicrosPerDay;
    *instant_ = qorplatTime_detail::epoch() + boost::posix_time::microseconds(ofDay);
}

void Time::setSecondsOfDay(double seconds)
{
    // A NaN has no time of day; it counts as midnight.
    double x = geo::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, 86400.0);
    // Whole hours, minutes and seconds are truncated off in turn, and only the remainder is
    // rounded: 3661.5 gives 1, 1, 1 and 500000.
    int64_t h = geo::truncateToInt(x / 3600);
    x -= static_cast<double>(h * 3600);
    int64_t m = geo::truncateToInt(x / 60);
    x -= static_cast<double>(m * 60);
    int64_t s = geo::truncateToInt(x);
    // A remainder that rounds up to 1000000 is carried by set()'s total into the next second;
    // 86400 gives hour 24, which set() folds to midnight.
    int64_t us = geo::roundToInt((x - static_cast<double>(s)) * 1000000.0);
    set(h, m, s, us);
}

Time& Time::operator=(const Time& other)
{
    *instant_ = *other.instant_;
    return *this;
}

bool Time::operator==(const Time& other) const
{
    return *instant_ == *other.instant_;
}

bool Time::operator!=(const Time& other) const
{
    return !(*this == other);
}

Time Time::wrapped(double s)
{
    // A positive value loses whole days: 90000 minus one day gives 3600, that is 01:00. A negative
    // value gains whole days as geo::roundAwayFromZero counts them, and whatever is still below 0
    // is clamped by the constructor.
    if (s < 0)
        s += 86400.0 * static_cast<double>(geo::roundAwayFromZero(std::fabs(s / 86400.0)));
    else
        s -= 86400.0 * static_cast<double>(geo::truncateToInt(s / 86400.0));
    return Time(s);
}

Time Time::operator-(const Duration& duration) const
{
    return wrapped(secondsOfDay() - duration.totalSeconds());
}

Duration Time::operator-(const Time& other) const
{
    return Duration::fromSeconds(secondsOfDay() - other.secondsOfDay());
}

Time& Time::operator-=(const Duration& duration)
{
    // Assigns through operator=, so the existing instant is overwritten and not reallocated.
    return *this = *this - duration;
}

Time Time::operator+(const Duration& duration) const
{
    return wrapped(secondsOfDay() + duration.totalSeconds());
}

Time& Time::operator+=(const Duration& duration)
{
    return *this = *this + duration;
}

std::string Time::format(const std::string& pattern) const
{
    using qorplatTime_detail::twoDigits;
    std::ostringstream out;
    int h = hour();
    // 12-hour hour: 0 gives 12, 13 gives 1, and 12 stays 12.
    int h12 = h == 0 ? 12 : h > 12 ? h - 12 : h;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        switch (c) {
        case 'A':
            out << (h < 12 ? "AM" : "PM");
            break;
        case 'a':
            out << (h < 12 ? "am" : "pm");
            break;
        case 'G':
            out << h;
            break;
        case 'H':
            twoDigits(out, h);
            break;
        case 'g':
            out << h12;
            break;
        case 'h':
            twoDigits(out, h12);
            break;
        case 'i':
            twoDigits(out, minute());
            break;
        case 's':
            twoDigits(out, second());
            break;
        case 'u':
            // setw applies to this one write only: 5 microseconds print as 000005.
            out << std::setw(6) << std::setfill('0') << microsecond();
            break;
        case '\\':
            // A trailing backslash writes nothing.
            if (++i < pattern.size())
                out << pattern[i];
            break;
        default:
            out << c;
        }
    }
    return out.str();
}

int64_t Time::microsOfDay() const
{
    // The modulus and the sign fix keep the value within one day whatever time_of_day returns.
    int64_t us = instant_->time_of_day().total_microseconds() % qorplatTime_detail::kMicrosPerDay;
    return us < 0 ? us + qorplatTime_detail::kMicrosPerDay : us;
}

int16_t Time::hour() const
{
    const int64_t rtn = microsOfDay() / 3600000000LL;
    assert(rtn >= 0);
    assert(rtn < 24);
    return static_cast<int16_t>(rtn);
}

void Time::setHour(int16_t hour)
{
    set(geo::clampInt(hour, 0, 23), minute(), second(), microsecond());
}

int16_t Time::minute() const
{
    const int64_t rtn = microsOfDay() / 60000000LL % 60;
    assert(rtn >= 0);
    assert(rtn < 60);
    return static_cast<int16_t>(rtn);
}

void Time::setMinute(int16_t minute)
{
    set(hour(), geo::clampInt(minute, 0, 59), second(), microsecond());
}

int16_t Time::second() const
{
    const int64_t rtn = microsOfDay() / 1000000LL % 60;
    assert(rtn >= 0);
    assert(rtn < 60);
    return static_cast<int16_t>(rtn);
}

void Time::setSecond(int16_t second)
{
    set(hour(), minute(), geo::clampInt(second, 0, 59), microsecond());
}

int32_t Time::microsecond() const
{
    return static_cast<int32_t>(microsOfDay() % 1000000LL);
}

void Time::setMicrosecond(int32_t microsecond)
{
    set(hour(), minute(), second(), geo::clampInt(microsecond, 0, 999999));
}

double Time::secondsOfDay() const
{
    // The whole parts are summed as integers before the fraction is added: 23:59:59.5 gives
    // 86399.5.
    return hour() * 3600 + minute() * 60 + second() + microsecond() / 1000000.0;
}

}  // namespace plat
}  // namespace qor
