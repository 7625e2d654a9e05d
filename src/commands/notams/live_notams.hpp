#pragma once
// The pieces `notams airports` and `notams firs` share: the code list and validity time they
// send, the local filter of the answer and its text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/notams/live_filter.hpp"
#include "models/flight/notams.hpp"

namespace kelvra {

// Split at ",", each piece trimmed of Unicode white space, empty pieces dropped; letter case
// and order kept: " omaa , ,VTBS " gives omaa and VTBS.
std::vector<std::string> split_code_list(std::string_view text);

// The --valid-time text as sent: trimmed, seconds added to a minute time, "Z" added unless
// a zone is given. Anything outside ASCII is a usage Failure (exit 2); nothing else is
// checked, the hub judges the rest.
std::string parse_valid_time(std::string_view text);

// What the local filter keeps: a category word, "critical" / "warn" / "any", a text to find
// ignoring case. An absent member keeps everything.
struct LiveNotamCriteria {
    std::optional<std::string> category, severity, text;
};

LiveNotamCriteria live_criteria(const LiveNotamFilter& filter);
// The validity time to send: none when not given, else parse_valid_time (which may fail).
std::optional<std::string> live_valid_time(const LiveNotamFilter& filter);

// Category and severity from the NOTAM's abbreviation (its Q-code, or the one derived from
// FAA text); the text compared in simple lower case.
bool live_notam_matches(const Notam& notam, const LiveNotamCriteria& criteria);

// The freshness lines (only for an answer from the hub's store), then the table or "No
// active NOTAMs.".
std::string live_notams_text(const Notams& answer);

// Drops the NOTAMs the criteria do not keep, in place; the order stays.
void filter_live_notams(Notams& answer, const LiveNotamCriteria& criteria);

// The whole output: live_notams_text, or with `json` the answer in declared order.
std::string live_notams_output(const Notams& answer, bool json);

}  // namespace kelvra
