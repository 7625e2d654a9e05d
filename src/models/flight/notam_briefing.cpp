#include "models/flight/notam_briefing.hpp"

#include <array>
#include <utility>

#include "json-io/json_value.hpp"

namespace kelvra {

using namespace jio;

const Table<NotamRelevance>& NotamRelevance::json_table() {
    static const auto table = lenient<NotamRelevance>("NotamRelevance", {
        required("verdict", &NotamRelevance::verdict),
        optional("distance_nm", &NotamRelevance::distance_nm),
        optional("in_band", &NotamRelevance::in_band),
        optional("in_time", &NotamRelevance::in_time),
        optional("status", &NotamRelevance::status),
    });
    return table;
}

const Table<AssessedNotam>& AssessedNotam::json_table() {
    using A = AssessedNotam;
    static const auto table = lenient<A>("AssessedNotam", {
        flatten(&A::notam),
        optional("category", &A::category),
        optional("severity", &A::severity),
        optional("role", &A::role),
        optional("route_part", &A::route_part),
        required("relevance", &A::relevance),
        optional("abbreviation", &A::abbreviation),
        optional("days_in_effect", &A::days_in_effect),
        required("new_today", &A::new_today),
    });
    return table;
}

namespace {

constexpr std::array<std::string_view, 8> assessment_names = {
    "category", "severity", "role", "route_part",
    "relevance", "abbreviation", "days_in_effect", "new_today"};

void read_assessment(Reader& r, AssessedNotam& out, std::size_t index) {
    switch (index) {
        case 0: return read_value(r, out.category);
        case 1: return read_value(r, out.severity);
        case 2: return read_value(r, out.role);
        case 3: return read_value(r, out.route_part);
        case 4: return read_value(r, out.relevance);
        case 5: return read_value(r, out.abbreviation);
        case 6: return read_value(r, out.days_in_effect);
        default: return read_value(r, out.new_today);
    }
}

// A held NOTAM member is read again from its own text; an error is reported where the
// outer reader stands (the end of the object).
void convert_held(Reader& r, Notam& notam, int index, const nlohmann::json& value) {
    const std::string text = write_json(value, Layout::compact);
    Reader held(text);
    try {
        const auto& members = Notam::json_table().erased().members;
        members[static_cast<std::size_t>(index)].ops->read(held, &notam);
    } catch (const ReadError& e) {
        r.fail(e.message());
    }
}

}  // namespace

void AssessedNotam::json_read(Reader& r, AssessedNotam& out) {
    const auto& type_name = json_table().type_name();
    if (r.peek() != Next::object) r.fail_invalid_type(type_name);
    r.begin_object(type_name);
    std::array<bool, assessment_names.size()> seen{};
    std::vector<std::pair<std::string, nlohmann::json>> held;
    std::string_view key;
    while (r.next_key(key)) {
        std::size_t i = 0;
        while (i < assessment_names.size() && assessment_names[i] != key) ++i;
        if (i == assessment_names.size()) {
            // Names of neither part are dropped anyway: skipping them now keeps any value,
            // however deep, from failing the answer.
            if (!match_notam_key(key)) {
                r.skip_value();
                continue;
            }
            auto& [name, value] = held.emplace_back(std::string(key), nlohmann::json());
            read_value(r, value);
            continue;
        }
        if (seen[i]) r.fail_at_key("duplicate field `" + std::string(key) + "`");
        seen[i] = true;
        read_assessment(r, out, i);
    }
    std::array<bool, 13> notam_seen{};
    for (const auto& [name, value] : held) {
        const auto index = match_notam_key(name);
        if (!index) continue;
        auto& was_seen = notam_seen[static_cast<std::size_t>(*index)];
        if (was_seen) r.fail("duplicate field `" + name + "`");
        was_seen = true;
        convert_held(r, out.notam, *index, value);
    }
}

const Table<NotamSection>& NotamSection::json_table() {
    static const auto table = lenient<NotamSection>("NotamSection", {
        required("phase", &NotamSection::phase),
        required("code", &NotamSection::code),
        optional("location", &NotamSection::location),
        required("notams", &NotamSection::notams),
    });
    return table;
}

const Table<ExcludedNotam>& ExcludedNotam::json_table() {
    static const auto table = lenient<ExcludedNotam>("ExcludedNotam", {
        required("phase", &ExcludedNotam::phase),
        required("code", &ExcludedNotam::code),
        optional("number", &ExcludedNotam::number),
        optional("q_code", &ExcludedNotam::q_code),
        required("reason", &ExcludedNotam::reason),
    });
    return table;
}

const Table<NotamBriefingRules>& NotamBriefingRules::json_table() {
    using B = NotamBriefingRules;
    static const auto table = lenient<B>("NotamBriefingRules", {
        optional("generated_at", &B::generated_at),
        optional("window_from", &B::window_from),
        optional("window_to", &B::window_to),
    });
    return table;
}

const Table<NotamRevision>& NotamRevision::json_table() {
    static const auto table = lenient<NotamRevision>("NotamRevision", {
        required("source_id", &NotamRevision::source_id),
        required("source_revision", &NotamRevision::source_revision),
        optional("fetched_at", &NotamRevision::fetched_at),
        required("briefed", &NotamRevision::briefed),
    });
    return table;
}

const Table<FlightNotams>& FlightNotams::json_table() {
    static const auto table = lenient<FlightNotams>("FlightNotams", {
        optional("flight_id", &FlightNotams::flight_id),
        required("source", &FlightNotams::source),
        optional("revision", &FlightNotams::revision),
        required("sections", &FlightNotams::sections),
        optional("briefing", &FlightNotams::briefing),
        required("excluded", &FlightNotams::excluded),
    });
    return table;
}

void write_notams_json(Writer& w, const std::vector<NotamSection>& sections) {
    for (const auto& section : sections) write_value(w, section);
}

std::string flight_notams_json(const FlightNotams& notams) {
    std::string out = write_record(notams, Layout::pretty);
    out += '\n';
    return out;
}

}  // namespace kelvra
