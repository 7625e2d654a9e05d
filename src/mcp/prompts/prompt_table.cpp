/*
 * Holds the fixed table of prompts and builds the text each one sends to the client's model. The
 * router picks a definition with find_prompt, runs each argument through that argument's parser,
 * then calls the render with the parsed values. Values travel by position: the order of a
 * definition's arguments is the index its render passes to value_at, so the two must change
 * together. The renders call no tool themselves; they write instructions naming the tools to call,
 * and with_disclaimer closes each text.
 */
#include "mcp/prompts/prompt_table.hpp"

#include <cstdint>

#include "mcp/shape/result_helpers.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra::mcp {
namespace {

// Shared by the four prompts about a single flight. The null default makes it required, so
// prompts/get without it is refused. The router's complete compares the argument name with
// "flight", so renaming it here alone would end completion for these prompts.
constexpr PromptArgument kFlightArg{
    "flight", "Flight",
    "The flight: its number (ZZ205 for today's, else tomorrow's; ZZ205 2026-11-14 for another day), the HALVO "
    "flight number or the hub's flight id",
    &parse_prompt_flight, nullptr};

// The default is text because it goes through parse_hours_argument just like a client's value, and
// so has to be one the parser accepts. The 8 also stands in the description and as the fallback in
// handover_hours; change all three together.
constexpr PromptArgument kHoursArg{"hours", "Hours", "How many hours back the handover covers, 1 to 24 (default 8)",
                                  &parse_hours_argument, "8"};

// PromptDefinition keeps a span, which does not own its elements, so these arrays need static
// storage for as long as kPrompts is used.
constexpr const PromptArgument* kFlightArgs[] = {&kFlightArg};
constexpr const PromptArgument* kHoursArgs[] = {&kHoursArg};

// Clients address a prompt by the first string, matched exactly, so changing it breaks their saved
// calls. The empty braces of board_summary give an empty argument span: the router parses nothing
// and its render gets an empty vector.
const PromptDefinition kPrompts[] = {
    {"flight_briefing", "Brief me on a flight",
     "A short briefing on one flight: route and times, high-impact NOTAMs by phase, weather, EFF package readiness",
     kFlightArgs, &render_flight_briefing},
    {"why_not_ready", "Why is the EFF package not ready?",
     "Explain which readiness rules a flight fails and what would make them pass", kFlightArgs,
     &render_why_not_ready},
    {"board_summary", "Summarise the exception board",
     "The dispatch exception board by urgency: critical first, soonest departure first", {}, &render_board_summary},
    {"shift_handover", "Shift handover",
     "A handover summary of the last hours: what happened, what is still open, what the next shift must watch, "
     "flights not EFF-ready",
     kHoursArgs, &render_shift_handover},
    {"what_changed_since_release", "What changed since release?",
     "One flight since its plan was released: status changes, NOTAMs added and removed, exceptions, notes",
     kFlightArgs, &render_what_changed_since_release},
    {"post_flight_fuel_review", "Post-flight fuel review",
     "Fuel planned vs actual for one flight, against the route's average of the last 30 days", kFlightArgs,
     &render_post_flight_fuel_review},
};

// The value a render inserts at a placeholder; a missing one is left empty.
const std::string& value_at(const std::vector<std::string>& values, std::size_t index) {
    // Static because a reference to it is returned; a plain local would be gone by the time the
    // caller reads it.
    static const std::string none;
    // Both branches are const std::string lvalues, so the conditional yields a reference and makes
    // no temporary copy.
    return index < values.size() ? values[index] : none;
}

std::string with_disclaimer(std::string text) {
    text += ' ';
    text += kPromptDisclaimer;
    return text;
}

// The hours back in a handover; the parser has made sure of the number, so anything else
// falls back to the default.
std::int64_t handover_hours(const std::string& text) {
    // Six digits at most keep the arithmetic far from overflow: 999999 hours times 3600 is
    // 3599996400 seconds, which fits in 64 bits.
    if (text.empty() || text.size() > 6) return 8;
    std::int64_t hours = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 8;
        // Builds the number from the left: "24" gives 2, then 2 * 10 + 4 = 24.
        hours = hours * 10 + (c - '0');
    }
    return hours;
}

}  // namespace

std::span<const PromptDefinition> prompt_definitions() { return kPrompts; }

// The pointer leads into the static table, so it stays valid and the caller must not free it. The
// comparison is case-sensitive, and the router's prompt_named turns null into an invalid-params
// error.
const PromptDefinition* find_prompt(std::string_view name) {
    for (const auto& prompt : kPrompts)
        if (name == prompt.name) return &prompt;
    return nullptr;
}

// Both parameters are unnamed because the text is constant; they are there to match PromptRender.
std::string render_board_summary(const std::vector<std::string>&, const UtcTime&) {
    return with_disclaimer(
        "Summarise the dispatch exception board by urgency. Call exception_board; flights with critical exceptions "
        "first, then those with warnings, soonest departure first within each, one line per flight with what is "
        "open and when it was last detected. Use get_flight only where a row needs explaining. End with the count "
        "per exception type, and say whether the board was cut at the limit. The board in the hub is what dispatch "
        "works from.");
}

std::string render_why_not_ready(const std::vector<std::string>& values, const UtcTime&) {
    // The parsed value goes into the question and again into the tool call, so the model passes on
    // the form the parser settled on, not what the user typed.
    const std::string& flight = value_at(values, 0);
    return with_disclaimer(
        "Why is the EFF package of flight " + flight + " not ready? Call eff_readiness with flight " + flight +
        ". For each rule that fails or warns, blocking ones first, say what it checks, what is missing and what "
        "would make it pass; the resource kelvra://readiness-rules has each rule's pass condition and whether a "
        "dispatcher may override it. If the flight is ready, say so and name any warnings. You cannot change "
        "anything in the hub: say who would act (dispatch in the planning system, the crew, a dispatcher's "
        "override) instead of offering to.");
}

std::string render_shift_handover(const std::vector<std::string>& values, const UtcTime& now) {
    const std::string& hours = value_at(values, 0);
    // The hours are used twice: as text in the sentence and as a number here. With "8" and a clock
    // at 14:00 UTC, 28800 seconds are taken off and since is 06:00 UTC. The same instant goes to
    // recent_events and as date_from to exception_board, so both cover one period.
    const std::string since = format_utc_instant(now.plus_seconds(-handover_hours(hours) * 3600));
    return with_disclaimer(
        "Write a shift handover for the last " + hours + " hours. Call recent_events with since " + since +
        ", exception_board with date_from " + since +
        " for the open exceptions, and eff_ready_list with ready false for the next 12 hours. Call flight_changes "
        "with sections exceptions and notes only for the at most five flights with critical exceptions that depart "
        "soonest. Write: what happened (by event type, the notable events by flight), what is still open, what the "
        "next shift must watch, and the flights whose EFF package is not ready. Say what was cut at a limit.");
}

std::string render_flight_briefing(const std::vector<std::string>& values, const UtcTime&) {
    const std::string& flight = value_at(values, 0);
    return with_disclaimer(
        "Brief me on flight " + flight + ". Call get_flight, flight_notams, flight_weather and eff_readiness with "
        "flight " + flight +
        ", then write a short briefing: the flight (route, STD/STA, aircraft, plan status and phase), the "
        "high-impact NOTAMs by phase in flight order, the weather at departure, destination and alternates, and "
        "whether the EFF package is ready (if not, which blocking rules fail). Say plainly what you could not find.");
}

// The 30 days stay in words: no dates are worked out here, unlike in render_shift_handover, and
// the clock goes unused.
std::string render_post_flight_fuel_review(const std::vector<std::string>& values, const UtcTime&) {
    const std::string& flight = value_at(values, 0);
    return with_disclaimer(
        "Review the fuel of flight " + flight + " after the flight. Call actual_vs_planned and get_ofp with sections "
        "fuel for flight " + flight +
        ", then analytics with kind fuel and the flight's departure and arrival for the last 30 days. Write: trip, "
        "taxi and landing fuel planned vs actual with the deltas, how the flight compares with the route's average, "
        "the delays that may explain it, and which values the crew typed in and which were imported. Do not judge "
        "the crew; if data is missing, say which.");
}

// The flight is inserted three times, because get_ofp is a second, conditional call that needs its
// own argument.
std::string render_what_changed_since_release(const std::vector<std::string>& values, const UtcTime&) {
    const std::string& flight = value_at(values, 0);
    return with_disclaimer(
        "What changed on flight " + flight + " since its plan was released? Call flight_changes with flight " +
        flight + "; if the plan was recalculated after release, call get_ofp with flight " + flight +
        " and sections times and fuel for the current figures. Write: when the plan was released, each status "
        "change since, the NOTAMs added and removed by phase (critical first), the exceptions open and "
        "acknowledged, and the notes. Say plainly when nothing changed, and that NOTAMs published after release "
        "may be on the exception board but not yet in the plan.");
}

}  // namespace kelvra::mcp
