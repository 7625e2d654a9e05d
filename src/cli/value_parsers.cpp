/*
 * Turns the text of one command-line argument into a typed Value, or into a message saying why it
 * was refused. parse_value is the entry point: it rejects empty text where the argument demands
 * it, then branches on the argument's kind. Integers go through parse_signed or parse_unsigned,
 * which strip the sign, check the digits and build the number under a limit, and only then is the
 * argument's own range applied. Those two report success with an empty string, whereas parse_value
 * tells success from failure by which variant alternative it returns.
 */
#include "cli/value_parsers.hpp"

#include <limits>

namespace kelvra::cli {
namespace {

// Accepts ASCII digits only, which accumulate relies on when it subtracts '0'. Empty input counts
// as a failure, so a lone "+" or "-" is refused once its sign is removed.
bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Accumulates decimal digits into `out`; false when the value passes `limit`.
bool accumulate(std::string_view digits, std::uint64_t limit, std::uint64_t& out) {
    out = 0;
    for (char c : digits) {
        std::uint64_t d = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so out cannot wrap around. With limit 32767 and out at 3276, a
        // 7 passes because (32767 - 7) / 10 is 3276, but an 8 gives 3275 and fails. The limit must
        // be at least 9, or limit - d would itself wrap; the smallest one passed by parse_value is
        // 32767.
        if (out > (limit - d) / 10) return false;
        out = out * 10 + d;
    }
    return true;
}

// Both ends are inclusive, so 1 and 1000 print as "1..=1000".
std::string range_text(std::int64_t lo, std::int64_t hi) {
    return std::to_string(lo) + "..=" + std::to_string(hi);
}

}  // namespace

// Allows one leading '+' but no '-', so "-5" is reported as an invalid digit. When the number is
// too large, out is left holding a partial value and must not be used.
std::string parse_unsigned(std::string_view text, std::uint64_t hi, std::uint64_t& out) {
    if (text.empty()) return "cannot parse integer from empty string";
    std::string_view digits = text;
    if (digits.front() == '+') digits.remove_prefix(1);
    if (!all_digits(digits)) return "invalid digit found in string";
    if (!accumulate(digits, hi, out)) return "number too large to fit in target type";
    return {};
}

std::string parse_signed(std::string_view text, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    if (text.empty()) return "cannot parse integer from empty string";
    bool negative = text.front() == '-';
    std::string_view digits = text;
    if (digits.front() == '+' || negative) digits.remove_prefix(1);
    if (!all_digits(digits)) return "invalid digit found in string";
    std::uint64_t magnitude = 0;
    // The negative side reaches one further than the positive. Negating lo directly would overflow
    // for the smallest int64, so 1 is added first and put back after the cast: -32768 becomes
    // 32767, then 32768.
    std::uint64_t limit = negative ? static_cast<std::uint64_t>(-(lo + 1)) + 1
                                   : static_cast<std::uint64_t>(hi);
    if (!accumulate(digits, limit, magnitude))
        return negative ? "number too small to fit in target type"
                        : "number too large to fit in target type";
    // Negation is done in unsigned arithmetic, because the magnitude 2^63 has no positive int64
    // counterpart to negate.
    out = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return {};
}

std::variant<Value, std::string> parse_value(const ArgSpec& arg, std::string_view text) {
    // "/v1/airports/" or "/v1/flights//route" would ask the hub for something else entirely.
    if (arg.refuses_empty && text.empty()) return std::string("the value cannot be empty");
    auto check_range = [&](std::int64_t v) -> std::string {
        if (arg.has_range && (v < arg.range_min || v > arg.range_max))
            return std::to_string(v) + " is not in " + range_text(arg.range_min, arg.range_max);
        return {};
    };
    // tag serves only to name the result type; its value is ignored. The limits passed with it
    // match that type, so the cast cannot change the number.
    auto signed_value = [&](std::int64_t lo, std::int64_t hi, auto tag) -> std::variant<Value, std::string> {
        std::int64_t v = 0;
        if (std::string err = parse_signed(text, lo, hi, v); !err.empty()) return err;
        if (std::string err = check_range(v); !err.empty()) return err;
        return Value(static_cast<decltype(tag)>(v));
    };
    auto unsigned_value = [&](std::uint64_t hi, auto tag) -> std::variant<Value, std::string> {
        std::uint64_t v = 0;
        if (std::string err = parse_unsigned(text, hi, v); !err.empty()) return err;
        // The upper bound comes first and is compared as unsigned, so a value above the int64
        // maximum is refused before the cast in the next test could turn it negative. This needs a
        // range_max that is not negative. With a range of 1 to 1000, 0 passes here and fails
        // below.
        if (arg.has_range && v > static_cast<std::uint64_t>(arg.range_max))
            return std::to_string(v) + " is not in " + range_text(arg.range_min, arg.range_max);
        if (arg.has_range && static_cast<std::int64_t>(v) < arg.range_min)
            return std::to_string(v) + " is not in " + range_text(arg.range_min, arg.range_max);
        return Value(static_cast<decltype(tag)>(v));
    };

    switch (arg.kind) {
    case ValueKind::Flag:
        return Value(true);
    case ValueKind::Text:
        // Wrapped in Value explicitly, since a bare std::string would select the error alternative
        // of the result.
        return Value(std::string(text));
    case ValueKind::Path:
        return Value(std::filesystem::path(std::string(text)));
    case ValueKind::Choice:
        // The comparison is exact, including upper and lower case.
        for (std::string_view c : arg.choices)
            if (c == text) return Value(std::string(text));
        return std::string();  // the caller lists the possible values
    case ValueKind::I16:
        return signed_value(std::numeric_limits<std::int16_t>::min(),
                            std::numeric_limits<std::int16_t>::max(), std::int16_t{});
    case ValueKind::I32:
        return signed_value(std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max(), std::int32_t{});
    case ValueKind::I64:
        return signed_value(std::numeric_limits<std::int64_t>::min(),
                            std::numeric_limits<std::int64_t>::max(), std::int64_t{});
    case ValueKind::U32:
        return unsigned_value(std::numeric_limits<std::uint32_t>::max(), std::uint32_t{});
    case ValueKind::U64:
        return unsigned_value(std::numeric_limits<std::uint64_t>::max(), std::uint64_t{});
    case ValueKind::Uuid: {
        std::string reason;
        if (auto u = Uuid::parse(text, &reason)) return Value(*u);
        return "UUID parsing failed: " + reason;
    }
    case ValueKind::FlightRef: {
        std::string error;
        if (auto ref = parse_flight_ref(text, &error)) return Value(*ref);
        return error;
    }
    case ValueKind::Date: {
        std::string reason;
        if (auto d = CalendarDate::parse(text, &reason)) return Value(*d);
        // Falls back to a general message when the date parser gives no reason, so the user does
        // not see an empty error.
        return reason.empty() ? std::string("not a date in the form YYYY-MM-DD") : reason;
    }
    }
    return std::string("unsupported value kind");
}

}  // namespace kelvra::cli
