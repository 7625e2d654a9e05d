#include <string>

#include "client/hub_client.hpp"
#include "core/flight_ref.hpp"
#include "text-fmt/utf8.hpp"
#include "tui/actions.hpp"
#include "tui/effects.hpp"
#include "tui/jobs.hpp"
#include "tui/live/detail_results.hpp"

namespace kelvra {
namespace {

using K = ActionKind;

std::optional<FlightTarget> live_target(const AppState& s) {
    const BoardFlightRow* row = selected_flight(s);
    return row ? flight_target_of(*row) : std::nullopt;
}

void submit_note(AppState& s) {
    if (!s.note_prompt) return;
    std::string text = std::move(*s.note_prompt);
    s.note_prompt.reset();
    const auto target = live_target(s);
    if (utf8::trim(text).empty() || !target) return;
    spawn_add_note_job(*s.effects, s.client, s.ui_sender, *target, std::move(text), s.profile_name);
}

void toggle_sigmets(AppState& s) {
    const bool was_on = std::exchange(s.show_sigmets, !s.show_sigmets);
    if (!was_on && (s.sigmets_slot.state == SlotState::Empty || s.sigmets_slot.state == SlotState::Failed))
        load_sigmets(s);
}

void refresh_ofp(AppState& s) {
    const auto target = live_target(s);
    if (s.ofp_refreshing || !target) return;
    s.ofp_refreshing = true;
    s.ofp_refresh_for = target;
    s.status_line = "Refreshing OFP for " + target_label(*target) + "…";
    spawn_refresh_job(*s.effects, s.client, s.ui_sender, *target);
}

std::string route_map_path(const FlightTarget& target) {
    if (const auto* id = std::get_if<Uuid>(&target.value)) return flight_ref_text(FlightRef{*id});
    return flight_ref_text(FlightRef{HalvoNumber{std::get<std::string>(target.value)}});
}

void open_route_map(AppState& s) {
    const auto target = live_target(s);
    if (!target) {
        s.popup = error_popup("Map", "No flight selected");
        return;
    }
    std::string base = s.web_app.url;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (s.effects->nothing_answers(base)) {
        s.popup = error_popup("Map", "Nothing answers at " + base +
                                         ", so the route map is not running there. Start the web application's "
                                         "development server there, then press M again.");
        return;
    }
    const std::string url = base + "/map/" + route_map_path(*target);
    const bool with_key = s.web_app.key_allowed && s.client;
    // The key rides only in the fragment of a private page, never on a command line.
    const auto error = with_key ? s.effects->open_url(url + "#token=" + strip_bearer(s.client->credential()))
                                : s.effects->launch_url(url);
    if (error) {
        s.popup = error_popup("Map", "Failed to open browser: " + *error);
    } else if (with_key) {
        s.popup = info_popup("Map", "Opening map for " + target_label(*target) + "…");
    } else {
        s.popup = info_popup("Map", "Opening map for " + target_label(*target) + " at " + base +
                                        " without your API key: that address comes from KELVRA_WEB_APP_URL and is "
                                        "not this profile's server. Sign in on the page, or set the map address in "
                                        "the profile (profile add --web-app-url).");
    }
}

}  // namespace

bool apply_live_action(AppState& s, const Action& action) {
    switch (action.kind) {
        case K::AddNote:
            if (live_target(s)) s.note_prompt = std::string();
            return true;
        case K::NoteInput:
            if (s.note_prompt) utf8::append(*s.note_prompt, action.ch);
            return true;
        case K::NoteBackspace: erase_last_char(s.note_prompt); return true;
        case K::NoteCancel: s.note_prompt.reset(); return true;
        case K::NoteSubmit: submit_note(s); return true;
        case K::ToggleSigmets: toggle_sigmets(s); return true;
        case K::RefreshOfp: refresh_ofp(s); return true;
        case K::OpenRouteMap: open_route_map(s); return true;
        default: return false;
    }
}

}  // namespace kelvra
