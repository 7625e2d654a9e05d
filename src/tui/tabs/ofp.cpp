/*
 * Loads, draws and refreshes the operational flight plan of the selected flight. A refresh runs in
 * two stages: refresh_ofp starts the hub job, apply_ofp_refreshed takes its answer, keeps a
 * snapshot of the old plan and asks for the new one, and apply_plan then hands that plan to
 * finish_ofp_refresh, which shows the differences. The stages share the refreshing flag, the
 * flight it belongs to and the snapshot in s.ofp. Answers arrive later than they were asked for,
 * so each is checked against the flight now shown before it is used.
 */
#include "tui/tabs/ofp.hpp"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>
#include "text-fmt/join_texts.hpp"
#include "text-fmt/number_text.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"
#include "text-fmt/whitespace.hpp"

#include "client/endpoints/document_endpoints.hpp"
#include "client/endpoints/flight_endpoints.hpp"
#include "client/endpoints/weather_endpoints.hpp"
#include "client/hub_client.hpp"
#include "core/error_chain.hpp"
#include "core/terminal_safe.hpp"
#include "models/flight/atc_plan.hpp"
#include "models/flight/ofp.hpp"
#include "models/ops/notes.hpp"
#include "text-fmt/number_text.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"
#include "tui/eff/eff_state.hpp"
#include "tui/effects.hpp"
#include "tui/flight_job.hpp"
#include "tui/jobs.hpp"
#include "tui/keys.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/stream/stream_refresh.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/tabs/tab_table.hpp"
#include "tui/tabs/wb.hpp"
#include "tui/ui/detail_lines.hpp"
#include "views/flight_ofp.hpp"
#include "views/ofp_summary.hpp"
#include "text-fmt/absent_mark.hpp"

namespace kelvra {

namespace {


// Works byte by byte on a to z only, so the bytes of multi-byte UTF-8 characters pass through
// unchanged.
std::string uppercase_ascii_letters(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Text from the plan passes through here before it reaches the screen: whitespace is collapsed,
// then the result goes through terminal_safe. An absent value becomes empty text.
std::string plan_text(const std::optional<std::string>& text) { return text ? terminal_safe(collapse_ws(*text)) : ""; }

std::string time_text(const std::optional<UtcTime>& t) { return t ? format_utc_minute(*t) : ""; }

std::string refresh_failure_text(const std::exception_ptr& error) {
    const std::string message = error_outer_message(error);
    // The case is recognised by the wording of the error message. If that wording changes, the
    // user gets the general line below instead of the list of causes.
    if (message.find("Refresh/recalc failed") != std::string::npos)
        return "Cannot refresh OFP — HALVO refused the request. Possible causes: flight locked by planner, OFP "
               "finalised, insufficient permissions, or flight already departed.";
    return "Refresh failed: " + message;
}

// The three fields are reset together, so that no snapshot or flight is left behind for a later
// refresh to pick up.
void end_ofp_refresh(AppState& s) {
    s.ofp.refreshing = false;
    s.ofp.refresh_for.reset();
    s.ofp.before_refresh.reset();
}

}  // namespace

namespace {

// Absence stays a nullopt here, unlike in time_text, so that ofp_change_lines can tell it from
// text and show the absent mark.
std::optional<std::string> ofp_time_value(const std::optional<UtcTime>& time) {
    if (!time) return std::nullopt;
    return format_utc_minute(*time);
}

std::optional<std::string> ofp_weight_value(const std::optional<double>& mass, const OperationalFlightPlan& plan) {
    if (!mass) return std::nullopt;
    // Without a mass unit the text would end in the joining space, which trim_end removes.
    const std::string text = whole_text(*mass) + " " + plan.mass_unit.value_or("");
    return std::string(utf8::trim_end(text));
}

std::optional<std::string> ofp_procedure_value(const std::optional<Procedure>& procedure) {
    if (!procedure) return std::nullopt;
    return procedure->name;
}

template <class T>
std::optional<std::string> ofp_integer_value(const std::optional<T>& value) {
    if (!value) return std::nullopt;
    return std::to_string(*value);
}

}  // namespace

// Values are stored as display text, so a change too small to alter the text is not reported. The
// order of entries matters: ofp_change_lines compares two snapshots position by position.
OfpSnapshot ofp_snapshot(const OperationalFlightPlan& plan) {
    const std::optional<std::string> distance =
        plan.route.distance_nm ? std::optional<std::string>(whole_text(*plan.route.distance_nm)) : std::nullopt;
    return {{
        {"STD", ofp_time_value(plan.times.std)},
        {"STA", ofp_time_value(plan.times.sta)},
        {"ETA", ofp_time_value(plan.times.eta)},
        {"Trip fuel", ofp_weight_value(plan.fuel.trip.mass, plan)},
        {"Block fuel", ofp_weight_value(plan.fuel.block.mass, plan)},
        {"Taxi fuel", ofp_weight_value(plan.fuel.taxi.mass, plan)},
        {"Contingency fuel", ofp_weight_value(plan.fuel.contingency.mass, plan)},
        {"Alternate fuel", ofp_weight_value(plan.fuel.alternate.mass, plan)},
        {"Min fuel", ofp_weight_value(plan.fuel.minimum.mass, plan)},
        {"ZFW", ofp_weight_value(plan.weights.zero_fuel.planned, plan)},
        {"TOW", ofp_weight_value(plan.weights.takeoff.planned, plan)},
        {"PAX", ofp_integer_value(plan.load.passengers)},
        {"FL", ofp_integer_value(plan.route.cruise_level)},
        {"Route dist NM", distance},
        {"SID", ofp_procedure_value(plan.procedures.sid)},
        {"STAR", ofp_procedure_value(plan.procedures.star)},
    }};
}

std::vector<std::string> ofp_change_lines(const OfpSnapshot& before, const OperationalFlightPlan& after) {
    const OfpSnapshot now = ofp_snapshot(after);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < now.size(); ++i) {
        // Both snapshots come from ofp_snapshot, so the same index means the same label. A cruise
        // level going from 350 to 370 gives "FL: 350 → 370".
        const auto& old_value = before[i].value;
        const auto& new_value = now[i].value;
        if (old_value == new_value) continue;  // both absent, or the same bytes
        const auto shown = [](const std::optional<std::string>& v) { return v ? collapse_ws(*v) : std::string(kAbsent); };
        lines.push_back(std::string(now[i].label) + ": " + shown(old_value) + " → " + shown(new_value));
    }
    return lines;
}

std::vector<Line> ofp_tab_lines(const OperationalFlightPlan& plan) {
    std::vector<Line> out;
    // The unit falls back to the absent mark, not to empty text, and is reused for each fuel and
    // mass figure below.
    const std::string unit = plan.mass_unit ? plan_text(plan.mass_unit) : std::string(kAbsent);
    out.push_back(field_line("Flight", plan_text(plan.flight_number)));
    out.push_back(field_line("Source", terminal_safe(uppercase_ascii_letters(plan.source.name)) + " " +
                                           terminal_safe(collapse_ws(plan.source.id))));
    out.push_back(field_line("DEP", plan_text(plan.departure)));
    out.push_back(field_line("DEST", plan_text(plan.destination)));
    // Shown as the flight command shows them, the whole list collapsed: a blank alternate leaves no gap.
    std::vector<std::string> alternates;
    // Entries that are absent or blank come out of plan_text empty and are skipped, so join_texts
    // never puts two separators side by side.
    for (const auto& a : plan.alternates)
        if (std::string text = plan_text(a); !text.empty()) alternates.push_back(std::move(text));
    out.push_back(field_line("Alternates", join_texts(alternates, " ")));
    out.push_back(field_line("STD", time_text(plan.times.std)));
    out.push_back(field_line("STA", time_text(plan.times.sta)));
    out.push_back(field_line("ETA", time_text(plan.times.eta)));
    out.push_back(field_line(
        "Aircraft", std::string(utf8::trim(plan_text(plan.registration) + " " + plan_text(plan.aircraft_type)))));
    out.push_back(field_line("PAX", plan.load.passengers ? std::to_string(*plan.load.passengers) : ""));
    out.push_back(field_line("FL", plan.route.cruise_level ? std::to_string(*plan.route.cruise_level) : ""));
    out.push_back(
        field_line("Route dist NM", plan.route.distance_nm ? fmt::format("{:.0f}", *plan.route.distance_nm) : ""));
    out.push_back(field_line("Mass unit", unit));
    if (plan.source.version) out.push_back(field_line("OFP version", plan_text(plan.source.version)));
    // A plan without a flight id gets a line telling the reader where it came from.
    if (!plan.flight_id)
        out.push_back(Line{Span{"Outside the hub's sync window: read live from HALVO",
                                foreground(current_palette().accent)}});
    out.push_back({});
    out.push_back(section_heading("Fuel / Weight"));
    // Labels in the order of SummaryFuel and SummaryMass.
    static constexpr const char* kFuelLabels[] = {"Block",       "Trip",      "Taxi",    "Minimum",
                                                  "Contingency", "Alternate", "Take-off"};
    static constexpr const char* kMassLabels[] = {"ZFM", "TOW", "Ramp mass"};
    const OfpSummary summary = ofp_summary(plan);
    for (const auto& fuel : summary.fuel) {
        std::string value = mass_text(fuel.mass, unit);
        // Minutes are split into hours and a two-digit remainder, so 95 is shown as 1:35. A figure
        // without a time shows its mass alone.
        if (fuel.minutes) value += fmt::format("  {}:{:02}", *fuel.minutes / 60, std::abs(*fuel.minutes % 60));
        // The enum value is used directly as the array index, so a new or reordered figure in the
        // summary needs the same change in the labels; nothing here checks the bounds.
        out.push_back(field_line(kFuelLabels[static_cast<std::size_t>(fuel.figure)], std::move(value)));
    }
    for (const auto& mass : summary.masses)
        out.push_back(field_line(kMassLabels[static_cast<std::size_t>(mass.figure)], mass_text(mass.planned, unit)));
    if (!plan.crew.empty()) {
        out.push_back({});
        out.push_back(section_heading("Crew"));
        for (const auto& m : plan.crew)
            out.push_back(Line{Span{fmt::format("{:<5}", m.role ? plan_text(m.role) : "???"),
                                    foreground(current_palette().accent)},
                               Span{fmt::format("{:<22} {}", plan_text(m.name), plan_text(m.initials)), {}}});
    }
    const auto& sid = plan.procedures.sid;
    const auto& star = plan.procedures.star;
    // Pointers avoid copying the texts and have two levels of absence: null when the plan has no
    // such procedure, and an empty optional when the procedure lacks that text. Both must be
    // tested before reading.
    const std::pair<const char*, const std::optional<std::string>*> procs[] = {
        {"SID Name", sid ? &sid->name : nullptr},
        {"SID Info", sid ? &sid->info : nullptr},
        {"STAR Name", star ? &star->name : nullptr},
        {"STAR Info", star ? &star->info : nullptr}};
    // The heading appears only if at least one row will follow it.
    if (std::any_of(std::begin(procs), std::end(procs), [](const auto& p) { return p.second && *p.second; })) {
        out.push_back({});
        out.push_back(section_heading("Procedures"));
        for (const auto& [label, text] : procs)
            if (text && *text) out.push_back(field_line(label, plan_text(*text)));
    }
    return out;
}

// The request number travels with the job and comes back in its answer, where apply_plan uses it
// to drop answers that a newer request has overtaken.
void spawn_ofp_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                   RequestNo request) {
    spawn_tab_job(fx, "tui-ofp", DetailTab::Ofp, std::move(client), std::move(sender), std::move(target), request,
                  [](const HubClient& c, const FlightTarget& t) { return load_flight_ofp(c, resolution_of(t)); });
}

// This job fills no slot, so it carries kNoSlotRequest in place of a number. Its answer is matched
// by flight in apply_ofp_refreshed.
void spawn_refresh_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target) {
    spawn_tab_job(fx, "tui-refresh", DetailTab::Ofp, std::move(client), std::move(sender), std::move(target),
                  kNoSlotRequest,
                  [](const HubClient& c, const FlightTarget& t) { return refresh_flight(c, hub_id_of(t)); });
}

// Called for each plan that apply_plan accepts, so an ordinary load must leave here at once
// without a popup.
void finish_ofp_refresh(AppState& s, const Outcome<OperationalFlightPlan>& result) {
    if (!s.ofp.refreshing) return;
    s.ofp.refreshing = false;
    s.ofp.refresh_for.reset();
    s.status_line.reset();
    // Takes the snapshot out of the state, so it serves for one comparison only, even when the
    // load failed.
    const std::shared_ptr<const OfpSnapshot> before = std::exchange(s.ofp.before_refresh, nullptr);
    // At this point the refresh itself went through and only the second stage failed, hence the
    // wording of the message.
    if (!result.value) {
        s.popup = error_popup("Refresh", "OFP refreshed, but couldn't load the updated detail: " +
                                             error_outer_message(result.error));
        return;
    }
    std::string text = "OFP refreshed.";
    // There is no snapshot when no plan was loaded before the refresh; the plain text then stands,
    // since nothing can be compared.
    if (before) {
        const auto lines = ofp_change_lines(*before, *result.value);
        if (lines.empty()) {
            text = "OFP refreshed — no changes detected.";
        } else {
            text = "OFP refreshed:\n";
            for (const auto& line : lines) text += "\n" + line;
        }
    }
    s.popup = info_popup("Refresh", std::move(text));
}

void apply_ofp_refreshed(AppState& s, const FlightTarget& target, Outcome<RefreshOutcome>& result) {
    if (selected_target(s) != target) {
        // Left standing, the flag would pop "OFP refreshed." over whichever flight loads next;
        // but a refresh since asked for the flight shown is not this answer's to end.
        if (!s.ofp.refresh_for || *s.ofp.refresh_for == target) end_ofp_refresh(s);
        // Its "Refreshing…" text would otherwise stand for good over another flight.
        if (s.status_line == "Refreshing OFP for " + target_label(target) + "…") s.status_line.reset();
        return;
    }
    s.status_line.reset();
    // After a failed refresh the loaded plan stays in its slot, because the slots are cleared only
    // further down.
    if (result.error) {
        end_ofp_refresh(s);
        s.popup = error_popup("Refresh", refresh_failure_text(result.error));
        return;
    }
    refresh_eff_after_ofp_refresh(s, target);
    std::shared_ptr<const OfpSnapshot> before;
    // The snapshot has to be taken before the slots are cleared, as the old plan is read from the
    // slot. A slot in another state gives no snapshot.
    if (s.ofp.slot.state == SlotState::Loaded && s.ofp.slot.value)
        before = std::make_shared<const OfpSnapshot>(ofp_snapshot(*s.ofp.slot.value));
    clear_detail_slots(s);
    // These fields are set after the clearing because clear_ofp resets all three. The flag stays
    // up until finish_ofp_refresh sees the new plan.
    s.ofp.refreshing = true;
    s.ofp.refresh_for = target;
    s.ofp.before_refresh = std::move(before);
    // A user on the Evt tab stays there, and its events are asked for again below; from any other
    // tab the view moves to the OFP.
    if (s.tab != DetailTab::Evt) s.tab = DetailTab::Ofp;
    // Needed before the plan arrives: apply_plan drops an answer whose flight is not the detail
    // flight.
    s.detail_flight = target;
    s.ofp.slot.state = SlotState::Loading;
    spawn_ofp_job(*s.effects, s.client, s.ui_sender, target, s.ofp.slot.requests.ask());
    if (s.tab == DetailTab::Evt) {
        const RequestNo request = mark_slot_loading(s.evt.slot, target);
        spawn_events_job(*s.effects, s.client, s.ui_sender, target, request);
    }
    // Safe to read only here, after the error case has returned.
    const RefreshOutcome& outcome = *result.value;
    s.status_line = outcome.recalculated && outcome.previous_source_id
                        ? "OFP recalculated: HALVO " + *outcome.previous_source_id + " is now HALVO " +
                              outcome.source.id + " — loading changes…"
                        : "OFP refreshed — loading changes…";
}

void refresh_ofp(AppState& s) {
    const auto target = selected_target(s);
    // Only one refresh runs at a time; a second request, or one with no flight selected, does
    // nothing.
    if (s.ofp.refreshing || !target) return;
    s.ofp.refreshing = true;
    s.ofp.refresh_for = target;
    // apply_ofp_refreshed compares the status line with this exact text to remove it once another
    // flight is selected, so the two must be changed together.
    s.status_line = "Refreshing OFP for " + target_label(*target) + "…";
    spawn_refresh_job(*s.effects, s.client, s.ui_sender, *target);
}

bool ofp_loading(const AppState& s) { return s.ofp.slot.loading(); }

namespace {

constexpr std::string_view kOfpIdle = "Select a flight to load OFP", kOfpLoading = "Loading OFP…";

void load_ofp(AppState& s, const FlightTarget& target) {
    s.ofp.slot.state = SlotState::Loading;
    // Each call to ask() makes a new number the newest, so an earlier load still under way is
    // ignored when it lands.
    spawn_ofp_job(*s.effects, s.client, s.ui_sender, target, s.ofp.slot.requests.ask());
}

// The OFP slot awaits no target of its own: it follows the detail flight.
void clear_ofp(AppState& s) {
    s.ofp.slot.clear();
    // A refresh under way belongs to the flight that was shown.
    s.ofp.refreshing = false;
    // Dropping the flight and the snapshot too keeps the next flight's plan from being compared
    // with this one's.
    s.ofp.refresh_for.reset();
    s.ofp.before_refresh.reset();
}

void apply_plan(AppState& s, const FlightTarget& target, RequestNo request, Outcome<OperationalFlightPlan>& result) {
    // An answer counts only for the flight on display and only if it is the newest request.
    // Anything else is dropped before it can touch the slot or end a refresh.
    if (!s.detail_flight || !(*s.detail_flight == target) || !s.ofp.slot.requests.answers_newest(request)) return;
    // Must come before the store, which is handed the result by move; finish_ofp_refresh still
    // needs to read the plan or the error.
    finish_ofp_refresh(s, result);
    store_slot_outcome(s.ofp.slot, std::move(result), false);
    // The loadsheet is asked again in the plan's unit once the plan names one.
    const auto unit = wb_mass_unit(s);
    // An empty loadsheet slot has not been asked for, so it is left alone. Otherwise it gets a
    // fresh request number, and its spinner shows until the answer in the new unit arrives.
    if (unit && s.wb.slot.state != SlotState::Empty) {
        const RequestNo wb_request = mark_slot_loading(s.wb.slot, target);
        spawn_wb_job(*s.effects, s.client, s.ui_sender, target, wb_request, unit);
    }
}

void apply_ofp(AppState& s, TabLoaded& m) {
    // Both kinds of job report to this tab, and the type of the outcome tells them apart: a plan
    // fills the slot, while a refresh outcome starts the second stage.
    if (auto* plan = m.outcome.as<OperationalFlightPlan>())
        apply_plan(s, m.target, m.request, *plan);
    else if (auto* refresh = m.outcome.as<RefreshOutcome>())
        apply_ofp_refreshed(s, m.target, *refresh);
}

void draw_ofp(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    std::vector<Line> lines;
    // A placeholder takes precedence over the plan. With neither of them, the lines stay empty and
    // draw_tab_lines still runs.
    if (auto p = tab_placeholder(ofp_tab, s.ofp.slot, s.tick))
        lines = {*p};
    else if (s.ofp.slot.value)
        lines = ofp_tab_lines(*s.ofp.slot.value);
    draw_tab_lines(buf, content, panel, s, lines);
}

bool ofp_act(AppState& s, const Action& action) {
    // Returning false tells the caller that the action was not handled here. A refresh request
    // counts as handled even when refresh_ofp declines to start one.
    if (action.kind != ActionKind::RefreshOfp) return false;
    refresh_ofp(s);
    return true;
}

}  // namespace

// The entries are positional, so a function must stay in its place and unused hooks are filled
// with nullptr.
const TabSpec ofp_tab{DetailTab::Ofp, "OFP", kOfpIdle, kOfpLoading, ofp_loading, ofp_loading, true, load_ofp, nullptr,
                      clear_ofp, apply_ofp, draw_ofp, nullptr, nullptr, nullptr, ofp_act};

}  // namespace kelvra
