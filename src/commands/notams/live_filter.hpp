/*
 * Lets the live NOTAM commands declare the same filter options once. An options struct O holds a
 * LiveNotamFilter in a member named filter; with_live_notam_filter appends four options to the
 * command's own and binds them through that member.
 */
#pragma once
// The filter that the live NOTAM commands (airports, firs) share.
#include <optional>
#include <string>
#include <vector>

#include "cli/binding.hpp"

namespace kelvra {

// An absent member means the option was not given and sets no condition.
struct LiveNotamFilter {
    std::optional<std::string> valid_time, category, severity, text;
};

// `args` followed by the filter's options, bound to O::filter.
template <class O>
std::vector<cli::ArgSpec> with_live_notam_filter(std::vector<cli::ArgSpec> args) {
    using K = cli::ValueKind;
    using F = LiveNotamFilter;
    using cli::option;
    args.push_back(option("valid_time", "valid-time", "VALID_TIME", K::Text,
                          "NOTAMs valid at this time (ISO 8601, UTC if no zone is given; default: now). "
                          "Always asked live")
                       .to(&O::filter, &F::valid_time));
    // live_notam_matches compares the chosen word as text with notam::category_name, so a word
    // spelled differently there would match nothing.
    args.push_back(option("category", "category", "CATEGORY", K::Text,
                          "Only this category, as the hub classifies the Q-code")
                       .one_of({"approach", "movement_area", "aerodrome", "obstacle", "procedure", "airspace", "route",
                                "warning", "navigation", "air_traffic_services", "comms_surveillance", "information",
                                "other"})
                       .to(&O::filter, &F::category));
    // "any" is not the same as leaving the option out: it drops NOTAMs without a severity.
    args.push_back(option("severity", "severity", "SEVERITY", K::Text,
                          "Only NOTAMs of this severity: critical, warn, or any (both)")
                       .one_of({"critical", "warn", "any"})
                       .to(&O::filter, &F::severity));
    args.push_back(option("text", "text", "TEXT", K::Text, "Only NOTAMs whose text contains this (ignoring case)")
                       .to(&O::filter, &F::text));
    return args;
}

}  // namespace kelvra
