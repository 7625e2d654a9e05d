/*
 * Turns the weather and SIGMET slots of AppState into wrapped lines: a block per airport, the FIRs
 * along the route, then the SIGMETs if they are switched on. The weather slot decides whether the
 * tab has content at all, while the SIGMET slot affects only its own section. Wrap widths derive
 * from detail_inner_width, which the panel must have stored before these lines are built.
 */
#include "core/terminal_safe.hpp"
#include "models/flight/weather.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"
#include "tui/parts/text_wrap.hpp"
#include "tui/ui/detail/live_tabs.hpp"
#include "tui/ui/detail_lines.hpp"
#include "views/weather_labels.hpp"

namespace kelvra {
namespace {

Style wx_role(Color c, bool bold = false) { return Style{c, Color::none(), bold}; }

// Hub report texts: filtered and trimmed before they are wrapped.
std::string report_text(std::string_view text) { return terminal_safe(utf8::trim(text)); }

// A missing report gives a dash rather than empty text, so the METAR label still appears with
// something beside it. taf_text does the same.
std::string metar_text(const AirportWeather& a) {
    if (!a.metar) return "—";
    std::string text = report_text(a.metar->text);
    if (a.metar->observed_at) text += "  (observed " + terminal_safe(*a.metar->observed_at) + ")";
    return text;
}

std::string taf_text(const AirportWeather& a) {
    if (!a.taf) return "—";
    std::string text = a.taf->kind ? terminal_safe(*a.taf->kind) + " " : std::string();
    return text + report_text(a.taf->text);
}

// Keeps the line breaks of each message and wraps every line separately. "A\r\n\nB" becomes A, a
// blank line and B, each text line indented by four columns.
void sigmet_lines(std::vector<Line>& out, const std::vector<Sigmet>& sigmets, std::size_t width) {
    const Palette& p = current_palette();
    bool first = true;
    for (const Sigmet& sigmet : sigmets) {
        if (!first) out.push_back(Line{});
        first = false;
        out.push_back(Line{Span{"FIR " + terminal_safe(sigmet.fir), wx_role(p.critical)}});
        std::string_view rest = utf8::trim(sigmet.message);
        for (;;) {
            const auto feed = rest.find('\n');
            // When no line feed is left, `feed` is npos and substr takes the whole remainder, so
            // the last line needs no special case.
            std::string_view line = rest.substr(0, feed);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            auto pieces = wrap_words(terminal_safe(line), width);
            // An empty source line yields no pieces, so a blank line is added to keep the
            // message's spacing.
            if (pieces.empty()) out.push_back(Line{});
            for (auto& piece : pieces) out.push_back(Line{Span{"    " + piece, {}}});
            // Has to come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed
            // and the loop would not end.
            if (feed == std::string_view::npos) break;
            rest.remove_prefix(feed + 1);
        }
    }
}

}  // namespace

void labelled_wrap(std::vector<Line>& lines, std::string_view label, std::string_view text, std::size_t width) {
    auto pieces = wrap_words(text, width);
    std::string head = "    " + std::string(label);
    const std::size_t n = utf8::length(head);
    // "METAR" makes a head of nine columns and gets one space, "TAF" makes seven and gets three. A
    // label longer than six columns is not cut, so its text starts further right than the
    // continuation lines.
    if (n < 10) head.append(10 - n, ' ');
    lines.push_back(Line{Span{std::move(head), wx_role(current_palette().accent)},
                         Span{pieces.empty() ? std::string() : pieces.front(), {}}});
    for (std::size_t i = 1; i < pieces.size(); ++i) lines.push_back(Line{Span{std::string(10, ' ') + pieces[i], {}}});
}

std::vector<Line> weather_tab_lines(const AppState& s) {
    const Palette& p = current_palette();
    if (auto placeholder = slot_placeholder(s.weather_slot, "Select a flight to load its weather", "Loading weather…",
                                            s.tick))
        return {*placeholder};
    if (!s.weather_slot.value) return {};
    const FlightWeatherReport& report = *s.weather_slot.value;
    // Leaves room for the ten-column indent and one spare column: an inner width of 80 gives 69.
    // The test keeps the unsigned subtraction from wrapping and sets a minimum, so 42 gives 31,
    // while 41 or less gives 30.
    const std::size_t width = s.detail_inner_width > 41 ? s.detail_inner_width - 11u : 30u;
    std::vector<Line> out;
    if (report.airports.empty())
        out.push_back(Line{Span{"The source returned no airport weather for this flight", wx_role(p.dim)}});
    for (std::size_t i = 0; i < report.airports.size(); ++i) {
        const AirportWeather& a = report.airports[i];
        if (i > 0) out.push_back(Line{});
        out.push_back(Line{Span{terminal_safe(airport_role_label(a.role)) + "  ", wx_role(p.warn, true)},
                           Span{terminal_safe(a.icao), {}}});
        labelled_wrap(out, "METAR", metar_text(a), width);
        labelled_wrap(out, "TAF", taf_text(a), width);
        // Validity is shown only when both ends are known.
        if (a.taf && a.taf->valid_from && a.taf->valid_to)
            out.push_back(Line{Span{"          valid " + terminal_safe(*a.taf->valid_from) + " → " +
                                        terminal_safe(*a.taf->valid_to),
                                    wx_role(p.dim)}});
    }
    if (!report.firs.empty()) {
        std::string names;
        for (const auto& fir : report.firs) names += (names.empty() ? "" : " ") + terminal_safe(fir);
        out.push_back(Line{});
        out.push_back(Line{Span{"FIRs along the route  ", wx_role(p.accent)}, Span{std::move(names), {}}});
    }
    out.push_back(Line{});
    // Returns before the SIGMET slot is looked at, so its loading or error state stays hidden
    // until the section is switched on.
    if (!s.show_sigmets) {
        out.push_back(Line{Span{"[G] show SIGMETs for these FIRs", wx_role(p.dim)}});
        return out;
    }
    out.push_back(section_heading("SIGMETs"));
    // Appended instead of returned alone, so the airport weather above stays visible while SIGMETs
    // load or fail.
    if (auto placeholder = slot_placeholder(s.sigmets_slot, "SIGMETs not loaded", "Loading SIGMETs…", s.tick)) {
        out.push_back(*placeholder);
    } else if (!s.sigmets_slot.value || s.sigmets_slot.value->empty()) {
        out.push_back(Line{Span{"No SIGMETs in force for these FIRs", wx_role(p.dim)}});
    } else {
        // SIGMET text is indented by four columns instead of ten, so six more are available: with
        // an inner width of 80, 4 + 75 ends at the same column as 10 + 69.
        sigmet_lines(out, *s.sigmets_slot.value, width + 6);
    }
    return out;
}

}  // namespace kelvra
