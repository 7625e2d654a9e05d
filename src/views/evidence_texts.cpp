/*
 * Words evidence links, chain and anchor verdicts and retention holds, and builds the JSON forms
 * of the verdicts. The small readers at the top take members out of a link's loosely typed data
 * and turn a missing or mistyped one into null, none or kAbsent, so the wording functions need no
 * checks of their own. evidence_line joins actor and detail into one row, while verification_json
 * and export_closing_line share chain_json. Apart from evidence_line, the functions return text
 * that has not been made terminal-safe here.
 */
#include "views/evidence_texts.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/terminal_safe.hpp"
#include "json-io/json_value.hpp"
#include "text-fmt/absent_mark.hpp"
#include "text-fmt/cell_fit.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra {
namespace {


// Gives null for a missing name and also when data is no object, where find by key would not be
// usable. A member holding JSON null is still returned, so callers that care must test for it. The
// pointer leads into data and is valid no longer than data is.
const nlohmann::json* member(const nlohmann::json& data, const char* name) {
    if (!data.is_object()) return nullptr;
    const auto found = data.find(name);
    return found == data.end() ? nullptr : &*found;
}

std::string string_or_none(const nlohmann::json& data, const char* name) {
    const auto* value = member(data, name);
    return value && value->is_string() ? value->get<std::string>() : std::string(kAbsent);
}

// Separates "recorded with a value" from both "missing" and "recorded as null", which member alone
// does not do.
bool present_not_null(const nlohmann::json& data, const char* name) {
    const auto* value = member(data, name);
    return value && !value->is_null();
}

// An integer that fits a signed 64-bit number.
std::optional<std::int64_t> int64_member(const nlohmann::json& data, const char* name) {
    const auto* value = member(data, name);
    if (!value) return std::nullopt;
    // is_number_integer is also true for unsigned values, so those are split off and compared with
    // INT64_MAX before the cast. 9223372036854775807 passes, one more gives nullopt instead of
    // turning negative. Fractions and strings give nullopt as well.
    if (value->is_number_integer() && !value->is_number_unsigned()) return value->get<std::int64_t>();
    if (value->is_number_unsigned() && value->get<std::uint64_t>() <= INT64_MAX)
        return static_cast<std::int64_t>(value->get<std::uint64_t>());
    return std::nullopt;
}

// The previous acknowledger's name: its claimed name, else its key's label.
std::optional<std::string> acknowledger(const nlohmann::json& data) {
    const auto* previous = member(data, "previous_acknowledgement");
    if (!previous || !previous->is_object()) return std::nullopt;
    // A claimed_name that is present but not a string, null included, does not end the search;
    // key_label is tried next.
    for (const char* name : {"claimed_name", "key_label"}) {
        const auto* value = member(*previous, name);
        if (value && value->is_string()) return value->get<std::string>();
    }
    return std::nullopt;
}

nlohmann::json problems_json(const std::vector<AnchorProblem>& problems) {
    auto out = nlohmann::json::array();
    for (const auto& p : problems) out.push_back({{"detail", p.detail}, {"kind", p.kind}, {"seq", p.seq}});
    return out;
}

// Replaces the problems written by serialize_chain_report with objects of exactly detail, kind and
// seq. A problem without a link number keeps its seq member, set to null, so readers find the same
// members in each entry.
nlohmann::json chain_json(const ChainReport& report) {
    nlohmann::json out = serialize_chain_report(report);
    out["problems"] = nlohmann::json::array();
    for (const auto& p : report.problems)
        out["problems"].push_back({{"detail", p.detail}, {"kind", p.kind}, {"seq", p.seq ? nlohmann::json(*p.seq) : nlohmann::json()}});
    return out;
}

}  // namespace

nlohmann::json serialize_chain_problems(const std::vector<ChainProblem>& problems) {
    auto out = nlohmann::json::array();
    for (const auto& p : problems) out.push_back(jio::to_json_value(p));
    return out;
}

nlohmann::json serialize_chain_report(const ChainReport& report) {
    return nlohmann::json{
        {"rows", report.rows},
        {"head_seq", report.head_seq},
        {"redacted", report.redacted},
        {"ok", report.ok},
        {"problems", serialize_chain_problems(report.problems)},
    };
}

// The label wins over the key id when both are set. The claimed name is added to whichever base
// was chosen, kAbsent included, so a name that was merely claimed stays visible next to what the
// key says.
std::string actor_text(const EvidenceEvent& event) {
    std::string base;
    if (event.actor_label)
        base = *event.actor_label;
    else if (event.actor_key_id)
        base = "key " + event.actor_key_id->to_string().substr(0, 8);
    else
        base = kAbsent;
    if (event.claimed_name) return fmt::format("{} (\"{}\")", base, *event.claimed_name);
    return base;
}

std::string evidence_kind_text(const EvidenceEvent& event) {
    const auto& type = event.type;
    const nlohmann::json data = jio::read_json(event.data.text());
    if (type == "exception.detected") return "detected";
    if (type == "exception.updated")
        return member(data, "previous_detail") ? "seen again, detail changed" : "seen again";
    if (type == "exception.resurfaced") {
        if (!present_not_null(data, "previous_acknowledgement")) return "came back";
        if (auto name = acknowledger(data)) return fmt::format("came back (it had been acknowledged by {})", *name);
        // An acknowledgement is recorded but holds no usable name, so the phrase falls back to the
        // one without a name.
        return "came back";
    }
    if (type == "exception.acknowledged")
        return present_not_null(data, "previous_acknowledgement") ? "acknowledged again" : "acknowledged";
    if (type == "exception.resolved") return "resolved (the condition ended)";
    return type;
}

// The tests run from top to bottom and the first match returns, so their order is part of the
// result, above all around the redaction test. A type that no branch knows gives an empty string.
std::string evidence_detail_text(const EvidenceEvent& event) {
    const auto& type = event.type;
    const nlohmann::json data = jio::read_json(event.data.text());
    auto s = [&](const char* name) { return string_or_none(data, name); };
    // A count that is missing or does not fit reads as 0, whereas a missing string reads as
    // kAbsent.
    auto n = [&](const char* name) { return int64_member(data, name).value_or(0); };
    if (type == "ofp.revised") {
        // Held as an optional instead of read through n, so an unknown size shows kAbsent and
        // cannot be mistaken for 0 bytes.
        const auto bytes = int64_member(data, "payload_bytes");
        return fmt::format("{}  {}  {} bytes", s("source"), s("ofp_last_edit"),
                           bytes ? std::to_string(*bytes) : std::string(kAbsent));
    }
    if (type == "chain.started") return "evidence recording began; earlier history was not recorded";
    if (type == "exception.detected" || type == "exception.updated")
        return fmt::format("{} {}", s("exception_type"), s("severity"));
    if (type == "exception.resolved")
        return fmt::format("{} {}  resolved; the condition ended", s("exception_type"), s("severity"));
    if (type == "exception.resurfaced")
        return fmt::format("{} {}  came back; it had been acknowledged by {}", s("exception_type"), s("severity"),
                           acknowledger(data).value_or(std::string(kAbsent)));
    if (type == "exception.acknowledged") {
        std::string flight(kAbsent);
        // The number sits one level down, in the nested flight object. If flight is not an object,
        // string_or_none still yields kAbsent.
        if (const auto* f = member(data, "flight")) flight = string_or_none(*f, "flight_number");
        return fmt::format("{} {}  flight {}{}", s("exception_type"), s("severity"), flight,
                           present_not_null(data, "previous_acknowledgement") ? "  (acknowledged before)" : "");
    }
    if (type == "flight.status_changed")
        return fmt::format("{} -> {}  ({})", s("old_status"), s("new_status"), s("event"));
    // Types handled above keep their own wording on a redacted link, with kAbsent for strings that
    // are gone. Types below this test, and unknown ones, show the placeholder instead. Moving the
    // line changes which links do so.
    if (event.redacted_at) return "(redacted by the retention)";
    if (type == "evidence.redacted")
        return fmt::format("retention ({} days): {} document(s) removed, {} link(s) redacted, {} flight(s)",
                           n("retention_days"), n("documents_removed"), n("links_redacted"), n("flights_total"));
    if (type == "retention.hold_set") return "on hold: " + s("reason");
    if (type == "retention.hold_released") return "hold released (" + s("reason") + ")";
    return {};
}

std::string evidence_line(const EvidenceEvent& event) {
    // Cleaning runs last, over the finished row, so it covers the type, label, claimed name and
    // detail in one pass. The sequence number is right-aligned: 42 gets four leading spaces, and a
    // number of seven digits widens the row instead of being cut.
    return terminal_safe(fmt::format("{:>6}  {}  {}  {}  {}", event.seq, format_date_second(event.at),
                                     padded(event.type, 24), actor_text(event), evidence_detail_text(event)));
}

// Each problem line brings its own leading newline, so the text ends without one and the caller
// must add it.
std::string chain_report_text(const ChainReport& report) {
    if (report.ok) {
        const std::string note =
            report.redacted >= 1
                ? fmt::format("; {} redacted by your retention, checked by their place in the chain", report.redacted)
                : "";
        return fmt::format("Evidence chain: OK  ({} links, head at {}{})", report.rows, report.head_seq, note);
    }
    std::string text = fmt::format("Evidence chain: FAILED  ({} links read, head at {})", report.rows, report.head_seq);
    for (const auto& p : report.problems) {
        // A problem without a link number concerns no single link and is shown against the head.
        const std::string place = p.seq ? fmt::format("link {}", *p.seq) : "chain head";
        text += fmt::format("\n  {}: {}  {}", place, p.kind, p.detail);
    }
    return text;
}

std::string anchor_check_text(const AnchorCheck& check) {
    if (check.ok)
        return fmt::format("Anchors: OK  ({} of yours in the file match the chain; the file itself is intact)",
                           check.matched);
    // Must come before the FAILED text, since ok is false here too. A sound file with 5 anchors, 0
    // of them the tenant's, reports "nothing to check"; a damaged file or any listed problem falls
    // through to FAILED even when the tenant has 0 anchors.
    if (check.file_ok && check.anchors_for_tenant == 0 && check.problems.empty())
        return fmt::format("Anchors: nothing to check: the file holds no anchor of your tenant ({} anchors of "
                           "others). A file with nothing of yours proves nothing.",
                           check.anchors_in_file);
    std::string text = fmt::format("Anchors: FAILED  ({} of {} of yours match the chain)", check.matched,
                                   check.anchors_for_tenant);
    for (const auto& problem : check.file_problems) text += "\n  file: " + problem;
    for (const auto& p : check.problems) text += fmt::format("\n  anchor of link {}: {}  {}", p.seq, p.kind, p.detail);
    return text;
}

std::string verification_json(const ChainReport& report, const AnchorCheck* anchors) {
    if (!anchors) return jio::write_json(chain_json(report));
    const nlohmann::json anchors_json = {
        {"anchors_for_tenant", anchors->anchors_for_tenant},
        {"anchors_in_file", anchors->anchors_in_file},
        {"file_ok", anchors->file_ok},
        {"file_problems", anchors->file_problems},
        {"matched", anchors->matched},
        {"ok", anchors->ok},
        {"problems", problems_json(anchors->problems)},
    };
    // Each part carries its own ok and no joint verdict is computed, so a reader has to look at
    // both.
    return jio::write_json(nlohmann::json{{"anchors", anchors_json}, {"chain", chain_json(report)}});
}

std::string export_closing_line(const std::optional<ChainHead>& head, const ChainReport& report,
                                const UtcTime& exported_at, const Uuid& flight, std::uint64_t links) {
    // links is the caller's count of exported lines, chain_links_checked the number of rows in the
    // chain report, so the two can differ. Without a head, chain_head is written as null, not left
    // out.
    const nlohmann::json closing = {
        {"chain_head", head ? nlohmann::json{{"hash", head->hash}, {"seq", head->seq}} : nlohmann::json()},
        {"chain_links_checked", report.rows},
        {"chain_verified", report.ok},
        {"exported_at", exported_at.to_rfc3339()},
        {"flight", flight.to_string()},
        {"links", links},
        {"problems", chain_json(report)["problems"]},
    };
    // Compact layout keeps the object on one line, which an export in JSON Lines depends on.
    return jio::write_json(nlohmann::json{{"export", closing}}, jio::Layout::compact);
}

std::string print_hold(const RetentionHold& hold) {
    const std::string flight = hold.flight_id.to_string();
    // held alone decides. On a held flight a missing time or reason is shown as kAbsent and does
    // not change the verdict.
    if (!hold.held) return fmt::format("Flight {}: not on hold; your retention applies to it.", flight);
    return fmt::format("Flight {}: on hold since {} by {}\n  reason: {}", flight,
                       hold.held_at ? format_utc_minute(*hold.held_at) : std::string(kAbsent),
                       retention_hold_setter(hold), hold.reason.value_or(std::string(kAbsent)));
}

}  // namespace kelvra
