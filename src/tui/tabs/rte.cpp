/*
 * Lays out the waypoints of the loaded plan as a fixed-width table and opens the selected flight's
 * route map in a browser. The tab owns no slot and starts no load: it reads the OFP tab's slot,
 * which has to be filled there first. Drawing runs from draw_rte through rte_tab_content to
 * route_point_line, which makes one line per waypoint. The M key becomes an OpenRouteMap action in
 * rte_key, and rte_act passes that to open_route_map, which leaves its result in s.popup.
 */
#include "tui/tabs/rte.hpp"

#include <string>

#include <fmt/format.h>

#include "client/hub_client.hpp"
#include "core/flight_ref.hpp"
#include "core/terminal_safe.hpp"
#include "models/flight/ofp.hpp"
#include "text-fmt/url_redaction.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"
#include "tui/effects.hpp"
#include "tui/keys.hpp"
#include "tui/tabs/ofp.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/tabs/tab_table.hpp"
#include "tui/ui/detail_lines.hpp"
#include "text-fmt/absent_mark.hpp"

namespace kelvra {

namespace {

// The target holds either a Uuid or the text of a halvo number, and both take their path form from
// flight_ref_text. std::get throws when the variant holds anything else, so a further kind of
// target needs its own branch before the last line.
std::string route_map_path(const FlightTarget& target) {
    if (const auto* id = std::get_if<Uuid>(&target.value)) return flight_ref_text(FlightRef{*id});
    return flight_ref_text(FlightRef{HalvoNumber{std::get<std::string>(target.value)}});
}

}  // namespace

// Each check that fails sets its popup and returns, so the credential is read only once there is a
// flight, an accepted base and something answering there.
void open_route_map(AppState& s) {
    const auto target = selected_target(s);
    if (!target) {
        s.popup = error_popup("Map", "No flight selected");
        return;
    }
    // Works on a copy, so the configured address keeps its form. Trailing slashes go because
    // "/map/" brings its own; a base ending in "//" loses both.
    std::string base = s.web_app.url;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // The key rides after the map's path: a base naming two hosts could hand it to the other one.
    if (const auto refusal = base_url_refusal(base)) {
        s.popup = error_popup("Map", "Not opening the map at " + redact_url(base) + ": " + *refusal);
        return;
    }
    // Asked after the refusal check, so a refused base never gets this far, and before the browser
    // starts, so the user reads the reason here.
    if (s.effects->nothing_answers(base)) {
        s.popup = error_popup("Map", "Nothing answers at " + redact_url(base) +
                                         ", so the route map is not running there. Start the web application's "
                                         "development server there, then press M again.");
        return;
    }
    const std::string url = base + "/map/" + route_map_path(*target);
    // The null test on s.client also guards the credential() call below, as the conditional
    // evaluates only the branch it takes. A browser does not send a URL's fragment with its
    // request.
    const bool with_key = s.web_app.key_allowed && s.client;
    // The key rides only in the fragment of a private page, never on a command line.
    const auto error = with_key ? s.effects->open_url(url + "#token=" + strip_bearer(s.client->credential()))
                                : s.effects->launch_url(url);
    if (error) {
        s.popup = error_popup("Map", "Failed to open browser: " + *error);
    } else if (with_key) {
        s.popup = info_popup("Map", "Opening map for " + target_label(*target) + "…");
    } else {
        s.popup = info_popup("Map", "Opening map for " + target_label(*target) + " at " + redact_url(base) +
                                        " without your API key: that address comes from KELVRA_WEB_APP_URL and is "
                                        "not this profile's server. Sign in on the page, or set the map address in "
                                        "the profile (profile add --web-app-url).");
    }
}

namespace {

std::string safe(const std::optional<std::string>& text) { return text ? terminal_safe(*text) : std::string(); }

// `width` has to repeat the width inside `pattern`, as in "{:>4}" with 4; otherwise the absent
// mark shifts the columns to its right.
template <class T>
std::string or_dash(const std::optional<T>& value, fmt::format_string<const T&> pattern, int width) {
    if (value) return fmt::format(pattern, *value);
    return fmt::format("{:>{}}", kAbsent, width);
}

// Accepts 0 to 1440 minutes: 95 gives "01:35" and 1440 gives "24:00". A value outside that range
// is shown like a missing one. The outer format pads to the nine columns of LEG TIME.
std::string leg_time(const std::optional<std::int32_t>& minutes) {
    if (!minutes || *minutes < 0 || *minutes > 1440) return fmt::format("{:>9}", kAbsent);
    return fmt::format("{:>9}", fmt::format("{:02}:{:02}", *minutes / 60, *minutes % 60));
}

// utf8::next moves `end` past the first character, so the cut does not split one of several bytes.
// Missing or empty text gives a space, not the absent mark.
std::string first_character(const std::optional<std::string>& text) {
    if (!text || text->empty()) return " ";
    std::size_t end = 0;
    utf8::next(*text, end);
    return terminal_safe(text->substr(0, end));
}

// The widths here and the heading text in rte_tab_content must change together: IDENT takes 7
// columns and FL 4, so "FL" ends at column 11 there. A latitude of 52.3 becomes "+52.300", padded
// to nine. FIR comes last because its length varies.
Line route_point_line(const OfpRoutePoint& p) {
    const Style plain{};
    return Line{
        Span{p.ident ? fmt::format("{:<7}", terminal_safe(*p.ident)) : fmt::format("{:<7}", kAbsent), plain},
        Span{or_dash<std::int32_t>(p.flight_level, "{:>4}", 4), plain},
        Span{or_dash<double>(p.lat, "{:>+9.3f}", 9), plain},
        Span{or_dash<double>(p.lon, "{:>+10.3f}", 10), plain},
        Span{or_dash<double>(p.wind_component, "{:>+7.0f}", 7), plain},
        Span{fmt::format("{:>5}", first_character(p.climb_descent)), plain},
        Span{or_dash<double>(p.fuel_remaining, "{:>11.0f}", 11), plain},
        Span{or_dash<double>(p.leg_distance_nm, "{:>9.0f}", 9), plain},
        Span{leg_time(p.leg_minutes), plain},
        Span{"  " + safe(p.fir), foreground(current_palette().dim)},
    };
}

}  // namespace

// The placeholder covers a slot without data, and the test after it guards the dereference. A plan
// that loaded with no waypoints is a separate case with its own text.
TabContent rte_tab_content(const AppState& s) {
    if (auto p = tab_placeholder(rte_tab, s.ofp.slot, s.tick)) return {{*p}, {}};
    if (!s.ofp.slot.value) return {};
    const auto& points = s.ofp.slot.value->route.points;
    const Palette& p = current_palette();
    if (points.empty()) return {{Line{Span{"No route points available", foreground(p.dim)}}}, {}};
    TabContent tab;
    tab.header = {
        section_heading(fmt::format("Route Points ({} waypoints)", points.size())),
        Line{Span{"IDENT    FL      LAT       LON  WCOMP  C/D   FUEL REM  LEG DST LEG TIME  FIR",
                  foreground(p.accent, true)}},
        rule_line(),
    };
    tab.body.reserve(points.size());
    for (const auto& point : points) tab.body.push_back(route_point_line(point));
    return tab;
}

namespace {

void draw_rte(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    render_header_and_body(buf, content, panel, rte_tab_content(s), s);
}

std::vector<KeyHint> rte_hints(const AppState&) { return {{"[M]", " Map"}}; }

std::optional<Action> rte_key(const Key& key, const AppState&) {
    if (key_is_letter(key, 'm')) return Action{ActionKind::OpenRouteMap};
    return std::nullopt;
}

// True means the action was handled, even when open_route_map ended in an error popup; false lets
// apply_tab_action ask the next tab.
bool rte_act(AppState& s, const Action& action) {
    if (action.kind != ActionKind::OpenRouteMap) return false;
    open_route_map(s);
    return true;
}

}  // namespace

// The spinner follows the plan's load through ofp_loading. `busy`, the loaders, `clear` and
// `apply` are null because the slot belongs to the OFP tab.
const TabSpec rte_tab{DetailTab::Rte, "RTE", "Select a flight to load route", "Loading…", ofp_loading, nullptr,
                      false, nullptr, nullptr, nullptr, nullptr, draw_rte, rte_hints, nullptr, rte_key, rte_act};

}  // namespace kelvra
