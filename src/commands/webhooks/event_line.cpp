/*
 * Formats a hub event as one line, either as JSON or as fixed columns ending in a summary. The
 * summary parses the payload and picks its wording by event type, through small readers that treat
 * a missing member and one of the wrong JSON type alike. Those readers give nothing, false or the
 * absent mark, so an incomplete payload still yields a line. Hub text passes through event_safe on
 * its way into the columns.
 */
#include "commands/webhooks/event_line.hpp"

#include <cstdint>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/terminal_safe.hpp"
#include "json-io/json_value.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"
#include "text-fmt/absent_mark.hpp"
#include "text-fmt/whitespace.hpp"

namespace kelvra {
namespace {

constexpr std::size_t kEventTypeWidth = 26;

// Hub text for the one line: terminal-safe, and a line feed becomes a blank as well.
std::string event_safe(std::string_view text) {
    std::string out = terminal_safe(text);
    // Replaced after terminal_safe, so a line feed still present in its result cannot split the
    // event's line.
    for (char& c : out)
        if (c == '\n') c = ' ';
    return out;
}

// For values that have a fixed place in a sentence: the mark keeps the place filled when the text
// is missing.
std::string event_text_or_none(const nlohmann::json& payload, std::string_view key) {
    auto text = payload_str(payload, key);
    return text ? event_safe(*text) : std::string(kAbsent);
}

// A JSON integer that fits a signed 64-bit number.
std::optional<std::int64_t> payload_i64(const nlohmann::json& payload, std::string_view key) {
    if (!payload.is_object()) return std::nullopt;
    const auto it = payload.find(key);
    if (it == payload.end()) return std::nullopt;
    // Tested first because nlohmann counts unsigned numbers as integers too, and the signed read
    // further down would not check their range.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        // 9223372036854775807 still fits; one more gives nothing instead of a negative number.
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    if (it->is_number_integer()) return it->get<std::int64_t>();
    return std::nullopt;
}

// The canonical id wins when both members are present. The flight_id is used only as a JSON
// integer, so the text "4711" does not count.
std::string event_flight_label(const nlohmann::json& payload) {
    if (auto id = payload_str(payload, "canonical_id")) return event_safe(*id);
    if (auto number = payload_i64(payload, "flight_id")) return std::to_string(*number);
    return std::string(kAbsent);
}

// Entries that are not text are skipped: ["route", 5, "fuel"] gives "route, fuel". A missing
// member, or one that is not an array, gives an empty text.
std::string stale_reasons(const nlohmann::json& payload) {
    if (!payload.is_object()) return {};
    const auto it = payload.find("reasons");
    if (it == payload.end() || !it->is_array()) return {};
    std::vector<std::string> reasons;
    for (const auto& reason : *it)
        if (reason.is_string()) reasons.push_back(event_safe(reason.get_ref<const std::string&>()));
    return join_texts(reasons, ", ");
}

// Only the JSON value true counts; the text "true" and the number 1 do not.
bool payload_true(const nlohmann::json& payload, std::string_view key) {
    if (!payload.is_object()) return false;
    const auto it = payload.find(key);
    return it != payload.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

std::optional<std::string> payload_str(const nlohmann::json& payload, std::string_view key) {
    if (!payload.is_object()) return std::nullopt;
    const auto it = payload.find(key);
    if (it == payload.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::string event_summary(const EventRecord& event) {
    const nlohmann::json p = jio::read_json(event.payload);
    const std::string& type = event.type;
    // The two sync types are handled before the label is built, as their wording names no flight.
    if (type == "sync.failed") {
        const auto count = payload_i64(p, "consecutive_failures");
        return fmt::format("sync failed {} times in a row ({})", count ? std::to_string(*count) : std::string(kAbsent),
                           event_text_or_none(p, "reason"));
    }
    if (type == "sync.recovered") return "sync working again";
    const std::string label = event_flight_label(p);
    if (type == "exception.raised")
        return fmt::format("{}  {} ({}{})", label, event_text_or_none(p, "exception_type"),
                           event_text_or_none(p, "severity"), payload_true(p, "resurfaced") ? ", again" : "");
    if (type == "exception.acknowledged")
        return fmt::format("{}  {} acknowledged by {}", label, event_text_or_none(p, "exception_type"),
                           event_text_or_none(p, "acknowledged_by"));
    if (type == "flight.phase_changed")
        return fmt::format("{}  {} → {}", label, event_text_or_none(p, "old_phase"),
                           event_text_or_none(p, "new_phase"));
    if (type == "eff.build_finished") return fmt::format("{}  build {}", label, event_text_or_none(p, "state"));
    if (type == "eff.package_stale") {
        const std::string reasons = stale_reasons(p);
        // Without usable reasons the label stands alone, with no dangling "stale:".
        return reasons.empty() ? label : fmt::format("{}  stale: {}", label, reasons);
    }
    if (type == "notam.high_impact") {
        const auto number = payload_str(p, "notam_number");
        return fmt::format("{}  {} {}", label, number ? event_safe(collapse_ws(*number)) : std::string(kAbsent),
                           event_text_or_none(p, "location"));
    }
    // Types not matched above end here: the route is added only when both airports are known,
    // otherwise the label is all there is.
    const auto dep = payload_str(p, "dep");
    const auto dest = payload_str(p, "dest");
    if (dep && dest) return fmt::format("{}  {}→{}", label, event_safe(*dep), event_safe(*dest));
    return label;
}

std::string event_line(const EventRecord& event, bool json) {
    // The JSON form leaves before the text handling below, so padding and blank replacement do not
    // touch it.
    if (json) return event_json_line(event);
    const std::string type = event_safe(event.type);
    const std::size_t length = utf8::length(type);
    // The comparison keeps the unsigned subtraction from wrapping. "sync.failed" has 11 characters
    // and gets 15 blanks; a type of 30 gets none and pushes the summary to the right.
    const std::size_t padding = length < kEventTypeWidth ? kEventTypeWidth - length : 0;
    // The blanks come from an empty string formatted to the computed width, so the alignment
    // follows the character count taken above.
    return fmt::format("{:>7}  {}  {}{:{}}  {}\n", event.id, format_date_second(event.occurred_at), type, "",
                       padding, event_summary(event));
}

}  // namespace kelvra
