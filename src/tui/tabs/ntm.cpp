#include "tui/tabs/ntm.hpp"

#include "tui-kit/theme.hpp"
#include "tui/effects.hpp"
#include "tui/keys.hpp"
#include "tui/messages.hpp"
#include "tui/notams/notam_loads.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra {
namespace {

bool area_source(const AppState& s) { return s.notam_source == 1 || s.notam_source == 2; }

bool ntm_shows_loading(const AppState& s) {
    return area_source(s) ? s.area_notams_slot.loading() : s.flight_notams_slot.loading();
}

bool ntm_busy(const AppState& s) { return s.area_notams_slot.loading() || s.flight_notams_slot.loading(); }

// The loader says itself when no flight is selected.
void enter_ntm(AppState& s) {
    if (s.notam_source == 0 ? slot_idle(s.flight_notams_slot) : slot_idle(s.area_notams_slot)) load_notams(s, false);
}

void clear_ntm(AppState& s) {
    reset_slot(s.area_notams_slot);
    reset_slot(s.flight_notams_slot);
    s.airport_side = 0;
}

void apply_ntm(AppState& s, TabLoaded& m) {
    if (auto* flight = m.outcome.as<FlightNotams>())
        apply_flight_notams(s, m.target, *flight);
    else if (auto* area = m.outcome.as<Notams>())
        store_flight_result(s.area_notams_slot, m.target, std::move(*area));
}

void draw_ntm(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    draw_ntm_tab(buf, content, panel, s, s.effects->utc_now());
}

std::vector<KeyHint> ntm_hints(const AppState& s) {
    std::vector<KeyHint> h{{"[n]", " Flight/Airport/FIR"}};
    if (s.notam_source == 0) {
        h.push_back({"[f]", " Relevant only"});
        h.push_back({"[b]", " Briefing/Current plan"});
    } else {
        if (s.notam_source == 1 && !s.notam_codes) h.push_back({"[f]", " DEP/ARR/All"});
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
    return flight->exceptions_critical > 0 ? p.critical : p.warn;
}

std::optional<Action> ntm_key(const Key& key, const AppState& s) {
    using K = ActionKind;
    if (key_is_letter(key, 'n')) return Action{K::CycleNotamSource};
    if (key_is_letter(key, 'u')) return Action{K::UpdateNotams};
    if (key_is_letter(key, 'b') && s.notam_source == 0) return Action{K::ToggleBriefingPlan};
    if (key_is_letter(key, 'f')) {
        if (s.notam_source == 0) return Action{K::ToggleFlightNotamFilter};
        if (s.notam_source == 1 && !s.notam_codes) return Action{K::CycleAirportSide};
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
        case K::ToggleFlightNotamFilter: s.flight_notams_filter = !s.flight_notams_filter; return true;
        case K::ToggleBriefingPlan: toggle_briefing_plan(s); return true;
        case K::OpenCodesPrompt: open_codes_prompt(s); return true;
        case K::CodesInput: codes_input(s, action.ch); return true;
        case K::CodesBackspace: codes_backspace(s); return true;
        case K::CodesCancel: s.codes_prompt.reset(); return true;
        case K::CodesSubmit: codes_submit(s); return true;
        case K::ToggleRelevantOnly: s.relevant_only = !s.relevant_only; return true;
        case K::CycleAirportSide: s.airport_side = static_cast<std::uint8_t>((s.airport_side + 1) % 3); return true;
        default: return false;
    }
}

}  // namespace

const TabSpec ntm_tab{DetailTab::Ntm, "NTM", "Select a flight to load NOTAMs", "Fetching NOTAMs…",
                      ntm_shows_loading, ntm_busy, false, nullptr, enter_ntm, clear_ntm, apply_ntm, draw_ntm,
                      ntm_hints, ntm_mark, ntm_key, ntm_act};

}  // namespace kelvra
