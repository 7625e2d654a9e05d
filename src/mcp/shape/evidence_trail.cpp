/*
 * Turns evidence events into the JSON of one tool result. evidence_trail_result takes the leading
 * events that fit the limit and has evidence_link_row build a row from each; that in turn parses
 * the event's stored data and thins it out through cut_evidence_data. Nothing is sorted or
 * remembered here, so the rows keep the order of the vector passed in.
 */
#include "mcp/shape/evidence_trail.hpp"
#include "mcp/shape/value_rules.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>

#include "json-io/json_value.hpp"
#include "mcp/shape/result_helpers.hpp"
#include "models/ops/evidence.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra::mcp {

using nlohmann::json;

namespace {

constexpr std::size_t kEvidenceStringCut = 200;

// The first `count` characters; the text is the reader's, so valid UTF-8.
std::string evidence_prefix(const std::string& text, std::size_t count) {
    // utf8::next moves pos past one whole character, so the cut cannot split a multi-byte
    // sequence; the loop also ends at the end of a shorter text.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < text.size(); ++i) utf8::next(text, pos);
    return text.substr(0, pos);
}

}  // namespace

json cut_evidence_data(const json& data) {
    json out = json::object();
    if (!data.is_object()) return out;
    // Nested objects, arrays and nulls match neither branch below and are dropped without a trace
    // in the output.
    for (const auto& [name, value] : data.items()) {
        if (value.is_boolean() || value.is_number()) {
            out[name] = value;
        } else if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            // A text has at least as many bytes as characters, so the cheap byte test settles
            // short texts without counting. 150 two-byte characters are 300 bytes but length 150,
            // and stay whole.
            if (text.size() <= kEvidenceStringCut || utf8::length(text) <= kEvidenceStringCut) {
                out[name] = text;
            } else {
                out[name] = evidence_prefix(text, kEvidenceStringCut) + " [cut]";
            }
        }
    }
    return out;
}

json evidence_link_row(const EvidenceEvent& link) {
    json row = json::object();
    row["actor"] = link.actor_label ? json(*link.actor_label) : json(nullptr);
    row["at"] = format_utc_instant(link.at);
    row["claimed_name"] = link.claimed_name ? json(*link.claimed_name) : json(nullptr);
    row["data"] = cut_evidence_data(jio::read_json(link.data));
    row["flight_id"] = link.canonical_id ? json(link.canonical_id->to_string()) : json(nullptr);
    row["halvo_id"] = link.halvo_id ? json(*link.halvo_id) : json(nullptr);
    row["redacted"] = link.redacted_at.has_value();
    row["seq"] = link.seq;
    row["subject_id"] = link.subject_id ? json(link.subject_id->to_string()) : json(nullptr);
    row["type"] = link.type;
    return row;
}

json evidence_trail_result(const std::vector<EvidenceEvent>& links, std::uint64_t limit, bool more_waiting) {
    const std::size_t count = rows_within(links.size(), limit);
    std::vector<json> rows;
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) rows.push_back(evidence_link_row(links[i]));
    json result = list_envelope("links", std::move(rows), links.size());
    if (more_waiting) {
        // Set after the envelope is built, so the result reads as truncated even when the limit
        // had room for the links that were read.
        result["truncated"] = true;
        result["note"] = "Only the first " + std::to_string(links.size()) +
                         " links were read, so total is a lower bound. Narrow types or the window.";
    }
    return result;
}

}  // namespace kelvra::mcp
