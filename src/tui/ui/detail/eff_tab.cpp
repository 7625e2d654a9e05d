// The EFF tab: the override prompt, the readiness verdict rule by rule, the latest package
// and what P can do about it.
#include <algorithm>

#include <fmt/format.h>

#include "core/terminal_safe.hpp"
#include "tui-kit/theme.hpp"
#include "tui/eff/eff_messages.hpp"
#include "tui/eff/eff_state.hpp"
#include "tui/ui/detail_lines.hpp"
#include "views/eff_build_texts.hpp"

namespace kelvra {
namespace {

// Foreground-only style: the background stays Color::none(), and bold is off unless the caller
// asks for it.
Style eff_role(Color c, bool bold = false) { return Style{c, Color::none(), bold}; }

std::string eff_joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) {
        if (!out.empty()) out += ", ";
        out += item;
    }
    return out;
}

// Matches the status text exactly, so a different spelling or letter case falls through to dim, as
// does a status not listed here. "warn" and "overridden" share one colour.
Color rule_status_colour(const std::string& status, const Palette& p) {
    if (status == "pass") return p.ok;
    if (status == "fail") return p.critical;
    if (status == "warn" || status == "overridden") return p.warn;
    return p.dim;
}

// Appends the prompt block that sits above the readiness report while a reason is being typed. The
// cursor blinks on the frame counter: ticks 0 to 9 show the block, 10 to 19 a space, so the line
// keeps its width in both phases.
void add_override_prompt(std::vector<Line>& out, const OverridePrompt& prompt, std::uint64_t tick) {
    const Palette& p = current_palette();
    out.push_back(Line{Span{"Override " + eff_joined(prompt.rules) + ": ", eff_role(p.warn, true)},
                       Span{prompt.text, {}}, Span{(tick / 10) % 2 == 0 ? "█" : " ", {}}});
    out.push_back(Line{Span{"Why may it be built anyway? Recorded with the package.  [Enter] build  [Esc] cancel",
                            eff_role(p.dim)}});
    // Three cases: 1 means included, 0 means left out, and with another value no briefing line
    // appears, so the Tab choice is not offered.
    if (prompt.briefing_choice == 1)
        out.push_back(Line{Span{"Briefing PDF: included · [Tab] leave out", eff_role(p.dim)}});
    else if (prompt.briefing_choice == 0)
        out.push_back(Line{Span{"Briefing PDF: left out · [Tab] include", eff_role(p.warn)}});
    out.push_back({});
}

// Staleness has two sources, and either is enough: the rules of the loaded report, or the entry
// for the selected flight in the eff_ready map. The report is asked first, so a stale verdict
// there needs no selected flight.
bool package_stale(const AppState& s, const ReadinessReport& report) {
    if (rules_say_stale(report.rules)) return true;
    const BoardFlightRow* flight = selected_flight(s);
    // Guards the dereferences below: the map must be loaded and present, and the flight must have
    // an id to look up. If one is missing, the package counts as not stale.
    if (s.eff_ready.state != SlotState::Loaded || !s.eff_ready.value || !flight || !flight->id) return false;
    const auto found = s.eff_ready.value->find(*flight->id);
    return found != s.eff_ready.value->end() && found->second.stale;
}

// The verdict word follows report.ready alone; `failed` only supplies the list after NOT READY.
// One line per rule follows, in report order.
void add_readiness(std::vector<Line>& out, const ReadinessReport& report, const std::vector<std::string>& failed) {
    const Palette& p = current_palette();
    Span verdict = report.ready ? Span{"READY", eff_role(p.ok, true)}
                                : Span{"NOT READY: " + eff_joined(failed), eff_role(p.critical, true)};
    out.push_back(Line{Span{"── Readiness ", eff_role(p.warn, true)}, Span{"── ", eff_role(p.warn, true)},
                       std::move(verdict),
                       Span{"   (evaluated " + report.evaluated_at.format("%H:%MZ") + ")", eff_role(p.dim)}});
    for (const auto& rule : report.rules) {
        RuleLine parts = rule_result_line(rule);
        // The colour is chosen from the raw rule.status rather than from the formatted status
        // cell, because rule_status_colour needs an exact match.
        out.push_back(Line{Span{parts.id_cell + " ", eff_role(p.text)},
                           Span{parts.status_cell + " ", eff_role(rule_status_colour(rule.status, p))},
                           Span{std::move(parts.title), eff_role(p.text)},
                           Span{std::move(parts.detail_part), eff_role(p.dim)},
                           Span{std::move(parts.override_part), eff_role(p.warn)}});
    }
}

void add_package(std::vector<Line>& out, const std::optional<EffPackageSummary>& latest, bool stale) {
    out.push_back({});
    out.push_back(section_heading("Package"));
    if (!latest) {
        out.push_back(Line{Span{"No package built yet", eff_role(current_palette().dim)}});
        return;
    }
    std::string state = terminal_safe(latest->package_state);
    // The comparison uses the raw state, not the filtered copy made for display. Only an active
    // package gets the mark, giving "active · stale"; in another state staleness is not shown.
    if (latest->package_state == "active" && stale) state += " · stale";
    out.push_back(field_line("State", std::move(state)));
    out.push_back(field_line("Built", latest->created_at.format("%Y-%m-%d %H:%MZ")));
    if (latest->file_name) out.push_back(field_line("File", terminal_safe(*latest->file_name)));
    if (!latest->source_briefing_pdf) out.push_back(field_line("Briefing PDF", "left out on request"));
}

// Picks the key hint from the failed rules alone, the strictest case first. With R3 and R7 failed,
// `blocking` holds only R3, so the text says the package cannot be built and names R3. With only
// R7 failed, `blocking` is empty and the hint offers P with a reason. With none failed, it offers
// the plain build.
std::string eff_hint(const std::vector<std::string>& failed) {
    std::vector<std::string> blocking;
    std::copy_if(failed.begin(), failed.end(), std::back_inserter(blocking),
                 [](const std::string& id) { return id != "R7" && id != "R10"; });
    if (!blocking.empty())
        return fmt::format("Cannot be built: {}; only R7 and R10 can be overridden  [R] reload", eff_joined(blocking));
    if (!failed.empty())
        return fmt::format("[P] build in spite of {} (asks for a reason)  [R] reload", eff_joined(failed));
    return "[P] build the package (press twice)  [D] save the latest  [R] reload";
}

}  // namespace

// The prompt is added before the slot is examined, so it stays on screen while the report is
// loading or has failed. `failed` is computed once and passed to both the verdict and the hint, so
// the two name rules from the same list.
std::vector<Line> eff_tab_lines(const AppState& s) {
    std::vector<Line> out;
    if (s.override_prompt) add_override_prompt(out, *s.override_prompt, s.tick);
    if (auto placeholder = slot_placeholder(s.eff_slot, "Select a flight to load its EFF readiness",
                                            "Loading EFF readiness…", s.tick)) {
        out.push_back(std::move(*placeholder));
        return out;
    }
    if (!s.eff_slot.value) return out;
    const EffTabData& data = *s.eff_slot.value;
    const std::vector<std::string> failed = failed_rule_texts(data.report.rules);
    add_readiness(out, data.report, failed);
    add_package(out, data.latest, package_stale(s, data.report));
    out.push_back({});
    out.push_back(Line{Span{eff_hint(failed), eff_role(current_palette().dim)}});
    return out;
}

}  // namespace kelvra
