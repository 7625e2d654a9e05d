/*
 * Turns the JSON arguments of a tool call into checked C++ values, and builds the JSON Schema
 * pieces that describe such arguments. The readers look a member up through given, so absent and
 * null come out alike, and report a bad value through argument_failure, whose exception leaves the
 * reader at once. Text is trimmed or split before it is compared or parsed, and a rejected text is
 * repeated only through echo_value. Nothing is kept between calls. Some bounds stand both in a
 * reader and in a schema builder, so the two have to be changed together.
 */
#include "mcp/tools/arguments.hpp"

#include <nlohmann/json.hpp>

#include <limits>

#include "core/failure.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/utf8.hpp"
#include "values/calendar_date.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;

// 9999-12-31T23:59:59Z: the last instant a time argument can name.
constexpr std::int64_t kLastSecond = 253402300799;
constexpr std::int64_t kDay = 86400;

[[noreturn]] void argument_failure(std::string text) { throw Failure(FailureKind::Usage, std::move(text)); }

// Points into args, so the result is valid only while args lives unchanged. Arguments that are not
// an object count as having no members.
const json* given(const json& args, std::string_view name) {
    if (!args.is_object()) return nullptr;
    auto it = args.find(name);
    if (it == args.end() || it->is_null()) return nullptr;
    return &*it;
}

// Words of a text split at commas and white space, empty pieces dropped.
std::vector<std::string> split_words(std::string_view text) {
    std::vector<std::string> words;
    std::string current;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t c = utf8::next(text, pos);
        if (c == U',' || utf8::is_space(c)) {
            if (!current.empty()) words.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is emptied before the next word
            // starts. In "a,,b c" the second comma finds current empty and adds nothing, which
            // gives a, b and c.
            current.clear();
        } else {
            // Copies the source bytes and does not re-encode c, so the word keeps its exact
            // spelling for later comparison.
            current.append(text.substr(start, pos - start));
        }
    }
    if (!current.empty()) words.push_back(std::move(current));
    return words;
}

}  // namespace

std::string echo_value(std::string_view text) {
    std::string out;
    std::size_t pos = 0, kept = 0;
    // The limit counts characters kept, not bytes read: a dropped control character uses none of
    // the 40, a multi-byte character uses one.
    while (pos < text.size() && kept < 40) {
        const std::size_t start = pos;
        const char32_t c = utf8::next(text, pos);
        // Leaves out the C0 controls, DEL and the C1 controls, so a line feed or escape character
        // from the argument does not reach the failure text.
        if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) continue;
        // A malformed byte is decoded as the replacement character over a single byte; writing
        // that character and not the raw byte keeps the output valid UTF-8. A real U+FFFD in the
        // input is three bytes long and is copied as it stands.
        if (c == utf8::kReplacement && pos - start == 1 && static_cast<unsigned char>(text[start]) >= 0x80)
            utf8::append(out, c);
        else
            out.append(text.substr(start, pos - start));
        ++kept;
    }
    return out;
}

// An empty or blank text comes back as an empty string, not as nothing, so a caller can still tell
// it from an absent argument.
std::optional<std::string> read_string_arg(const json& args, std::string_view name) {
    const json* v = given(args, name);
    if (!v) return std::nullopt;
    if (!v->is_string()) argument_failure(std::string(name) + " must be a string");
    return std::string(utf8::trim(v->get_ref<const std::string&>()));
}

std::optional<std::int64_t> read_int_arg(const json& args, std::string_view name, std::int64_t lowest,
                                         std::int64_t highest) {
    const json* v = given(args, name);
    if (!v) return std::nullopt;
    std::optional<std::int64_t> n;
    // nlohmann::json parses a non-negative integer as unsigned, and is_number_integer is true for
    // both kinds, so each is read in its own type. A value above the int64 maximum leaves n empty
    // and fails below, and so does 5.0, which is stored as a float.
    if (v->is_number_integer() && !v->is_number_unsigned()) n = v->get<std::int64_t>();
    if (v->is_number_unsigned() && v->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        n = static_cast<std::int64_t>(v->get<std::uint64_t>());
    if (!n || *n < lowest || *n > highest)
        argument_failure(std::string(name) + " must be a whole number from " + std::to_string(lowest) + " to " +
                         std::to_string(highest));
    return n;
}

std::int64_t read_limit_arg(const json& args) { return read_int_arg(args, "limit", 1, 100).value_or(25); }

// The match is exact after trimming: "Warn" is not "warn".
std::optional<std::string> read_choice_arg(const json& args, std::string_view name, Words allowed) {
    auto text = read_string_arg(args, name);
    if (!text) return std::nullopt;
    for (std::string_view word : allowed)
        if (*text == word) return std::string(word);
    argument_failure(std::string(name) + " must be one of " + join_texts(allowed, ", ") + ", not '" + echo_value(*text) + "'");
}

std::optional<UtcTime> read_time_arg(const json& args, std::string_view name, bool end_of_day) {
    auto text = read_string_arg(args, name);
    if (!text) return std::nullopt;
    if (auto t = parse_rfc3339(*text)) return t->utc;
    if (auto date = CalendarDate::parse(*text)) {
        // 2026-11-14 gives 00:00:00 of that day, or with end_of_day 86399 seconds more, 23:59:59.
        // A text with a time has already returned above, so end_of_day does not touch it.
        const std::int64_t start = days_from_civil(date->year(), date->month(), date->day()) * kDay;
        return UtcTime::from_unix(end_of_day ? start + kDay - 1 : start);
    }
    argument_failure(std::string(name) + ": '" + echo_value(*text) +
                     "' is neither a date (2026-11-14) nor a UTC time (2026-11-14T06:00:00Z)");
}

// Settles the start first, because a missing end is counted from it. A date as the end means its
// last second, so the same date given twice is a valid window of 86399 seconds. default_days must
// not exceed longest_days, or a call without an end would fail the length check.
Window read_window_args(const json& args, std::string_view first, std::string_view second, UtcTime default_start,
                        std::int64_t default_days, std::int64_t longest_days) {
    const UtcTime from = read_time_arg(args, first, false).value_or(default_start);
    std::optional<UtcTime> to = read_time_arg(args, second, true);
    if (!to) {
        // Tested before the addition, so the default end cannot pass the last second of the year
        // 9999.
        if (from.unix_seconds() > kLastSecond - default_days * kDay)
            argument_failure(std::string(first) + " is too far in the future");
        to = UtcTime::from_unix(from.unix_seconds() + default_days * kDay, from.nanos());
    }
    if (*to <= from) argument_failure(std::string(second) + " must come after " + std::string(first));
    // Exactly longest_days is still allowed. With 7 days, 2026-11-14 to 2026-11-20 spans 6 days
    // 23:59:59 and passes; 2026-11-21 as the end makes it 7 days 23:59:59 and fails.
    if (*to > UtcTime::from_unix(from.unix_seconds() + longest_days * kDay, from.nanos()))
        argument_failure("the window from " + std::string(first) + " to " + std::string(second) + " may be at most " +
                         std::to_string(longest_days) + " days");
    return {from, *to};
}

std::optional<std::vector<std::string>> read_choice_list_arg(const json& args, std::string_view name,
                                                             Words allowed) {
    const json* v = given(args, name);
    if (!v) return std::nullopt;
    std::vector<std::string> words;
    if (v->is_array()) {
        for (const json& e : *v) {
            if (!e.is_string()) argument_failure(std::string(name) + " must be a list of strings");
            // An array element is trimmed but not split, so "a,b" as one element is looked up as a
            // whole.
            words.emplace_back(utf8::trim(e.get_ref<const std::string&>()));
        }
    } else if (v->is_string()) {
        words = split_words(v->get_ref<const std::string&>());
    } else {
        argument_failure(std::string(name) + " must be a list of strings");
    }
    // Reached by [] and by a text of separators only. Asking for no filter is done by leaving the
    // argument out.
    if (words.empty()) argument_failure(std::string(name) + " takes at least one of " + join_texts(allowed, ", "));
    std::vector<std::string> out;
    for (const std::string& word : words) {
        bool known = false;
        for (std::string_view a : allowed) known = known || word == a;
        if (!known)
            argument_failure(std::string(name) + ": '" + echo_value(word) + "' is not one of " + join_texts(allowed, ", "));
        // Drops repeats and keeps the order of first mention: "notes, exceptions notes" gives
        // notes, exceptions.
        bool seen = false;
        for (const std::string& o : out) seen = seen || o == word;
        if (!seen) out.push_back(word);
    }
    return out;
}

std::string check_icao_code(std::string_view name, std::string_view text) {
    // Counts bytes, and the explicit ranges below do not depend on the locale as isalnum does.
    // "eddf" becomes "EDDF"; a failure repeats the text as it was given.
    bool ok = text.size() == 4;
    std::string code(text);
    for (char& c : code) {
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        ok = ok && alnum;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (!ok) argument_failure(std::string(name) + ": '" + echo_value(text) + "' is not a four-letter ICAO code");
    return code;
}

std::optional<std::vector<std::string>> read_airports_arg(const json& args, std::string_view name,
                                                          std::size_t largest) {
    const json* v = given(args, name);
    if (!v) return std::nullopt;
    std::vector<std::string> codes;
    if (v->is_array()) {
        for (const json& e : *v) {
            if (!e.is_string()) argument_failure(std::string(name) + " must be a list of ICAO codes");
            codes.emplace_back(utf8::trim(e.get_ref<const std::string&>()));
        }
    } else if (v->is_string()) {
        codes = split_words(v->get_ref<const std::string&>());
    } else {
        argument_failure(std::string(name) + " must be a list of ICAO codes");
    }
    // Counts the entries before the codes are checked. Repeats count too, and stay in the result.
    if (codes.empty() || codes.size() > largest)
        argument_failure(std::string(name) + " takes 1 to " + std::to_string(largest) + " ICAO codes");
    for (std::string& code : codes) code = check_icao_code(name, code);
    return codes;
}

std::optional<bool> read_bool_arg(const json& args, std::string_view name) {
    const json* v = given(args, name);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) argument_failure(std::string(name) + " must be true or false");
    return v->get<bool>();
}

json object_schema(json properties, std::initializer_list<std::string_view> required) {
    json names = json::array();
    for (std::string_view r : required) names.push_back(r);
    return {{"additionalProperties", false},
            {"properties", std::move(properties)},
            {"required", std::move(names)},
            {"type", "object"}};
}

json flight_property() {
    return {{"description",
             "The flight: the hub's flight id (a UUID, as list_flights gives it) or the HALVO flight number"},
            {"type", "string"}};
}

// The numbers have to agree with read_limit_arg, which applies the default and the bounds.
json limit_property() {
    return {{"description", "How many rows at most (default 25, at most 100)"},
            {"maximum", 100},
            {"minimum", 1},
            {"type", "integer"}};
}

json time_property(std::string_view lead) {
    return {{"description",
             std::string(lead) + ": a UTC date (2026-11-14) or an ISO 8601 time (2026-11-14T06:00:00Z)"},
            {"type", "string"}};
}

// The pattern admits lower case because check_icao_code accepts it and raises it to upper case.
json icao_property(std::string_view description) {
    return {{"description", description}, {"pattern", "^[A-Za-z0-9]{4}$"}, {"type", "string"}};
}

}  // namespace kelvra::mcp
