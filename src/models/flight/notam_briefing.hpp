#pragma once
// A flight's NOTAM briefing by phase: the NOTAMs its plan was calculated with, per phase and
// place, each with the hub's assessment, and those the briefing rules left out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json-io/record.hpp"
#include "models/flight/notams.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct NotamRelevance {
    std::string verdict;  // "relevant", "not_relevant", "unknown"
    std::optional<double> distance_nm;
    std::optional<bool> in_band, in_time;
    std::optional<std::string> status;  // "active", "ended", "later"
    static const jio::Table& json_table();
};

// A NOTAM's members at its own level, then the hub's assessment. Object form only.
struct AssessedNotam {
    Notam notam;
    std::optional<std::string> category;
    std::optional<std::string> severity;  // "critical", "warn"; none: information
    std::optional<std::string> role;
    std::optional<std::string> route_part;  // "Cruise", "ClimbOrDescent", "EntireRoute"
    NotamRelevance relevance;
    std::optional<std::string> abbreviation;
    std::optional<std::int64_t> days_in_effect;  // counted to the briefing's generated_at
    bool new_today = false;
    static const jio::Table& json_table();  // writing, names and family
    // The assessment is read in place; the NOTAM members are held until the object closes
    // and only then converted, so their errors point at the object's end.
    static void json_read(jio::Reader& r, AssessedNotam& out);
};

struct NotamSection {
    std::string phase;  // "departure", "en_route", "destination", "alternate"
    std::string code;
    std::optional<NotamLocation> location;
    std::vector<AssessedNotam> notams;
    static const jio::Table& json_table();
};

struct ExcludedNotam {
    std::string phase, code;
    std::optional<std::string> number, q_code;
    std::string reason;  // "checklist", "outside_time_window", "outside_cruise_levels", ...
    static const jio::Table& json_table();
};

struct NotamBriefingRules {
    std::optional<UtcTime> generated_at, window_from, window_to;
    static const jio::Table& json_table();
};

struct NotamRevision {
    std::string source_id, source_revision;
    std::optional<UtcTime> fetched_at;
    bool briefed = false;  // the flight was released with this revision
    static const jio::Table& json_table();
};

struct FlightNotams {
    std::optional<Uuid> flight_id;
    std::string source;
    std::optional<NotamRevision> revision;  // none: no such plan revision (not briefed yet)
    std::vector<NotamSection> sections;
    std::optional<NotamBriefingRules> briefing;
    std::vector<ExcludedNotam> excluded;
    static const jio::Table& json_table();
};

// Appends each section into the array the caller has opened.
void write_notams_json(jio::Writer& w, const std::vector<NotamSection>& sections);
// The whole answer as `notams flight --json` prints it: pretty, then a line break.
std::string flight_notams_json(const FlightNotams& notams);

}  // namespace kelvra
