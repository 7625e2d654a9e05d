/*
 * Fills the WX tab: a flight's METARs, TAFs and route FIRs, with the SIGMETs of those FIRs added
 * when the user asks for them. Two slots in `s.wx` hold the results, and each load marks its slot
 * as loading, then spawns a job that carries the request number. Both jobs report for the same
 * tab, so `apply_wx` tells their results apart by type. SIGMETs depend on the weather, since their
 * FIR codes come from the loaded report. Drawing reads only the state and starts no job; loads
 * start on entering the tab, on the toggle or through the tab's table entry.
 */
#include "tui/tabs/wx.hpp"

#include "text-fmt/utf8.hpp"

#include "client/endpoints/notam_endpoints.hpp"
#include "client/endpoints/weather_endpoints.hpp"
#include "core/terminal_safe.hpp"
#include "models/flight/weather.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"
#include "tui/effects.hpp"
#include "tui/flight_job.hpp"
#include "tui/jobs.hpp"
#include "tui/keys.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/tabs/evt.hpp"
#include "tui/tabs/note.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/tabs/tab_table.hpp"
#include "tui/ui/detail_lines.hpp"
#include "tui/ui/text_wrap.hpp"
#include "views/weather_labels.hpp"
#include "text-fmt/absent_mark.hpp"

namespace kelvra {

namespace {

// Upper bound on the FIR codes sent in one SIGMET request; `load_sigmets` cuts a longer list to
// its first 20.
constexpr std::size_t kMostSigmetFirs = 20;

// Hub report texts: filtered and trimmed before they are wrapped.
std::string report_text(std::string_view text) { return terminal_safe(utf8::trim(text)); }

// The absent mark stands in for a missing METAR, so the label is still drawn. The observation time
// is appended before wrapping and therefore flows with the report text.
std::string metar_text(const AirportWeather& a) {
    if (!a.metar) return std::string(kAbsent);
    std::string text = report_text(a.metar->text);
    if (a.metar->observed_at) text += "  (observed " + terminal_safe(*a.metar->observed_at) + ")";
    return text;
}

// The kind goes in front of the report, followed by one space; without a kind the report starts at
// once, with no stray space.
std::string taf_text(const AirportWeather& a) {
    if (!a.taf) return std::string(kAbsent);
    std::string text = a.taf->kind ? terminal_safe(*a.taf->kind) + " " : std::string();
    return text + report_text(a.taf->text);
}

// Keeps the message's own line breaks: each source line is wrapped by itself instead of the text
// being reflowed as one paragraph. "A\r\n\nB" becomes an indented "A", a blank line and an
// indented "B". A blank line separates one SIGMET from the next.
void sigmet_lines(std::vector<Line>& out, const std::vector<Sigmet>& sigmets, std::size_t width) {
    const Palette& p = current_palette();
    bool first = true;
    for (const Sigmet& sigmet : sigmets) {
        if (!first) out.push_back(Line{});
        first = false;
        out.push_back(Line{Span{"FIR " + terminal_safe(sigmet.fir), foreground(p.critical)}});
        std::string_view rest = utf8::trim(sigmet.message);
        for (;;) {
            const auto feed = rest.find('\n');
            std::string_view line = rest.substr(0, feed);
            // Messages may use CR LF; the split is on LF alone, so the CR left at the end is taken
            // off here.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            auto pieces = wrap_words(terminal_safe(line), width);
            // Wrapping an empty source line gives no pieces; a blank line is pushed so that the
            // gap in the message survives.
            if (pieces.empty()) out.push_back(Line{});
            for (auto& piece : pieces) out.push_back(Line{Span{"    " + piece, {}}});
            // The last source line has no LF after it. The test has to come before
            // `remove_prefix`, as `feed + 1` would wrap round to 0 for `npos` and the loop would
            // never end.
            if (feed == std::string_view::npos) break;
            rest.remove_prefix(feed + 1);
        }
    }
}

}  // namespace

void labelled_wrap(std::vector<Line>& lines, std::string_view label, std::string_view text, std::size_t width) {
    auto pieces = wrap_words(text, width);
    std::string head = "    " + std::string(label);
    // Counted in characters, not bytes, so a label with non-ASCII letters still lines up. "METAR"
    // makes 9 and gets one space, "TAF" makes 7 and gets three; a label over 6 characters gets
    // none and pushes its first line to the right.
    const std::size_t n = utf8::length(head);
    if (n < 10) head.append(10 - n, ' ');
    // Pushed even when the text is empty, so the label stays visible. The first piece shares this
    // line and the loop below starts at the second.
    lines.push_back(Line{Span{std::move(head), foreground(current_palette().accent)},
                         Span{pieces.empty() ? std::string() : pieces.front(), {}}});
    for (std::size_t i = 1; i < pieces.size(); ++i) lines.push_back(Line{Span{std::string(10, ' ') + pieces[i], {}}});
}

std::vector<Line> weather_tab_lines(const AppState& s) {
    const Palette& p = current_palette();
    // While the weather has nothing to show, the placeholder is the whole tab, SIGMETs included.
    if (auto placeholder = tab_placeholder(wx_tab, s.wx.weather, s.tick))
        return {*placeholder};
    // Guards the dereference below in case the placeholder is absent but the slot holds no value.
    if (!s.wx.weather.value) return {};
    const FlightWeatherReport& report = *s.wx.weather.value;
    // Ten columns of indent and one spare are taken off: an inner width of 80 leaves 69 for text.
    // At 41 or less the width stays at 30, which joins up with 42 giving 31 and keeps the unsigned
    // subtraction from wrapping round.
    const std::size_t width = s.detail_inner_width > 41 ? s.detail_inner_width - 11u : 30u;
    std::vector<Line> out;
    if (report.airports.empty())
        out.push_back(Line{Span{"The source returned no airport weather for this flight", foreground(p.dim)}});
    for (std::size_t i = 0; i < report.airports.size(); ++i) {
        const AirportWeather& a = report.airports[i];
        if (i > 0) out.push_back(Line{});
        out.push_back(Line{Span{terminal_safe(airport_role_label(a.role)) + "  ", foreground(p.warn, true)},
                           Span{terminal_safe(a.icao), {}}});
        labelled_wrap(out, "METAR", metar_text(a), width);
        labelled_wrap(out, "TAF", taf_text(a), width);
        // The validity line needs both ends; with only one of them it is left out. Its ten spaces
        // match the text column of `labelled_wrap`.
        if (a.taf && a.taf->valid_from && a.taf->valid_to)
            out.push_back(Line{Span{"          valid " + terminal_safe(*a.taf->valid_from) + " → " +
                                        terminal_safe(*a.taf->valid_to),
                                    foreground(p.dim)}});
    }
    if (!report.firs.empty()) {
        std::string names = join_texts(report.firs, " ", [](const std::string& fir) { return terminal_safe(fir); });
        out.push_back(Line{});
        out.push_back(Line{Span{"FIRs along the route  ", foreground(p.accent)}, Span{std::move(names), {}}});
    }
    out.push_back(Line{});
    // With the SIGMETs hidden the key hint ends the tab, and the SIGMET slot is not looked at,
    // whatever its state.
    if (!s.wx.show_sigmets) {
        out.push_back(Line{Span{"[G] show SIGMETs for these FIRs", foreground(p.dim)}});
        return out;
    }
    out.push_back(section_heading("SIGMETs"));
    // Idle, loading and failed slots are left to the placeholder, so that "No SIGMETs in force" is
    // not claimed before an answer has come.
    if (auto placeholder = slot_placeholder(s.wx.sigmets, "SIGMETs not loaded", "Loading SIGMETs…", s.tick)) {
        out.push_back(*placeholder);
    } else if (!s.wx.sigmets.value || s.wx.sigmets.value->empty()) {
        out.push_back(Line{Span{"No SIGMETs in force for these FIRs", foreground(p.dim)}});
    } else {
        // SIGMET text is indented by 4 columns instead of 10, so it gets 6 more: at an inner width
        // of 80, 4 + 75 and 10 + 69 both end at column 79.
        sigmet_lines(out, *s.wx.sigmets.value, width + 6);
    }
    return out;
}

void spawn_weather_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                       RequestNo request) {
    spawn_tab_job(fx, "tui-wx", DetailTab::Wx, std::move(client), std::move(sender), std::move(target), request,
                  [](const HubClient& c, const FlightTarget& t) { return get_flight_weather(c, hub_id_of(t)); });
}

// The codes are moved into the job's function, which then owns them and does not depend on the
// weather slot while it runs. The fetch needs only the codes; the target goes along to say which
// flight the result is for.
void spawn_sigmets_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                       RequestNo request, std::vector<std::string> firs) {
    spawn_tab_job(fx, "tui-sigmets", DetailTab::Wx, std::move(client), std::move(sender), std::move(target), request,
                  [firs = std::move(firs)](const HubClient& c, const FlightTarget&) { return list_sigmets(c, firs); });
}

// The checks run in this order because each relies on the one before: the FIRs may be read only
// once the report is known to be loaded. A failed check leaves its reason in the slot and spawns
// nothing.
void load_sigmets(AppState& s) {
    const auto target = selected_target(s);
    if (!target) return fail_slot(s.wx.sigmets, "No flight selected");
    if (s.wx.weather.state != SlotState::Loaded || !s.wx.weather.value)
        return fail_slot(s.wx.sigmets, "Weather is not loaded yet");
    const auto& firs = s.wx.weather.value->firs;
    if (firs.empty()) return fail_slot(s.wx.sigmets, "This flight has no FIRs");
    // A copy, bounded by `min` so that the end iterator stays inside the list: 25 FIRs give 20
    // codes, 3 give 3.
    std::vector<std::string> codes(firs.begin(), firs.begin() + static_cast<std::ptrdiff_t>(std::min(firs.size(), kMostSigmetFirs)));
    // The slot is marked before the job starts, because the job must carry the number this
    // returns; `apply_wx` hands it back together with the target when the result is stored.
    const RequestNo request = mark_slot_loading(s.wx.sigmets, *target);
    spawn_sigmets_job(*s.effects, s.client, s.ui_sender, *target, request, std::move(codes));
}

namespace {

// Looks only at the slot in view: with the SIGMETs shown, a weather load does not count here,
// though it does in `wx_busy`.
bool wx_shows_loading(const AppState& s) {
    return s.wx.show_sigmets ? s.wx.sigmets.loading() : s.wx.weather.loading();
}

bool wx_busy(const AppState& s) { return s.wx.weather.loading() || s.wx.sigmets.loading(); }

void load_weather(AppState& s, const FlightTarget& target) {
    const RequestNo request = mark_slot_loading(s.wx.weather, target);
    spawn_weather_job(*s.effects, s.client, s.ui_sender, target, request);
}

// With the SIGMETs shown, they are what the tab misses once the weather is there.
void enter_wx(AppState& s) {
    const auto target = selected_target(s);
    if (!target) return;
    // At most one load starts per entry. The weather goes first, since `load_sigmets` would fail
    // its slot without a loaded report.
    if (slot_idle(s.wx.weather))
        load_weather(s, *target);
    else if (s.wx.show_sigmets && slot_idle(s.wx.sigmets))
        load_sigmets(s);
}

// Turns the SIGMETs off as well, so the tab goes back to the weather alone with the key hint.
void clear_wx(AppState& s) {
    s.wx.weather.clear();
    s.wx.sigmets.clear();
    s.wx.show_sigmets = false;
}

// The type held by the outcome picks the slot; an outcome of neither type changes nothing here.
void apply_wx(AppState& s, TabLoaded& m) {
    if (auto* report = m.outcome.as<FlightWeatherReport>())
        store_flight_result(s.wx.weather, m.target, m.request, std::move(*report));
    else if (auto* sigmets = m.outcome.as<std::vector<Sigmet>>())
        store_flight_result(s.wx.sigmets, m.target, m.request, std::move(*sigmets));
}

void draw_wx(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    draw_tab_lines(buf, content, panel, s, weather_tab_lines(s));
}

std::vector<KeyHint> wx_hints(const AppState& s) { return {{"[G]", s.wx.show_sigmets ? " Hide SIGMETs" : " SIGMETs"}}; }

std::optional<Action> wx_key(const Key& key, const AppState&) {
    if (key_is_letter(key, 'g')) return Action{ActionKind::ToggleSigmets};
    return std::nullopt;
}

void toggle_sigmets(AppState& s) {
    // `exchange` stores the flipped value and returns the old one, so `was_on` is the setting
    // before the key press.
    const bool was_on = std::exchange(s.wx.show_sigmets, !s.wx.show_sigmets);
    // Only switching on can start a load, and only for an idle slot; hiding the SIGMETs keeps what
    // was fetched for the next time they are shown.
    if (!was_on && slot_idle(s.wx.sigmets)) load_sigmets(s);
}

bool wx_act(AppState& s, const Action& action) {
    if (action.kind != ActionKind::ToggleSigmets) return false;
    toggle_sigmets(s);
    return true;
}

}  // namespace

// Filled by position. `wx_shows_loading` and `wx_busy` have the same signature, as do `enter_wx`
// and `clear_wx`, so the compiler would not notice if two of them were swapped.
const TabSpec wx_tab{DetailTab::Wx, "WX", "Select a flight to load its weather", "Loading weather…",
                     wx_shows_loading, wx_busy, false, load_weather, enter_wx, clear_wx, apply_wx, draw_wx, wx_hints,
                     nullptr, wx_key, wx_act};

}  // namespace kelvra
