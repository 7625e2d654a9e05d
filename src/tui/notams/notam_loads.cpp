/*
 * Fills the NTM tab from the source in notam_source: 0 is the flight's NOTAMs by phase, 1 those of
 * airports, 2 those of FIRs. Source 0 has its own slot, while 1 and 2 share the area slot. The key
 * actions change the state and call load_notams, which starts a job or fails with a reason in the
 * slot. For sources 1 and 2, typed codes replace the plan's until the source is cycled or an empty
 * list is submitted.
 */
#include "tui/notams/notam_loads.hpp"

#include "client/endpoints/notam_endpoints.hpp"
#include "core/error_chain.hpp"
#include "models/flight/ofp.hpp"
#include "tui/effects.hpp"
#include "tui/flight_job.hpp"
#include "tui/messages.hpp"
#include "tui/parts/code_list.hpp"
#include "tui/selection.hpp"

namespace kelvra {
namespace {

constexpr std::size_t kCodesMax = 100;

// Resetting the awaited flight makes store_flight_result drop an answer still under way.
template <class T>
void clear_notam_slot(Slot<T>& slot) {
    slot.state = SlotState::Empty;
    slot.value.reset();
    slot.error.clear();
    slot.awaited.reset();
    ++slot.generation;
}

// Clears first, because clear_notam_slot would wipe the message and the Failed state.
template <class T>
void fail_notam_slot(Slot<T>& slot, std::string message) {
    clear_notam_slot(slot);
    slot.state = SlotState::Failed;
    slot.error = std::move(message);
}

// No value is not the same as 0: it names no maximum age, so only an update demands a fresh fetch.
std::optional<std::uint32_t> max_age_of(bool update) {
    return update ? std::optional<std::uint32_t>(0) : std::nullopt;
}

// Null unless the plan is loaded, so callers must test it. The slot owns the plan; do not hold the
// pointer across a change to the slot.
const OperationalFlightPlan* loaded_plan(const AppState& s) {
    return s.ofp_slot.state == SlotState::Loaded ? s.ofp_slot.value.get() : nullptr;
}

bool current_source_loading(const AppState& s) {
    return s.notam_source == 0 ? s.flight_notams_slot.loading() : s.area_notams_slot.loading();
}

// Marks the slot as loading before it is known whether a job can start; the failures below undo
// that through fail_notam_slot.
void load_area_notams(AppState& s, const FlightTarget& target, bool update) {
    mark_slot_loading(s.area_notams_slot, target);
    // Typed codes come before the plan and so work without one. The job gets a copy, which leaves
    // them in the state for the next update.
    if (s.notam_codes) {
        if (s.notam_source == 2)
            spawn_notams_fir_job(*s.effects, s.client, s.ui_sender, *s.notam_codes, 999, update, target);
        else
            spawn_notams_airport_job(*s.effects, s.client, s.ui_sender, *s.notam_codes, update, target);
        return;
    }
    const OperationalFlightPlan* plan = loaded_plan(s);
    if (s.notam_source == 1) {
        std::vector<std::string> codes;
        if (plan) {
            if (plan->departure) codes.push_back(*plan->departure);
            if (plan->destination) codes.push_back(*plan->destination);
        }
        // One airport is enough to ask; this fails only when there is no loaded plan or it names
        // neither.
        if (codes.empty()) {
            fail_notam_slot(s.area_notams_slot, "OFP not loaded yet — load a flight first");
            return;
        }
        spawn_notams_airport_job(*s.effects, s.client, s.ui_sender, std::move(codes), update, target);
        return;
    }
    // A missing plan and one without FIRs fail alike. A plan without a cruise level passes 999, as
    // typed codes do.
    if (!plan || plan->route.firs.empty()) {
        fail_notam_slot(s.area_notams_slot, "No FIR data — load a flight first");
        return;
    }
    spawn_notams_fir_job(*s.effects, s.client, s.ui_sender, plan->route.firs, plan->route.cruise_level.value_or(999),
                         update, target);
}

}  // namespace

void load_notams(AppState& s, bool update) {
    const BoardFlightRow* row = selected_flight(s);
    const auto target = row ? flight_target_of(*row) : std::nullopt;
    // Both slots fail, so the reason shows whichever source is current.
    if (!target) {
        fail_notam_slot(s.area_notams_slot, "No flight selected");
        fail_notam_slot(s.flight_notams_slot, "No flight selected");
        return;
    }
    // Comes before the source is used, so a hub known to lack the by-phase view is not asked for
    // it again.
    if (s.notam_source == 0 && s.flight_notams_unavailable) s.notam_source = 1;
    if (s.notam_source == 0) {
        mark_slot_loading(s.flight_notams_slot, *target);
        spawn_flight_notams_job(*s.effects, s.client, s.ui_sender, *target, s.briefed_plan);
        return;
    }
    load_area_notams(s, *target, update);
}

void spawn_flight_notams_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender,
                             FlightTarget target, bool briefed) {
    spawn_tab_job(fx, "tui-notams-flight", DetailTab::Ntm, std::move(client), std::move(sender),
                                         std::move(target), [briefed](const HubClient& c, const FlightTarget& t) {
                                             return get_flight_notams_by_phase(c, hub_id_of(t), false, briefed);
                                         });
}

// The flight is no part of the query; it travels with the answer, so that the slot can check it is
// still the awaited one.
void spawn_notams_airport_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender,
                              std::vector<std::string> codes, bool update, FlightTarget target) {
    spawn_tab_job(fx, "tui-notams-airport", DetailTab::Ntm, std::move(client), std::move(sender),
                                       std::move(target),
                                       [codes = std::move(codes), update](const HubClient& c, const FlightTarget&) {
                                           return notams_for_airports(c, codes, max_age_of(update), std::nullopt);
                                       });
}

// The codes move into the job's function, which then needs nothing from the state when it runs.
void spawn_notams_fir_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender,
                          std::vector<std::string> codes, std::int32_t upper_level, bool update, FlightTarget target) {
    spawn_tab_job(
        fx, "tui-notams-fir", DetailTab::Ntm, std::move(client), std::move(sender), std::move(target),
        [codes = std::move(codes), upper_level, update](const HubClient& c, const FlightTarget&) {
            return notams_for_firs(c, codes, 0, upper_level, max_age_of(update), std::nullopt);
        });
}

// Steps 0, 1, 2 and back to 0, or back to 1 when the by-phase view is unavailable. Typed codes are
// dropped because airport codes would not fit a FIR query, nor the reverse.
void cycle_notam_source(AppState& s) {
    if (s.notam_source == 2)
        s.notam_source = s.flight_notams_unavailable ? 1 : 0;
    else
        s.notam_source = static_cast<std::uint8_t>(s.notam_source + 1);
    s.airport_side = 0;
    s.notam_codes.reset();
    clear_notam_slot(s.flight_notams_slot);
    clear_notam_slot(s.area_notams_slot);
    load_notams(s, false);
}

void update_notams(AppState& s) {
    // Only the current source's slot counts; a repeated press while it loads is ignored.
    if (current_source_loading(s)) return;
    load_notams(s, true);
}

// Only the by-phase job reads briefed_plan, so the area slot is not cleared.
void toggle_briefing_plan(AppState& s) {
    s.briefed_plan = !s.briefed_plan;
    clear_notam_slot(s.flight_notams_slot);
    load_notams(s, false);
}

// The prompt is open while codes_prompt holds a value, even an empty one. It starts with the codes
// in use: AB and CD become "AB,CD".
void open_codes_prompt(AppState& s) {
    std::string text;
    if (s.notam_codes)
        for (const auto& code : *s.notam_codes) {
            if (!text.empty()) text += ',';
            text += code;
        }
    s.codes_prompt = std::move(text);
}

// The 100th character is still taken and the next one ignored. Prefilled text is not cut, so a
// longer one accepts nothing until it has been shortened.
void codes_input(AppState& s, char32_t ch) {
    // The key map lets only ASCII letters, digits, commas and spaces through.
    if (s.codes_prompt && s.codes_prompt->size() < kCodesMax) s.codes_prompt->push_back(static_cast<char>(ch));
}

void codes_backspace(AppState& s) {
    if (s.codes_prompt && !s.codes_prompt->empty()) s.codes_prompt->pop_back();
}

void codes_submit(AppState& s) {
    if (!s.codes_prompt) return;
    std::vector<std::string> codes = parse_code_list(*s.codes_prompt);
    s.codes_prompt.reset();
    // An empty list means no typed codes rather than a query for none, so sources 1 and 2 go back
    // to the plan's.
    if (codes.empty())
        s.notam_codes.reset();
    else
        s.notam_codes = std::move(codes);
    s.airport_side = 0;
    clear_notam_slot(s.area_notams_slot);
    load_notams(s, false);
}

void apply_flight_notams(AppState& s, const FlightTarget& target, Outcome<FlightNotams>& result) {
    // Falls back only while source 0 is still current, so a late error does not move a user who
    // has switched. The flag is set before the reload, which starts from the selected flight, not
    // from `target`.
    if (!result.value && find_error_link<UnknownEndpoint>(result.error) && s.notam_source == 0) {
        s.flight_notams_unavailable = true;
        clear_notam_slot(s.flight_notams_slot);
        s.notam_source = 1;
        load_notams(s, false);
        return;
    }
    store_flight_result(s.flight_notams_slot, target, std::move(result));
}

}  // namespace kelvra
