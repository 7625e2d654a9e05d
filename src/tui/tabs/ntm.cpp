// The NTM tab: its loads for each source, its keys and actions, and its row in the tab table;
// its lines are in ntm_lines.cpp.
#include "tui/tabs/ntm.hpp"

#include "client/endpoints/notam_endpoints.hpp"
#include "core/error_chain.hpp"
#include "models/flight/notams.hpp"
#include "models/flight/ofp.hpp"
#include "text-fmt/join_texts.hpp"
#include "tui-kit/theme.hpp"
#include "tui/effects.hpp"
#include "tui/flight_job.hpp"
#include "tui/keys.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/tabs/ntm_rows.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/tabs/tab_table.hpp"

namespace kelvra {

namespace {

// Compared with the prompt's size in bytes, which equals its characters because the prompt takes
// only ASCII.
constexpr std::size_t kCodesMax = 100;

// Zero and nullopt differ: zero demands fresh data, while nullopt sends no age limit at all.
std::optional<std::uint32_t> max_age_of(bool update) {
    return update ? std::optional<std::uint32_t>(0) : std::nullopt;
}

// The pointer belongs to the slot, so use it before anything stores to or clears that slot. A plan
// held in a state other than Loaded counts as none.
const OperationalFlightPlan* loaded_plan(const AppState& s) {
    return s.ofp.slot.state == SlotState::Loaded ? s.ofp.slot.value.get() : nullptr;
}

// Airport and Fir share the area slot; Flight has its own.
bool current_source_loading(const AppState& s) {
    return s.ntm.source == NotamSource::Flight ? s.ntm.flight.loading() : s.ntm.area.loading();
}

// Expects the source to be Airport or Fir. Typed codes win over the flight plan; without them the
// plan gives its two airports or the FIRs of its route.
void load_area_notams(AppState& s, const FlightTarget& target, bool update) {
    // From here the slot is loading, so each way out must either start a job with this number or
    // call fail_slot, or the tab would show loading without end.
    const RequestNo request = mark_slot_loading(s.ntm.area, target);
    if (s.ntm.codes) {
        // Typed FIRs have no route behind them, so they get the same upper level, 999, as a plan
        // without a cruise level.
        if (s.ntm.source == NotamSource::Fir)
            spawn_notams_fir_job(*s.effects, s.client, s.ui_sender, *s.ntm.codes, 999, update, target, request);
        else
            spawn_notams_airport_job(*s.effects, s.client, s.ui_sender, *s.ntm.codes, update, target, request);
        return;
    }
    const OperationalFlightPlan* plan = loaded_plan(s);
    if (s.ntm.source == NotamSource::Airport) {
        std::vector<std::string> codes;
        // One known airport is enough; the load fails only when neither is there.
        if (plan) {
            if (plan->departure) codes.push_back(*plan->departure);
            if (plan->destination) codes.push_back(*plan->destination);
        }
        if (codes.empty()) {
            fail_slot(s.ntm.area, "OFP not loaded yet — load a flight first");
            return;
        }
        spawn_notams_airport_job(*s.effects, s.client, s.ui_sender, std::move(codes), update, target, request);
        return;
    }
    if (!plan || plan->route.firs.empty()) {
        fail_slot(s.ntm.area, "No FIR data — load a flight first");
        return;
    }
    // The cruise level caps the band asked for: with cruise_level 350 the job asks for levels 0 to
    // 350.
    spawn_notams_fir_job(*s.effects, s.client, s.ui_sender, plan->route.firs, plan->route.cruise_level.value_or(999),
                         update, target, request);
}

}  // namespace

void load_notams(AppState& s, bool update) {
    const BoardFlightRow* row = selected_flight(s);
    const auto target = row ? flight_target_of(*row) : std::nullopt;
    // Both slots fail, so the message shows whichever source is current.
    if (!target) {
        fail_slot(s.ntm.area, "No flight selected");
        fail_slot(s.ntm.flight, "No flight selected");
        return;
    }
    // Moves off the by-phase view before a slot is picked, or the tab would ask again for an
    // endpoint the hub has already reported as unknown.
    if (s.ntm.source == NotamSource::Flight && s.ntm.flight_unavailable) s.ntm.source = NotamSource::Airport;
    if (s.ntm.source == NotamSource::Flight) {
        const RequestNo request = mark_slot_loading(s.ntm.flight, *target);
        // The update flag is not passed on here, so on the Flight source an update is a plain
        // reload of the plan's NOTAMs.
        spawn_flight_notams_job(*s.effects, s.client, s.ui_sender, *target, request, s.ntm.briefed_plan);
        return;
    }
    load_area_notams(s, *target, update);
}

// The plan choice is captured by value, so a later toggle does not alter a job already started.
void spawn_flight_notams_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                             RequestNo request, bool briefed) {
    spawn_tab_job(fx, "tui-notams-flight", DetailTab::Ntm, std::move(client), std::move(sender), std::move(target),
                  request, [briefed](const HubClient& c, const FlightTarget& t) {
                      return get_flight_notams_by_phase(c, hub_id_of(t), false, briefed);
                  });
}

// The request goes by the codes alone; the target travels along so that the answer can be matched
// to its flight.
void spawn_notams_airport_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender,
                              std::vector<std::string> codes, bool update, FlightTarget target, RequestNo request) {
    spawn_tab_job(fx, "tui-notams-airport", DetailTab::Ntm, std::move(client), std::move(sender), std::move(target),
                  request, [codes = std::move(codes), update](const HubClient& c, const FlightTarget&) {
                      return notams_for_airports(c, codes, max_age_of(update), std::nullopt);
                  });
}

void spawn_notams_fir_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender,
                          std::vector<std::string> codes, std::int32_t upper_level, bool update, FlightTarget target,
                          RequestNo request) {
    spawn_tab_job(fx, "tui-notams-fir", DetailTab::Ntm, std::move(client), std::move(sender), std::move(target),
                  request, [codes = std::move(codes), upper_level, update](const HubClient& c, const FlightTarget&) {
                      return notams_for_firs(c, codes, 0, upper_level, max_age_of(update), std::nullopt);
                  });
}

// Steps Flight, Airport, Fir and back by adding one to the enum, so the order of NotamSource
// matters. With the by-phase view unavailable it swaps between Airport and Fir.
void cycle_notam_source(AppState& s) {
    if (s.ntm.source == NotamSource::Fir)
        s.ntm.source = s.ntm.flight_unavailable ? NotamSource::Airport : NotamSource::Flight;
    else
        s.ntm.source = static_cast<NotamSource>(static_cast<int>(s.ntm.source) + 1);
    s.ntm.airport_side = AirportSide::All;
    // Codes typed for airports mean nothing as FIRs, and the other way round, so they go with the
    // old source. The area slot serves both and must be emptied too.
    s.ntm.codes.reset();
    s.ntm.flight.clear();
    s.ntm.area.clear();
    load_notams(s, false);
}

void update_notams(AppState& s) {
    // Only the source on show blocks a repeat; a load running in the other slot does not.
    if (current_source_loading(s)) return;
    load_notams(s, true);
}

void toggle_briefing_plan(AppState& s) {
    s.ntm.briefed_plan = !s.ntm.briefed_plan;
    // The slot holds the answer for the other plan choice, so it is emptied before the new one is
    // asked for.
    s.ntm.flight.clear();
    load_notams(s, false);
}

// Starts from the codes in force, joined by commas, so they can be edited rather than typed again.
void open_codes_prompt(AppState& s) {
    s.ntm.codes_prompt = s.ntm.codes ? join_texts(*s.ntm.codes, ",") : std::string();
}

void codes_input(AppState& s, char32_t ch) {
    // The key map lets only ASCII letters, digits, commas and spaces through.
    if (s.ntm.codes_prompt && s.ntm.codes_prompt->size() < kCodesMax) s.ntm.codes_prompt->push_back(static_cast<char>(ch));
}

void codes_backspace(AppState& s) {
    if (s.ntm.codes_prompt && !s.ntm.codes_prompt->empty()) s.ntm.codes_prompt->pop_back();
}

void codes_submit(AppState& s) {
    if (!s.ntm.codes_prompt) return;
    std::vector<std::string> codes = parse_code_list(*s.ntm.codes_prompt);
    s.ntm.codes_prompt.reset();
    // An empty list is stored as nullopt, which returns the tab to the flight's own places. The
    // loader can thus take set codes to mean at least one.
    if (codes.empty())
        s.ntm.codes.reset();
    else
        s.ntm.codes = std::move(codes);
    s.ntm.airport_side = AirportSide::All;
    s.ntm.area.clear();
    load_notams(s, false);
}

void apply_flight_notams(AppState& s, const FlightTarget& target, RequestNo request, Outcome<FlightNotams>& result) {
    // This comes before the endpoint check, so a late answer to an older request cannot switch the
    // source.
    if (!s.ntm.flight.requests.answers_newest(request)) return;
    // The source must still be Flight; if the user has moved on, the error is stored like any
    // other.
    if (!result.value && find_error_link<UnknownEndpoint>(result.error) && s.ntm.source == NotamSource::Flight) {
        // Set before load_notams runs, and it stays set, so cycling skips Flight from now on.
        s.ntm.flight_unavailable = true;
        s.ntm.flight.clear();
        s.ntm.source = NotamSource::Airport;
        load_notams(s, false);
        return;
    }
    store_flight_result(s.ntm.flight, target, request, std::move(result));
}

namespace {

bool area_source(const AppState& s) { return s.ntm.source == NotamSource::Airport || s.ntm.source == NotamSource::Fir; }

// Tells whether the source on show is loading, while ntm_busy below covers both slots.
bool ntm_shows_loading(const AppState& s) {
    return area_source(s) ? s.ntm.area.loading() : s.ntm.flight.loading();
}

bool ntm_busy(const AppState& s) { return s.ntm.area.loading() || s.ntm.flight.loading(); }

// The loader says itself when no flight is selected.
void enter_ntm(AppState& s) {
    // Only the slot of the current source is tested, so the other may stay empty until it is
    // chosen.
    if (s.ntm.source == NotamSource::Flight ? slot_idle(s.ntm.flight) : slot_idle(s.ntm.area)) load_notams(s, false);
}

// Source, typed codes and filters are kept, so the next load asks in the same way; only the
// answers and the airport side go.
void clear_ntm(AppState& s) {
    s.ntm.area.clear();
    s.ntm.flight.clear();
    s.ntm.airport_side = AirportSide::All;
}

void apply_ntm(AppState& s, TabLoaded& m) {
    if (auto* flight = m.outcome.as<FlightNotams>())
        apply_flight_notams(s, m.target, m.request, *flight);
    else if (auto* area = m.outcome.as<Notams>())
        store_flight_result(s.ntm.area, m.target, m.request, std::move(*area));
}

void draw_ntm(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    draw_ntm_tab(buf, content, panel, s, s.effects->utc_now());
}

// The conditions mirror those in ntm_key; change both together, or a hint will name a key that
// does nothing.
std::vector<KeyHint> ntm_hints(const AppState& s) {
    std::vector<KeyHint> h{{"[n]", " Flight/Airport/FIR"}};
    if (s.ntm.source == NotamSource::Flight) {
        h.push_back({"[f]", " Relevant only"});
        h.push_back({"[b]", " Briefing/Current plan"});
    } else {
        if (s.ntm.source == NotamSource::Airport && !s.ntm.codes) h.push_back({"[f]", " DEP/ARR/All"});
        h.push_back({"[c]", " Codes"});
        h.push_back({"[i]", " High impact"});
    }
    h.push_back({"[u]", " Update"});
    return h;
}

// The flight's exception counts mark the tab.
std::optional<Color> ntm_mark(const AppState&, const BoardFlightRow* flight) {
    if (!flight || (flight->exceptions_critical == 0 && flight->exceptions_warn == 0)) return std::nullopt;
    const Palette& p = current_palette();
    // One critical exception outweighs any number of warnings.
    return flight->exceptions_critical > 0 ? p.critical : p.warn;
}

std::optional<Action> ntm_key(const Key& key, const AppState& s) {
    using K = ActionKind;
    if (key_is_letter(key, 'n')) return Action{K::CycleNotamSource};
    if (key_is_letter(key, 'u')) return Action{K::UpdateNotams};
    if (key_is_letter(key, 'b') && s.ntm.source == NotamSource::Flight) return Action{K::ToggleBriefingPlan};
    // The key has two meanings: the relevance filter for Flight, the airport side for Airport.
    // With typed codes there is no departure or arrival side to pick.
    if (key_is_letter(key, 'f')) {
        if (s.ntm.source == NotamSource::Flight) return Action{K::ToggleFlightNotamFilter};
        if (s.ntm.source == NotamSource::Airport && !s.ntm.codes) return Action{K::CycleAirportSide};
        return std::nullopt;
    }
    if (key_is_letter(key, 'c') && area_source(s)) return Action{K::OpenCodesPrompt};
    if (key_is_letter(key, 'i') && area_source(s)) return Action{K::ToggleRelevantOnly};
    return std::nullopt;
}

bool ntm_act(AppState& s, const Action& action) {
    using K = ActionKind;
    switch (action.kind) {
        case K::CycleNotamSource: cycle_notam_source(s); return true;
        case K::UpdateNotams: update_notams(s); return true;
        // Filters work on the answer already held, so flipping one needs no load; the changed flag
        // gives the body a new cache key.
        case K::ToggleFlightNotamFilter: s.ntm.flight_filter = !s.ntm.flight_filter; return true;
        case K::ToggleBriefingPlan: toggle_briefing_plan(s); return true;
        case K::OpenCodesPrompt: open_codes_prompt(s); return true;
        case K::CodesInput: codes_input(s, action.ch); return true;
        case K::CodesBackspace: codes_backspace(s); return true;
        case K::CodesCancel: s.ntm.codes_prompt.reset(); return true;
        case K::CodesSubmit: codes_submit(s); return true;
        case K::ToggleRelevantOnly: s.ntm.relevant_only = !s.ntm.relevant_only; return true;
        // Runs All, Dep, Arr and back to All; the 3 is the number of AirportSide values and must
        // grow with them.
        case K::CycleAirportSide: s.ntm.airport_side = static_cast<AirportSide>((static_cast<int>(s.ntm.airport_side) + 1) % 3); return true;
        default: return false;
    }
}

}  // namespace

// Unlike the NOTE tab there is no load function for each flight; NOTAMs are asked for when the tab
// is entered.
const TabSpec ntm_tab{DetailTab::Ntm, "NTM", "Select a flight to load NOTAMs", "Fetching NOTAMs…",
                      ntm_shows_loading, ntm_busy, false, nullptr, enter_ntm, clear_ntm, apply_ntm, draw_ntm,
                      ntm_hints, ntm_mark, ntm_key, ntm_act};

}  // namespace kelvra
