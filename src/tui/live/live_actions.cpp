/*
 * Starts two actions for the selected flight: an OFP refresh through a job, and its route map in
 * the browser. The refresh only marks the state and returns; apply_ofp_refreshed takes up the
 * answer later. The map action checks that something answers at the address, decides whether the
 * API key goes along, and reports the outcome in a popup.
 */
#include <string>

#include "client/hub_client.hpp"
#include "core/flight_ref.hpp"
#include "tui/effects.hpp"
#include "tui/jobs.hpp"
#include "tui/live/detail_results.hpp"

namespace kelvra {

void refresh_ofp(AppState& s) {
    const auto target = selected_target(s);
    // One refresh at a time: the flag stays up until the answer, or the plan reload after it, ends
    // the refresh.
    if (s.ofp_refreshing || !target) return;
    s.ofp_refreshing = true;
    s.ofp_refresh_for = target;
    // apply_ofp_refreshed compares the status line with this exact text to clear it when another
    // flight is shown, so both wordings must change together.
    s.status_line = "Refreshing OFP for " + target_label(*target) + "…";
    spawn_refresh_job(*s.effects, s.client, s.ui_sender, *target);
}

namespace {

std::string route_map_path(const FlightTarget& target) {
    if (const auto* id = std::get_if<Uuid>(&target.value)) return flight_ref_text(FlightRef{*id});
    return flight_ref_text(FlightRef{HalvoNumber{std::get<std::string>(target.value)}});
}

}  // namespace

void open_route_map(AppState& s) {
    const auto target = selected_target(s);
    if (!target) {
        s.popup = error_popup("Map", "No flight selected");
        return;
    }
    // Trailing slashes go, so "host//" and "host" both lead to "host/map/"; the empty check keeps
    // back() off an empty string.
    std::string base = s.web_app.url;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (s.effects->nothing_answers(base)) {
        s.popup = error_popup("Map", "Nothing answers at " + base +
                                         ", so the route map is not running there. Start the web application's "
                                         "development server there, then press M again.");
        return;
    }
    const std::string url = base + "/map/" + route_map_path(*target);
    // A missing client has to take the branch without a key, since the other one dereferences it.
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

}  // namespace kelvra
