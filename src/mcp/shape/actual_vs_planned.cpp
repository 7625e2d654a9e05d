/*
 * Puts a flight's planned figures beside the recorded ones as a single JSON object. Masses first
 * pass through a factor to kg, then the first known source wins, and the chosen pair goes to
 * planned_actual_object for rounding and deltas. Times become whole minutes through
 * whole_minutes_between. The OFP, pre-flight and post-flight pointers may each be null; the keys
 * stay in place and their values become null, except for flags, counts and lists, which become
 * false, 0 or empty.
 */
#include "mcp/shape/actual_vs_planned.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "mcp/shape/result_helpers.hpp"
#include "models/flight/canonical_flight.hpp"
#include "models/flight/flight_data.hpp"
#include "models/flight/ofp.hpp"

namespace kelvra::mcp {

using nlohmann::json;

namespace {

// Null covers both a missing figure and one that is not finite after rounding; 12.34 comes out as
// 12.3.
json figure_or_null(std::optional<double> value) {
    if (!value) return nullptr;
    const auto rounded = round_one_decimal(*value);
    return rounded ? json(*rounded) : json(nullptr);
}

// A unit's factor to kg; 0 when the unit is not one of the table's.
double kg_factor_or_zero(std::string_view unit) { return kilogram_factor(unit).value_or(0.0); }

// A figure times a factor, when both are known.
std::optional<double> in_kilograms(const std::optional<double>& figure, double factor) {
    // A factor of 0 marks an unknown unit. Multiplying by it would yield a present 0 kg, which
    // first_figure would accept instead of trying the next source.
    if (!figure || factor == 0.0) return std::nullopt;
    return *figure * factor;
}

// The order of the list is the order of preference. Presence is what counts, not size, so a known
// 0.0 wins over later sources.
std::optional<double> first_figure(std::initializer_list<std::optional<double>> sources) {
    for (const auto& source : sources) {
        if (source) return source;
    }
    return std::nullopt;
}

json avp_flight_object(const CanonicalFlightDetail& flight) {
    json out = json::object();
    out["id"] = flight.id.to_string();
    out["flight_number"] = flight.flight_number ? json(*flight.flight_number) : json(nullptr);
    // Both ends are needed; with one missing the route is null rather than half a pair.
    out["route"] = flight.dep && flight.dest ? json(*flight.dep + "-" + *flight.dest) : json(nullptr);
    // The registration is preferred, and the type fills the same key when there is none, so a
    // reader of "aircraft" may get either.
    if (flight.aircraft_reg) {
        out["aircraft"] = *flight.aircraft_reg;
    } else if (flight.aircraft_type) {
        out["aircraft"] = *flight.aircraft_type;
    } else {
        out["aircraft"] = nullptr;
    }
    return out;
}

// The sign is kept: a scheduled 10:00 with an actual 09:55 gives -5, meaning early.
json minutes_or_null(const std::optional<UtcTime>& from, const std::optional<UtcTime>& to) {
    if (!from || !to) return nullptr;
    return whole_minutes_between(*from, *to);
}

json avp_times(const CanonicalFlightDetail& flight, const OperationalFlightPlan* ofp, const PostFlightData* post) {
    // Stands in for the actual times when there is no post-flight record, so their keys are still
    // written, as null.
    const std::optional<UtcTime> none;
    const auto& aobt = post ? post->aobt : none;
    const auto& aibt = post ? post->aibt : none;
    json out = json::object();
    out["std"] = utc_time_or_null(flight.std);
    out["sta"] = utc_time_or_null(flight.sta);
    out["aobt"] = utc_time_or_null(aobt);
    out["atot"] = utc_time_or_null(post ? post->atot : none);
    out["aldt"] = utc_time_or_null(post ? post->aldt : none);
    out["aibt"] = utc_time_or_null(aibt);
    out["off_block_delay_min"] = minutes_or_null(flight.std, aobt);
    out["in_block_delay_min"] = minutes_or_null(flight.sta, aibt);
    std::optional<std::int64_t> planned, actual;
    // The OFP's own block time is preferred; the schedule is used only without it. With std 10:00,
    // sta 11:30, off block 10:05 and on block 11:45, planned is 90, actual 100 and delta 10.
    if (ofp && ofp->times.block_minutes) {
        planned = ofp->times.block_minutes;
    } else if (flight.std && flight.sta) {
        planned = whole_minutes_between(*flight.std, *flight.sta);
    }
    if (aobt && aibt) actual = whole_minutes_between(*aobt, *aibt);
    json block = json::object();
    block["planned"] = planned ? json(*planned) : json(nullptr);
    block["actual"] = actual ? json(*actual) : json(nullptr);
    block["delta"] = planned && actual ? json(*actual - *planned) : json(nullptr);
    out["block_min"] = std::move(block);
    return out;
}

json avp_delays(const PostFlightData* post) {
    json codes = json::array();
    if (post) {
        for (const DelayCode& code : post->delay_codes) {
            json entry = json::object();
            entry["code"] = code.code ? json(*code.code) : json(nullptr);
            entry["minutes"] = code.duration_min ? json(*code.duration_min) : json(nullptr);
            codes.push_back(std::move(entry));
        }
    }
    json out = json::object();
    out["codes"] = std::move(codes);
    // The total is the record's own figure, not a sum of the codes above, so the two need not
    // agree.
    out["total_min"] = post && post->total_delay_min ? json(static_cast<std::int64_t>(*post->total_delay_min))
                                                     : json(nullptr);
    return out;
}

json avp_recorded(const PreFlightData* pre, const PostFlightData* post) {
    // Post-flight entries are taken last, so a name in both maps keeps the post-flight source.
    std::map<std::string, std::string> merged;
    if (pre) {
        for (const auto& [name, source] : pre->value_sources) merged[name] = source.source;
    }
    if (post) {
        for (const auto& [name, source] : post->value_sources) merged[name] = source.source;
    }
    json sources = json::object();
    for (auto& [name, source] : merged) sources[name] = std::move(source);
    json out = json::object();
    // These flags let a reader tell a record that is absent from one that is present but has empty
    // fields, since both leave nulls elsewhere.
    out["pre_flight"] = pre != nullptr;
    out["post_flight"] = post != nullptr;
    out["sources"] = std::move(sources);
    return out;
}

// What std::round gives (halves away from zero), without the maths library: nothing else in
// the program needs it loaded at every start.
double rounded_half_away(double x) {
    // The test is negated so that NaN, for which every comparison is false, returns here too.
    // Casting NaN or a value beyond the 64-bit range below would be undefined.
    if (!(std::fabs(x) < 0x1p52)) return x;  // whole already, or not finite
    // The cast cuts toward zero, so the rest carries the sign of x: 2.5 splits into 2 and 0.5 and
    // gives 3, while -2.5 splits into -2 and -0.5 and gives -3.
    const double whole = static_cast<double>(static_cast<std::int64_t>(x));
    const double rest = x - whole;  // exact below 2^52
    if (rest >= 0.5) return whole + 1.0;
    if (rest <= -0.5) return whole - 1.0;
    return std::copysign(whole, x);  // -0.4 gives -0.0
}

}  // namespace

std::optional<double> round_one_decimal(double value) {
    // 12.25 becomes 122.5, then 123, then 12.3. A finite value so large that ten times it
    // overflows becomes infinite and ends as none.
    const double rounded = rounded_half_away(value * 10.0) / 10.0;
    if (!std::isfinite(rounded)) return std::nullopt;
    return rounded;
}

std::int64_t whole_minutes_between(const UtcTime& from, const UtcTime& to) {
    std::int64_t seconds = to.unix_seconds() - from.unix_seconds();
    std::int64_t nanos = static_cast<std::int64_t>(to.nanos()) - static_cast<std::int64_t>(from.nanos());
    // Give the fraction the sign of the whole difference; truncating the seconds then
    // truncates the exact difference.
    if (seconds > 0 && nanos < 0) {
        // From 10:00:00.5 to 10:01:00.0 the seconds differ by 60 and the nanos are negative; only
        // 59.5 s have passed, so 59 is kept and the result is 0 minutes, not 1.
        --seconds;
    } else if (seconds < 0 && nanos > 0) {
        // The mirror case: from 10:01:00.0 to 10:00:00.5 is -59.5 s, so -60 becomes -59 and again
        // gives 0.
        ++seconds;
    }
    // Integer division cuts toward zero, so -90 s gives -1 and a difference under a minute gives 0
    // either way.
    return seconds / 60;
}

std::optional<double> kilogram_factor(std::string_view mass_unit) {
    if (mass_unit == "t") return 1000.0;
    if (mass_unit == "kg") return 1.0;
    if (mass_unit == "lb") return 0.45359237;
    return std::nullopt;
}

json planned_actual_object(std::optional<double> planned, std::optional<double> actual, bool with_pct) {
    json out = json::object();
    out["planned"] = figure_or_null(planned);
    out["actual"] = figure_or_null(actual);
    out["delta"] = planned && actual ? figure_or_null(*actual - *planned) : json(nullptr);
    if (with_pct) {
        // A planned figure of zero has no percentage, so the guard gives null instead of dividing
        // by it. Planned 5000 and actual 5250 give 5.0. Without with_pct the key is left out
        // altogether, not set to null.
        out["delta_pct"] = planned && actual && *planned != 0.0
                               ? figure_or_null((*actual - *planned) / *planned * 100.0)
                               : json(nullptr);
    }
    return out;
}

json shape_actual_vs_planned(const CanonicalFlightDetail& flight, const OperationalFlightPlan* ofp,
                             const PreFlightData* pre, const PostFlightData* post) {
    // The canonical fields are scaled by this factor despite the _kg in their names: a trip of
    // 10000 with unit "lb" is shown as 4535.9.
    const double canonical_factor = kg_factor_or_zero(flight.weight_unit);
    // An OFP that states no mass unit gets 0, so its masses are dropped rather than assumed to be
    // kg.
    const double ofp_factor = ofp && ofp->mass_unit ? kg_factor_or_zero(*ofp->mass_unit) : 0.0;
    const auto ofp_figure = [&](const std::optional<double>& figure) {
        return ofp ? in_kilograms(figure, ofp_factor) : std::nullopt;
    };
    const auto canonical = [&](const std::optional<double>& figure) { return in_kilograms(figure, canonical_factor); };
    const std::optional<double> none;

    const auto planned_trip = first_figure({canonical(flight.planned_fuel.trip_kg), ofp_figure(ofp ? ofp->fuel.trip.mass : none)});
    const auto planned_taxi = first_figure({canonical(flight.planned_fuel.taxi_kg), ofp_figure(ofp ? ofp->fuel.taxi.mass : none)});
    // Landing fuel has a third source between the other two: the pre-flight figure, taken as kg
    // already and so not scaled.
    const auto planned_landing = first_figure({canonical(flight.planned_fuel.landing_kg),
                                               pre ? pre->planned_landing_fuel_kg : none,
                                               ofp_figure(ofp ? ofp->fuel.landing.mass : none)});
    const auto planned_zfw = first_figure({canonical(flight.planned_weights.zfw_kg),
                                           ofp_figure(ofp ? ofp->weights.zero_fuel.planned : none)});
    const auto planned_tow = first_figure({canonical(flight.planned_weights.tow_kg),
                                           ofp_figure(ofp ? ofp->weights.takeoff.planned : none)});

    json fuel = json::object();
    // Fuel is compared with the post-flight record and mass, further down, with the pre-flight
    // one. Those recorded figures enter without conversion.
    fuel["trip"] = planned_actual_object(planned_trip, post ? post->fuel_burn_kg : none, true);
    fuel["taxi"] = planned_actual_object(planned_taxi, post ? post->actual_taxi_fuel_kg : none, true);
    fuel["landing"] = planned_actual_object(planned_landing, post ? post->fuel_remaining_kg : none, true);
    fuel["uplift"] = figure_or_null(pre ? pre->uplift_kg : none);
    // Extra fuel is read from the OFP alone, so it is null without one or when its unit is
    // unknown.
    fuel["extra_planned"] = figure_or_null(ofp_figure(ofp ? ofp->fuel.extra.mass : none));

    json mass = json::object();
    mass["zfw"] = planned_actual_object(planned_zfw, pre ? pre->actual_zfw_kg : none, false);
    mass["tow"] = planned_actual_object(planned_tow, pre ? pre->actual_tow_kg : none, false);

    json load = json::object();
    load["pax"] = pre && pre->actual_pax ? json(static_cast<std::int64_t>(*pre->actual_pax)) : json(nullptr);
    load["cargo_kg"] = figure_or_null(pre ? pre->actual_cargo_kg : none);

    json result = json::object();
    result["flight"] = avp_flight_object(flight);
    result["times"] = avp_times(flight, ofp, post);
    result["fuel_kg"] = std::move(fuel);
    result["mass_kg"] = std::move(mass);
    result["load"] = std::move(load);
    result["delays"] = avp_delays(post);
    result["recorded"] = avp_recorded(pre, post);
    // Without a post-flight record this is 0, not null; recorded.post_flight tells the two cases
    // apart.
    result["pireps"] = post ? post->pireps.count : std::int64_t{0};
    return result;
}

}  // namespace kelvra::mcp
