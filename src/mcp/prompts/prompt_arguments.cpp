// The two prompt argument parsers: hours back for the handover, and a flight named by the hub's
// id, a halvo number or its commercial flight number with an optional day.
#include <exception>
#include <string>
#include <vector>

#include "core/error_chain.hpp"
#include "core/flight_ref.hpp"
#include "mcp/prompts/prompt_table.hpp"
#include "text-fmt/case_mapping.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/truncation.hpp"
#include "text-fmt/utf8.hpp"
#include "values/calendar_date.hpp"

namespace kelvra::mcp {
namespace {

constexpr std::int64_t kMaxHours = 24;
constexpr std::int64_t kSecondsPerDay = UtcTime::kSecondsPerDay;

// Accepts capitals only; the flight number check relies on upper_words having raised the letters
// first.
bool is_ascii_letter(char c) { return c >= 'A' && c <= 'Z'; }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// The words of the text split at Unicode white space, each upper-cased.
std::vector<std::string> upper_words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = utf8::next(text, pos);
        if (utf8::is_space(c)) {
            // Skipping empty words lets leading, trailing or repeated spaces pass without effect.
            if (!word.empty()) words.push_back(uppercase_simple(word));
            word.clear();
        } else {
            // Copies the character's own bytes, which may be several, rather than the decoded
            // value.
            word.append(text.substr(start, pos - start));
        }
    }
    // The last word has no space after it, so it is added here.
    if (!word.empty()) words.push_back(uppercase_simple(word));
    return words;
}

// ZZ205, U2123, ZZA1234B: an airline designator (three letters, or two letters or digits with
// at least one letter), one to four digits, and an optional letter.
bool is_flight_number(const std::string& number) {
    // The shortest number is two designator characters and one digit, such as ZZ5. The check also
    // guarantees that the first three characters read below exist.
    if (number.size() < 3) return false;
    std::size_t pos = 0;
    // Three letters are tried first. ZZ205 has a digit in third place and so takes the other
    // branch, with ZZ as its designator; ZZA1234B takes this one.
    if (is_ascii_letter(number[0]) && is_ascii_letter(number[1]) && is_ascii_letter(number[2])) {
        pos = 3;
    } else {
        const auto designator_char = [](char c) { return is_ascii_letter(c) || is_ascii_digit(c); };
        if (!designator_char(number[0]) || !designator_char(number[1])) return false;
        // Without this, 1234 would pass as designator 12 and number 34.
        if (!is_ascii_letter(number[0]) && !is_ascii_letter(number[1])) return false;
        pos = 2;
    }
    const std::size_t digits_start = pos;
    while (pos < number.size() && is_ascii_digit(number[pos])) ++pos;
    const std::size_t digits = pos - digits_start;
    // ZZAB fails here with no digits and ZZ12345 with five. In U2123 the first 2 belongs to the
    // designator, which leaves three.
    if (digits < 1 || digits > 4) return false;
    if (pos < number.size() && is_ascii_letter(number[pos])) ++pos;
    // Whatever is left after the optional letter makes the text invalid: ZZ205A passes, ZZ205AB
    // does not.
    return pos == number.size();
}

// The UTC day of a time, as days since 1970-01-01.
std::int64_t day_number(const UtcTime& t) { return t.day_number(); }

UtcTime day_start(std::int64_t day) { return UtcTime::day_start(day); }

std::string day_text(std::int64_t day) { return format_date(day_start(day)); }

// The day a last word names, relative to today.
std::optional<std::int64_t> named_day(const std::string& word, std::int64_t today) {
    // The words are compared in capitals because upper_words delivers them so; a date has to parse
    // as a whole word.
    if (word == "TODAY") return today;
    if (word == "TOMORROW") return today + 1;
    if (word == "YESTERDAY") return today - 1;
    if (const auto date = CalendarDate::parse(word)) return days_from_civil(date->year(), date->month(), date->day());
    return std::nullopt;
}

std::string not_a_flight(std::string_view text) {
    return "'" + echo_value(text) +
           "' is not a flight: give its number (ZZ205, or ZZ205 2026-11-14 for another day), the HALVO flight number "
           "or the hub's flight id";
}

// The reference is in the text because that is what the user has to give back to pick one of
// several departures.
std::string candidate_text(const FlightMatch& match) {
    if (!match.std) return match.reference;
    return format_utc_clock(*match.std) + " (" + match.reference + ")";
}

}  // namespace

// Shares its parameters with parse_prompt_flight, so both parsers fit one function type; the
// lookup and the time are not used here.
PromptArgOutcome parse_hours_argument(std::string_view text, const FlightLookup&, const UtcTime&) {
    const std::string_view trimmed = utf8::trim(text);
    bool valid = !trimmed.empty();
    std::int64_t hours = 0;
    for (char c : trimmed) {
        // For 250 the value goes 2, 25 and then stays at 25, which the range check still rejects.
        // A sign or a decimal point makes the text invalid.
        if (!is_ascii_digit(c)) valid = false;
        else if (hours <= kMaxHours) hours = hours * 10 + (c - '0');  // stops growing past 24: no overflow
    }
    // The number is written anew, so 007 comes out as 7; 0 is out of range.
    if (valid && hours >= 1 && hours <= kMaxHours) return PromptArgOutcome::value(std::to_string(hours));
    return PromptArgOutcome::failure("hours: '" + echo_value(trimmed) + "' is not a whole number of hours from 1 to " +
                                     std::to_string(kMaxHours));
}

PromptArgOutcome parse_prompt_flight(std::string_view text, const FlightLookup& lookup, const UtcTime& now) {
    const std::int64_t today = day_number(now);
    // Tried before the flight number. A text that parses as a reference is returned without asking
    // the hub, so this does not show that the flight exists.
    if (const auto ref = parse_flight_ref(text)) return PromptArgOutcome::value(flight_ref_text(*ref));

    std::vector<std::string> words = upper_words(text);
    std::optional<std::int64_t> given_day;
    // The last word can be a day only when something stands before it; a lone "today" stays in
    // place and fails as a flight number.
    if (words.size() >= 2) {
        given_day = named_day(words.back(), today);
        if (given_day) words.pop_back();
    }
    std::string number;
    // Joining the words allows spaces within the number: "zz 205 tomorrow" loses its day and
    // becomes ZZ205.
    for (const auto& word : words) number += word;
    if (!is_flight_number(number)) return PromptArgOutcome::failure(not_a_flight(text));

    std::vector<std::int64_t> days;
    if (given_day) days = {*given_day};
    else days = {today, today + 1};
    // Without a given day, tomorrow is asked about only when today has no match, because one or
    // more matches end the search below.
    for (const std::int64_t day : days) {
        const UtcTime from = day_start(day);
        const UtcTime to = day_start(day + 1);
        std::vector<FlightMatch> matches;
        try {
            matches = lookup.flights_by_number(number, from, to);
        } catch (...) {
            // A failed request ends the search at once instead of trying the next day, and becomes
            // a failure outcome rather than an exception.
            return PromptArgOutcome::failure("flight " + number + ": the hub could not be asked (" +
                                             error_outer_message(std::current_exception()) + ")");
        }
        // The day ends just before `to`: for 2026-11-14, a departure at 2026-11-15 00:00 is
        // dropped as belonging to the next day. A match without a departure time is kept, since
        // nothing rules it out.
        std::vector<FlightMatch> kept;
        for (auto& match : matches)
            if (!match.std || *match.std < to) kept.push_back(std::move(match));
        if (kept.size() == 1) return PromptArgOutcome::value(kept.front().reference);
        // Several departures are not guessed between; the message lists them, so the user can
        // answer with one reference.
        if (kept.size() > 1) {
            const std::string listed = join_texts(kept, ", ", candidate_text);
            return PromptArgOutcome::failure("flight " + number + " departs " + std::to_string(kept.size()) +
                                             " times on " + day_text(day) + ": " + listed + "; give the HALVO number");
        }
    }
    if (given_day) return PromptArgOutcome::failure("no flight " + number + " departs on " + day_text(*given_day) + " (UTC)");
    // Today and tomorrow have been tried, so the example names the day after: on 2026-11-14 it
    // suggests "ZZ205 2026-11-16".
    return PromptArgOutcome::failure("no flight " + number + " departs today or tomorrow (UTC); give its day, e.g. " +
                                     number + " " + day_text(today + 2));
}

}  // namespace kelvra::mcp
