/*
 * Converts between Unix seconds, civil dates and RFC 3339 text. The conversions rest on a pair of
 * functions that turn a date into a day count from 1970-01-01 and back; splitting seconds into
 * days rounds down, so times before 1970 land on the right day. Parsing first tries a one-pass
 * reader for two fixed shapes, then falls back to a step-by-step scanner that also finds the
 * reason for a failure. Both subtract the written offset from the written clock to get the
 * instant, and keep that clock beside it.
 */
#include "values/utc_time.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace kelvra {

// Howard Hinnant's civil-calendar algorithms (proleptic Gregorian, any year).
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    // The year is counted from 1 March, so January and February belong to the year before and a
    // leap day comes last.
    y -= m <= 2;
    // An era is 400 years, or 146097 days; the subtraction makes the division round down for
    // negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // The fraction gives the days before each month, with March as month 0: April gives 31, May
    // 61. The day is not checked against the month's length, so 30 February counts on into March.
    const unsigned doy = (153 * static_cast<unsigned>(m > 2 ? m - 3 : m + 9) + 2) / 5 +
                         static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1970-01-01 the shifted year
    // is 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civil_from_days(std::int64_t z, std::int64_t& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. On the era's last day, doe 146096, this
    // gives 145999 / 365 = 399; without the last term it would give 400, a year too many.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of days_from_civil: doy 306 gives mp 10, which is January, and day
    // 1.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds toward minus infinity, where C++ division rounds toward zero: -1 by 86400 gives -1, the
// day before 1970-01-01, instead of 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

bool is_leap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, since it indexes the table; both parsers test it first.
int days_in_month(std::int64_t y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap(y) ? 29 : kDays[m - 1];
}

// Both arguments must name the same instant: the date and clock come from `c`, the weekday and day
// of the year from the seconds.
std::tm to_tm(const CivilTime& c, std::int64_t unix_seconds) {
    std::tm tm{};
    tm.tm_year = static_cast<int>(c.year - 1900);
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    tm.tm_hour = c.hour;
    tm.tm_min = c.minute;
    tm.tm_sec = c.second;
    const std::int64_t days = floor_div(unix_seconds, kSecondsPerDay);
    // The 11 is Thursday's 4 plus 7, which keeps the sum positive for a negative remainder: day -1
    // gives 10 % 7 = 3, a Wednesday.
    tm.tm_wday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    tm.tm_yday = static_cast<int>(days - days_from_civil(c.year, 1, 1));
    return tm;
}

// strftime returns 0 both when the buffer is too small and when the result is empty. The buffer
// therefore grows fourfold from 128 bytes for at most eight tries, after which the result is taken
// as empty.
std::string run_strftime(const char* pattern, const std::tm& tm) {
    if (pattern[0] == '\0') return {};
    std::vector<char> buf(128);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::size_t n = std::strftime(buf.data(), buf.size(), pattern, &tm);
        if (n > 0) return std::string(buf.data(), n);
        buf.resize(buf.size() * 4);
    }
    return {};
}

// A cursor over the text with the reasons a date-time parser gives.
struct Scanner {
    std::string_view s;
    std::size_t pos = 0;
    const char* error = nullptr;

    bool at_end() const { return pos >= s.size(); }
    // Keeps the first reason given, and returns false so that callers can pass it straight on.
    bool fail(const char* why) {
        if (!error) error = why;
        return false;
    }
    // Needs exactly `count` digits; on failure `pos` stays at the offending character.
    bool digits(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (at_end()) return fail("premature end of input");
            const char c = s[pos];
            if (c < '0' || c > '9') return fail("input contains invalid characters");
            value = value * 10 + (c - '0');
            ++pos;
        }
        return true;
    }
    bool expect(char want) {
        if (at_end()) return fail("premature end of input");
        if (s[pos] != want) return fail("input contains invalid characters");
        ++pos;
        return true;
    }
};

constexpr const char* kOutOfRange = "input is out of range";

// The day is held only to 1 to 31 here. parse_rfc3339 tests the month's real length at the end, so
// a malformed time after 30 February is reported before the bad day.
bool scan_date(Scanner& sc, int& y, int& m, int& d) {
    if (!sc.digits(4, y) || !sc.expect('-') || !sc.digits(2, m)) return false;
    if (m < 1 || m > 12) return sc.fail(kOutOfRange);
    if (!sc.expect('-') || !sc.digits(2, d)) return false;
    if (d < 1 || d > 31) return sc.fail(kOutOfRange);
    return true;
}

}  // namespace

UtcTime UtcTime::from_unix(std::int64_t seconds, std::uint32_t nanos) {
    UtcTime t;
    // Carries whole seconds out of `nanos` so that nanos_ stays below one second, which the
    // member-by-member comparison relies on: 5 s and 1500000000 ns become 6 s and 500000000 ns.
    t.seconds_ = seconds + nanos / 1'000'000'000u;
    t.nanos_ = nanos % 1'000'000'000u;
    return t;
}

UtcTime UtcTime::now() {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return from_unix(floor_div(ns, 1'000'000'000),
                     static_cast<std::uint32_t>(ns - floor_div(ns, 1'000'000'000) * 1'000'000'000));
}

CivilTime UtcTime::civil() const {
    CivilTime c;
    const std::int64_t days = floor_div(seconds_, kSecondsPerDay);
    // Lies between 0 and 86399 even before 1970: second -1 gives day -1 and 86399, that is
    // 23:59:59.
    const std::int64_t secs = seconds_ - days * kSecondsPerDay;
    civil_from_days(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>((secs / 60) % 60);
    c.second = static_cast<int>(secs % 60);
    c.nanos = nanos_;
    return c;
}

// Adds no terminating NUL, so the caller must go by the returned length.
std::size_t UtcTime::write_rfc3339(char* out) const {
    const CivilTime c = civil();
    std::size_t n = 0;
    auto two = [&](int v) {
        out[n++] = static_cast<char>('0' + v / 10);
        out[n++] = static_cast<char>('0' + v % 10);
    };
    if (c.year >= 0 && c.year <= 9999) {
        const auto y = static_cast<int>(c.year);
        two(y / 100);
        two(y % 100);
    } else {
        n = static_cast<std::size_t>(std::snprintf(out, rfc3339_capacity, "%04lld", static_cast<long long>(c.year)));
    }
    out[n++] = '-';
    two(c.month);
    out[n++] = '-';
    two(c.day);
    out[n++] = 'T';
    two(c.hour);
    out[n++] = ':';
    two(c.minute);
    out[n++] = ':';
    two(c.second);
    if (nanos_ != 0) {
        std::uint32_t digits = 9, value = nanos_;
        // Picks the shortest of 3, 6 or 9 digits that loses nothing: 250000000 becomes .250 and
        // 250500000 becomes .250500.
        if (nanos_ % 1'000'000 == 0) {
            digits = 3;
            value = nanos_ / 1'000'000;
        } else if (nanos_ % 1'000 == 0) {
            digits = 6;
            value = nanos_ / 1'000;
        }
        out[n++] = '.';
        // Filling from the last digit back keeps leading zeros: 5000000 ns gives the value 5,
        // written as "005".
        for (std::uint32_t i = digits; i-- > 0;) {
            out[n + i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        n += digits;
    }
    out[n++] = 'Z';
    return n;
}

std::string UtcTime::to_rfc3339() const {
    char buf[rfc3339_capacity];
    return std::string(buf, write_rfc3339(buf));
}

std::string UtcTime::to_rfc3339_offset() const {
    std::string out = to_rfc3339();
    out.pop_back();  // the "Z"
    out += "+00:00";
    return out;
}

std::string UtcTime::format(const char* pattern) const {
    return run_strftime(pattern, to_tm(civil(), seconds_));
}

std::string UtcTime::format_local(const char* pattern) const {
    const auto t = static_cast<std::time_t>(seconds_);
    std::tm tm{};
    // A time the system cannot convert is shown in UTC instead.
    if (!localtime_r(&t, &tm)) return format(pattern);
    return run_strftime(pattern, tm);
}

namespace {

// The shapes the hub writes, "2026-03-01T06:00:00Z" and "2026-03-01T07:00:00+01:00", in one
// pass; anything else, and every failure, takes the long way that names the reason.
std::optional<OffsetDateTime> parse_usual_rfc3339(std::string_view t) {
    // The length test also makes the fixed indexes below valid. A 25-character text with a
    // fraction passes it, but fails on the sign at index 19.
    if (t.size() != 20 && t.size() != 25) return std::nullopt;
    auto two = [t](std::size_t i) {
        // A character below '0' wraps to a large unsigned value, so one comparison catches both
        // sides of the digit range.
        const auto a = static_cast<unsigned>(t[i] - '0'), b = static_cast<unsigned>(t[i + 1] - '0');
        return a > 9 || b > 9 ? -1 : static_cast<int>(a * 10 + b);
    };
    const int century = two(0), year_of = two(2), mo = two(5), d = two(8), h = two(11), mi = two(14), s = two(17);
    // A single -1 makes the combined value negative, so one test covers all seven fields.
    if ((century | year_of | mo | d | h | mi | s) < 0) return std::nullopt;
    if (t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':') return std::nullopt;
    int offset = 0;
    if (t.size() == 20) {
        if (t[19] != 'Z') return std::nullopt;
    } else {
        const int oh = two(20), om = two(23);
        if ((t[19] != '+' && t[19] != '-') || t[22] != ':' || oh < 0 || om < 0 || oh > 23 || om > 59)
            return std::nullopt;
        // East is positive: "+01:00" gives 3600, and 07:00 on the written clock becomes 06:00 UTC.
        offset = (oh * 3600 + om * 60) * (t[19] == '-' ? -1 : 1);
    }
    const int y = century * 100 + year_of;
    // The end years may leave the range with their offset: the long way checks them.
    if (y == 0 || y == 9999 || mo < 1 || mo > 12 || d < 1 || d > days_in_month(y, mo) || h > 23 || mi > 59 ||
        s > 59)
        return std::nullopt;
    OffsetDateTime out;
    out.local = CivilTime{y, mo, d, h, mi, s, 0};
    out.offset_seconds = offset;
    out.utc = UtcTime::from_unix(days_from_civil(y, mo, d) * kSecondsPerDay + h * 3600 + mi * 60 + s - offset, 0);
    return out;
}

}  // namespace

std::optional<OffsetDateTime> parse_rfc3339(std::string_view text, std::string* reason) {
    // Success leaves `reason` untouched; otherwise the scan starts again from the first character.
    if (auto usual = parse_usual_rfc3339(text)) return usual;
    Scanner sc{text};
    auto failed = [&]() -> std::optional<OffsetDateTime> {
        if (reason) *reason = sc.error ? sc.error : "input contains invalid characters";
        return std::nullopt;
    };

    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!scan_date(sc, y, mo, d)) return failed();
    if (sc.at_end()) {
        sc.fail("premature end of input");
        return failed();
    }
    const char sep = text[sc.pos];
    if (sep != 'T' && sep != 't' && sep != ' ') {
        sc.fail("input contains invalid characters");
        return failed();
    }
    ++sc.pos;
    if (!sc.digits(2, h)) return failed();
    if (h > 23) return sc.fail(kOutOfRange), failed();
    if (!sc.expect(':') || !sc.digits(2, mi)) return failed();
    if (mi > 59) return sc.fail(kOutOfRange), failed();
    if (!sc.expect(':') || !sc.digits(2, s)) return failed();
    // A leap second is refused rather than held as the next minute (or the next day).
    if (s > 59) return sc.fail(kOutOfRange), failed();

    std::uint32_t nanos = 0;
    if (!sc.at_end() && text[sc.pos] == '.') {
        ++sc.pos;
        int count = 0;
        while (!sc.at_end() && text[sc.pos] >= '0' && text[sc.pos] <= '9') {
            // Digits after the ninth are read but dropped, not rounded.
            if (count < 9) nanos = nanos * 10 + static_cast<std::uint32_t>(text[sc.pos] - '0');
            ++count;
            ++sc.pos;
        }
        if (count == 0) {
            sc.fail(sc.at_end() ? "premature end of input" : "input contains invalid characters");
            return failed();
        }
        // Scales a short fraction to nanoseconds: ".25" is read as 25 and multiplied by ten seven
        // times, to 250000000.
        for (int i = count; i < 9; ++i) nanos *= 10;
    }

    int offset = 0;
    if (sc.at_end()) {
        sc.fail("premature end of input");
        return failed();
    }
    const char z = text[sc.pos];
    if (z == 'Z' || z == 'z') {
        ++sc.pos;
    } else if (z == '+' || z == '-') {
        ++sc.pos;
        int oh = 0, om = 0;
        if (!sc.digits(2, oh) || !sc.expect(':') || !sc.digits(2, om)) return failed();
        if (oh > 23 || om > 59) return sc.fail(kOutOfRange), failed();
        offset = (oh * 3600 + om * 60) * (z == '-' ? -1 : 1);
    } else {
        sc.fail("input contains invalid characters");
        return failed();
    }
    if (!sc.at_end()) {
        sc.fail("trailing input");
        return failed();
    }
    if (d > days_in_month(y, mo)) {
        sc.fail(kOutOfRange);
        return failed();
    }

    OffsetDateTime out;
    out.local = CivilTime{y, mo, d, h, mi, s, nanos};
    out.offset_seconds = offset;
    const std::int64_t local_seconds =
        days_from_civil(y, mo, d) * kSecondsPerDay + h * 3600 + mi * 60 + s;
    out.utc = UtcTime::from_unix(local_seconds - offset, nanos);
    // An offset can push the instant out of the years 0000-9999, which RFC 3339 cannot write;
    // it moves the instant by less than a day, so only the end years need the look.
    if (y == 0 || y == 9999) {
        // For example, 0000-01-01T00:00:00+01:00 falls in year -1, and 9999-12-31T23:30:00-01:00
        // in year 10000.
        if (const auto year = out.utc.civil().year; year < 0 || year > 9999) {
            sc.fail(kOutOfRange);
            return failed();
        }
    }
    return out;
}

}  // namespace kelvra
