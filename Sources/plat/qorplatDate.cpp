/*
 * Calendar dates held in a heap-allocated boost ptime, with whole-day arithmetic against Durations
 * and a letter-pattern formatter. Each constructor starts at 1970-01-01 and replaces that only
 * when its input yields a valid date, so bad input leaves the epoch instead of failing. Adding or
 * subtracting a Duration rounds it to whole days, checks the target against the calendar's range
 * and rebuilds it through the year/month/day constructor. The setters clamp their own field and
 * leave the date unchanged when the resulting combination does not exist.
 */
#include "plat/qorplatDate.h"

#include <sstream>

#include <boost/date_time/gregorian/parsers.hpp>

#include "geo/qorgeoNumeric.h"
#include "utils/qorutilsStrings.h"

namespace qor {
namespace plat {

namespace qorplatDate_detail {

// Indexed by weekday(), where 0 is Sunday; the month tables are indexed by month() - 1.
const char* const kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kLongMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

boost::gregorian::date epoch()
{
    return boost::gregorian::date(1970, 1, 1);
}

// The date, or not-a-date when the calendar rejects it.
boost::gregorian::date make(int year, int month, int day)
{
    try {
        return boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                      static_cast<unsigned short>(day));
    } catch (const std::exception&) {
        return boost::gregorian::date(boost::date_time::not_a_date_time);
    }
}

void twoDigits(std::ostringstream& out, int v)
{
    if (v < 10)
        out << '0';
    out << v;
}

}  // namespace qorplatDate_detail

Date::Date() : instant_(new boost::posix_time::ptime(qorplatDate_detail::epoch())) {}

Date::Date(int16_t year, int16_t month, int16_t day) : instant_(new boost::posix_time::ptime(qorplatDate_detail::epoch()))
{
    // A year before 1970 keeps the epoch, and one after 9999 gives 31 December 9999. Month and day
    // are clamped first, so (2023, 13, 40) asks for 31 December 2023, while (2023, 2, 30) is still
    // rejected and keeps 1970-01-01.
    if (year < 1970)
        return;
    if (year > 9999) {
        *instant_ = boost::posix_time::ptime(boost::gregorian::date(9999, 12, 31));
        return;
    }
    boost::gregorian::date d = qorplatDate_detail::make(year, geo::clampInt(month, 1, 12), geo::clampInt(day, 1, 31));
    if (!d.is_special())
        *instant_ = boost::posix_time::ptime(d);
}

Date::Date(const std::string& text) : instant_(new boost::posix_time::ptime(qorplatDate_detail::epoch()))
{
    try {
        // The text is trimmed before parsing, and no 1970 floor applies: any non-special date the
        // parser accepts is kept.
        boost::gregorian::date d = boost::gregorian::from_simple_string(utils::trimWhitespace(text));
        if (!d.is_special())
            *instant_ = boost::posix_time::ptime(d);
    } catch (...) {
        // Unparsable text keeps 1970-01-01.
    }
}

Date::Date(const boost::gregorian::date& date) : instant_(new boost::posix_time::ptime(date)) {}

Date::Date(const Date& other) : instant_(new boost::posix_time::ptime(*other.instant_)) {}

Date::~Date()
{
    delete instant_;
    instant_ = nullptr;
}

Date& Date::operator=(const Date& other)
{
    *instant_ = *other.instant_;
    return *this;
}

bool Date::operator==(const Date& other) const
{
    return *instant_ == *other.instant_;
}

bool Date::operator!=(const Date& other) const
{
    return !(*this == other);
}

Date Date::shifted(const Date& from, int64_t days, bool upward)
{
    // Stay within the calendar's years 1400 to 9999; beyond them the fixed dates stand in.
    static const int64_t kFirst = boost::gregorian::date(1400, 1, 1).day_number();
    static const int64_t kLast = boost::gregorian::date(9999, 12, 31).day_number();
    int64_t target = static_cast<int64_t>(from.instant_->date().day_number());
    // Written as differences from target so the bounds test cannot overflow, even when days is
    // near the int64 limits.
    bool inRange = days >= kFirst - target && days <= kLast - target;
    // Outside the range the direction decides: upward saturates at 31 December 9999, and downward
    // falls back to the 1970-01-01 default.
    if (!inRange)
        return upward ? Date(9999, 12, 31) : Date();
    boost::gregorian::date d = from.instant_->date() + boost::gregorian::date_duration(static_cast<long>(days));
    // Rebuilt through the numeric constructor, which maps any year before 1970 to the epoch:
    // 1970-01-01 minus one day gives 1970-01-01 again.
    return Date(static_cast<int16_t>(d.year()), static_cast<int16_t>(d.month()), static_cast<int16_t>(d.day()));
}

Date Date::operator-(const Duration& duration) const
{
    double t = duration.totalDays();
    // Whole days to subtract: 1.5 becomes 2, and -1.5 becomes -1, a forward shift of 1, hence
    // upward for t < 0. Mapping INT64_MIN to INT64_MAX keeps the negation from overflowing.
    int64_t n = t >= 0 ? geo::roundAwayFromZero(t) : geo::truncateToInt(t);
    return shifted(*this, n == INT64_MIN ? INT64_MAX : -n, t < 0);
}

Duration Date::operator-(const Date& other) const
{
    // Only day numbers are compared, so a difference of 3 days gives 259200 seconds.
    int64_t days = static_cast<int64_t>(instant_->date().day_number()) - static_cast<int64_t>(other.instant_->date().day_number());
    return Duration(days * 86400, 0);
}

Date& Date::operator-=(const Duration& duration)
{
    return *this = *this - duration;
}

Date Date::operator+(const Duration& duration) const
{
    double t = duration.totalDays();
    // Adding rounds the other way: 1.5 days adds 1, and -1.5 days moves back 2.
    int64_t n = t >= 0 ? geo::truncateToInt(t) : geo::roundAwayFromZero(t);
    return shifted(*this, n, t > 0);
}

Date& Date::operator+=(const Duration& duration)
{
    return *this = *this + duration;
}

std::string Date::format(const std::string& pattern) const
{
    using namespace qorplatDate_detail;
    std::ostringstream out;
    // Each letter is replaced by its field and any other character is copied. A backslash copies
    // the following character literally, and a trailing backslash is dropped. 'N' counts Monday as
    // 1 through Sunday as 7, 'y' drops the first two digits (2024 gives 24), and 'd' and 'm' pad
    // to two digits.
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        switch (c) {
        case 'D':
            out << kShortDays[weekday()];
            break;
        case 'l':
            out << kLongDays[weekday()];
            break;
        case 'N':
            out << (weekday() == 0 ? 7 : weekday());
            break;
        case 'F':
            out << kLongMonths[month() - 1];
            break;
        case 'M':
            out << kShortMonths[month() - 1];
            break;
        case 'W':
            out << isoWeek();
            break;
        case 'Y':
            out << year();
            break;
        case 'y': {
            std::string y = std::to_string(year());
            out << (y.size() > 2 ? y.substr(2) : std::string());
            break;
        }
        case 'd':
            twoDigits(out, day());
            break;
        case 'j':
            out << day();
            break;
        case 'm':
            twoDigits(out, month());
            break;
        case 'n':
            out << month();
            break;
        case 't':
            out << daysInMonth();
            break;
        case 'z':
            out << dayOfYear();
            break;
        case '\\':
            if (++i < pattern.size())
                out << pattern[i];
            break;
        default:
            out << c;
        }
    }
    return out.str();
}

bool Date::rebuild(int year, int month, int day)
{
    // No clamping here: a date that does not exist returns false and keeps the current value, so
    // setDay(31) in April or setYear(2023) on 29 February changes nothing.
    boost::gregorian::date d = qorplatDate_detail::make(year, month, day);
    if (d.is_special())
        return false;
    *instant_ = boost::posix_time::ptime(d);
    return true;
}

int16_t Date::year() const
{
    return static_cast<int16_t>(instant_->date().year());
}

void Date::setYear(int16_t year)
{
    // Clamped to the same 1970 to 9999 years as the numeric constructor.
    rebuild(geo::clampInt(year, 1970, 9999), month(), day());
}

int16_t Date::month() const
{
    return static_cast<int16_t>(instant_->date().month());
}

void Date::setMonth(int16_t month)
{
    rebuild(year(), geo::clampInt(month, 1, 12), day());
}

int16_t Date::day() const
{
    return static_cast<int16_t>(instant_->date().day());
}

void Date::setDay(int16_t day)
{
    rebuild(year(), month(), geo::clampInt(day, 1, 31));
}

uint16_t Date::weekday() const
{
    return static_cast<uint16_t>(instant_->date().day_of_week().as_number());
}

uint16_t Date::isoWeek() const
{
    return static_cast<uint16_t>(instant_->date().week_number());
}

uint16_t Date::daysInMonth() const
{
    return static_cast<uint16_t>(instant_->date().end_of_month().day());
}

uint16_t Date::dayOfYear() const
{
    return static_cast<uint16_t>(instant_->date().day_of_year());
}

}  // namespace plat
}  // namespace qor
