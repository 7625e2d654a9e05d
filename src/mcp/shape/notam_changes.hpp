#pragma once
// What changed in a flight's NOTAMs between the plan it was released with and its current
// plan: NOTAMs added and removed, compared by (phase, place, number or text).
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kelvra {
struct FlightNotams;
struct NotamRevision;
struct NotamSection;
}  // namespace kelvra

namespace kelvra::mcp {

// The keys of every listed and every excluded (numbered) NOTAM of a briefing, each an
// unambiguous encoding of its three texts.
using NotamKeySet = std::unordered_set<std::string>;
NotamKeySet notam_key_set(const FlightNotams& briefing);

enum class NotamRowForm { long_row, short_row };

// Shared by the two directions of one comparison; the counter grows in place.
struct NotamChangeContext {
    bool same_plan = false;
    std::string_view min_severity;
    std::uint64_t below_min_severity = 0;
    std::uint64_t limit = 0;
};

nlohmann::json notam_change_rows(const std::vector<NotamSection>& sections, const NotamKeySet& other,
                                 NotamRowForm form, NotamChangeContext& context);

// {fetched_at, source_id, source_revision}.
nlohmann::json notam_revision_json(const NotamRevision& revision);

// {added, below_min_severity, briefed_revision, current_revision, removed, same_plan}.
nlohmann::json notam_change_set(const FlightNotams& briefed, const FlightNotams& current,
                                std::string_view min_severity, std::uint64_t limit);

}  // namespace kelvra::mcp
