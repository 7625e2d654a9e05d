/*
 * Holds the window fields and builds the argument list that fills them, so a report gets the same
 * five options by giving its options struct a TimeWindow member named window. Each binding goes
 * through two member pointers, first O::window and then the field inside it.
 */
#pragma once
// The departure window that the analytics reports (fuel, delays, routes) share.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/binding.hpp"

namespace kelvra {

struct TimeWindow {
    std::string from, to;
    std::optional<std::string> dep, dest;
    // The same default stands as the text "50" in time_window_args; change both together, or
    // options built in code and options parsed from a line will differ.
    std::uint64_t top = 50;
};

// The window's options, bound to O::window.
template <class O>
std::vector<cli::ArgSpec> time_window_args() {
    using K = cli::ValueKind;
    using W = TimeWindow;
    using cli::option;
    return {option("from", "from", "FROM", K::Text, "Start of the STD window (ISO 8601 UTC). Example: 2026-01-01T00:00:00Z")
                .required()
                .to(&O::window, &W::from),
            option("to", "to", "TO", K::Text, "End of the STD window (ISO 8601 UTC). Example: 2026-12-31T23:59:59Z")
                .required()
                .to(&O::window, &W::to),
            option("dep", "dep", "DEP", K::Text, "Filter by ICAO departure airport (optional). Example: OMAA")
                .to(&O::window, &W::dep),
            option("dest", "dest", "DEST", K::Text, "Filter by ICAO destination airport (optional). Example: VTBS")
                .to(&O::window, &W::dest),
            option("top", "top", "TOP", K::U64, "Maximum number of rows to display per table section (default: 50)")
                .with_default("50")
                .to(&O::window, &W::top)};
}

}  // namespace kelvra
