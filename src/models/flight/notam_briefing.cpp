/*
 * Maps a flight's NOTAM briefing to JSON and writes it out again as sections or as one
 * pretty-printed text. The types are described by constant member tables; AssessedNotam also has a
 * hand-written reader, since its object holds the members of a NOTAM and of its assessment side by
 * side. That reader takes the assessment members as they come, holds the NOTAM members back as
 * JSON, and converts them once the object has ended.
 */
#include "models/flight/notam_briefing.hpp"

#include <array>
#include <utility>

namespace kelvra {

using namespace jio;

const Table& NotamRelevance::json_table() {
    static constexpr Member members[] = {
        required<&NotamRelevance::verdict>("verdict"),
        optional<&NotamRelevance::distance_nm>("distance_nm"),
        optional<&NotamRelevance::in_band>("in_band"),
        optional<&NotamRelevance::in_time>("in_time"),
        optional<&NotamRelevance::status>("status"),
    };
    static constexpr auto table = lenient("NotamRelevance", members);
    return table;
}

const Table& AssessedNotam::json_table() {
    using A = AssessedNotam;
    // The NOTAM's members stand in the same object as the assessment, not under a key of their
    // own. The other eight names must agree with `assessment_names`, which json_read uses to tell
    // the two parts apart.
    static constexpr Member members[] = {
        flatten<&A::notam>(),
        optional<&A::category>("category"),
        optional<&A::severity>("severity"),
        optional<&A::role>("role"),
        optional<&A::route_part>("route_part"),
        required<&A::relevance>("relevance"),
        optional<&A::abbreviation>("abbreviation"),
        optional<&A::days_in_effect>("days_in_effect"),
        required<&A::new_today>("new_today"),
    };
    static constexpr auto table = lenient("AssessedNotam", members);
    return table;
}

namespace {

// A name's position here is the index that read_assessment switches on, so the two must change
// together.
constexpr std::array<std::string_view, 8> assessment_names = {
    "category", "severity", "role", "route_part",
    "relevance", "abbreviation", "days_in_effect", "new_today"};

// "relevance" is at position 4 and so lands in case 4. The default stands for position 7,
// `new_today`; a ninth name without its own case would be read into that member too.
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
void convert_held(Reader& r, Notam& notam, int index, const RawJson& value) {
    Reader held(value.text());
    try {
        // The index is used as a position in Notam's own member table, so match_notam_key has to
        // number the names in that table's order. The entry then reads the value into the matching
        // member of `notam`.
        const auto& m = Notam::json_table().members[static_cast<std::size_t>(index)];
        m.ops->read(held, m.at(&notam));
    } catch (const ReadError& e) {
        r.fail(e.message());
    }
}

}  // namespace

// Errors come in two stages: a bad assessment member fails as soon as it is met, a NOTAM member of
// the wrong type only after the whole object has been read, even if it stood first.
void AssessedNotam::json_read(Reader& r, AssessedNotam& out) {
    constexpr std::string_view type_name = "struct AssessedNotam";
    if (r.peek() != Next::object) r.fail_invalid_type(type_name);
    r.begin_object(type_name);
    std::array<bool, assessment_names.size()> seen{};
    // NOTAM members in the order sent, repeats included. The name is copied because `key` is a
    // view that changes with each round.
    std::vector<std::pair<std::string, SortedJson>> held;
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
            auto& [name, value] = held.emplace_back(std::string(key), SortedJson());
            read_value(r, value);
            continue;
        }
        // Checked before the value is read, so a repeated name fails and does not overwrite the
        // first value.
        if (seen[i]) r.fail_at_key("duplicate field `" + std::string(key) + "`");
        seen[i] = true;
        read_assessment(r, out, i);
    }
    // Indexed by what match_notam_key returns, so 13 must stay above its highest index.
    std::array<bool, 13> notam_seen{};
    for (const auto& [name, value] : held) {
        const auto index = match_notam_key(name);
        if (!index) continue;
        // Repeats are found by member index and not by spelling. As this runs in the order sent,
        // the first value is converted before its repeat is reported.
        auto& was_seen = notam_seen[static_cast<std::size_t>(*index)];
        if (was_seen) r.fail("duplicate field `" + name + "`");
        was_seen = true;
        convert_held(r, out.notam, *index, value);
    }
}

const Table& NotamSection::json_table() {
    static constexpr Member members[] = {
        required<&NotamSection::phase>("phase"),
        required<&NotamSection::code>("code"),
        optional<&NotamSection::location>("location"),
        required<&NotamSection::notams>("notams"),
    };
    static constexpr auto table = lenient("NotamSection", members);
    return table;
}

const Table& ExcludedNotam::json_table() {
    static constexpr Member members[] = {
        required<&ExcludedNotam::phase>("phase"),
        required<&ExcludedNotam::code>("code"),
        optional<&ExcludedNotam::number>("number"),
        optional<&ExcludedNotam::q_code>("q_code"),
        required<&ExcludedNotam::reason>("reason"),
    };
    static constexpr auto table = lenient("ExcludedNotam", members);
    return table;
}

const Table& NotamBriefingRules::json_table() {
    using B = NotamBriefingRules;
    static constexpr Member members[] = {
        optional<&B::generated_at>("generated_at"),
        optional<&B::window_from>("window_from"),
        optional<&B::window_to>("window_to"),
    };
    static constexpr auto table = lenient("NotamBriefingRules", members);
    return table;
}

const Table& NotamRevision::json_table() {
    static constexpr Member members[] = {
        required<&NotamRevision::source_id>("source_id"),
        required<&NotamRevision::source_revision>("source_revision"),
        optional<&NotamRevision::fetched_at>("fetched_at"),
        required<&NotamRevision::briefed>("briefed"),
    };
    static constexpr auto table = lenient("NotamRevision", members);
    return table;
}

const Table& FlightNotams::json_table() {
    static constexpr Member members[] = {
        optional<&FlightNotams::flight_id>("flight_id"),
        required<&FlightNotams::source>("source"),
        optional<&FlightNotams::revision>("revision"),
        required<&FlightNotams::sections>("sections"),
        optional<&FlightNotams::briefing>("briefing"),
        required<&FlightNotams::excluded>("excluded"),
    };
    static constexpr auto table = lenient("FlightNotams", members);
    return table;
}

// Opens no array of its own: the sections are written one after another, so the caller has to
// provide what encloses them, and an empty list writes nothing.
void write_notams_json(Writer& w, const std::vector<NotamSection>& sections) {
    for (const auto& section : sections) write_value(w, section);
}

std::string flight_notams_json(const FlightNotams& notams) {
    std::string out = write_record(notams, Layout::pretty);
    // Ends the text with a line break, so a caller that prints it need not add one.
    out += '\n';
    return out;
}

}  // namespace kelvra
