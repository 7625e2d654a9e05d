#include "tui/tabs/eff.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "client/endpoints/eff_endpoints.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/time_text.hpp"
#include "tui-kit/theme.hpp"
#include "tui/eff/eff_jobs.hpp"
#include "tui/eff/eff_messages.hpp"
#include "tui/eff/eff_state.hpp"
#include "tui/effects.hpp"
#include "tui/flight_job.hpp"
#include "tui/keys.hpp"
#include "tui/messages.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/tabs/tab_table.hpp"
#include "tui/ui/detail_lines.hpp"
#include "views/eff_build_texts.hpp"

namespace kelvra {

namespace {

Color rule_status_colour(const std::string& status, const Palette& p) {
    if (status == "pass") return p.ok;
    if (status == "fail") return p.critical;
    if (status == "warn" || status == "overridden") return p.warn;
    return p.dim;
}

void add_override_prompt(std::vector<Line>& out, const OverridePrompt& prompt, std::uint64_t tick) {
    const Palette& p = current_palette();
    out.push_back(Line{Span{"Override " + join_texts(prompt.rules, ", ") + ": ", foreground(p.warn, true)},
                       Span{prompt.text, {}}, Span{(tick / 10) % 2 == 0 ? "█" : " ", {}}});
    out.push_back(Line{Span{"Why may it be built anyway? Recorded with the package.  [Enter] build  [Esc] cancel",
                            foreground(p.dim)}});
    if (prompt.briefing_choice == 1)
        out.push_back(Line{Span{"Briefing PDF: included · [Tab] leave out", foreground(p.dim)}});
    else if (prompt.briefing_choice == 0)
        out.push_back(Line{Span{"Briefing PDF: left out · [Tab] include", foreground(p.warn)}});
    out.push_back({});
}

bool package_stale(const AppState& s, const ReadinessReport& report) {
    if (rules_say_stale(report.rules)) return true;
    const BoardFlightRow* flight = selected_flight(s);
    if (s.eff_board.ready.state != SlotState::Loaded || !s.eff_board.ready.value || !flight || !flight->id)
        return false;
    const auto found = s.eff_board.ready.value->find(*flight->id);
    return found != s.eff_board.ready.value->end() && found->second.stale;
}

void add_readiness(std::vector<Line>& out, const ReadinessReport& report, const std::vector<std::string>& failed) {
    const Palette& p = current_palette();
    Span verdict = report.ready ? Span{"READY", foreground(p.ok, true)}
                                : Span{"NOT READY: " + join_texts(failed, ", "), foreground(p.critical, true)};
    out.push_back(Line{Span{"── Readiness ", foreground(p.warn, true)}, Span{"── ", foreground(p.warn, true)},
                       std::move(verdict),
                       Span{"   (evaluated " + format_utc_clock(report.evaluated_at) + ")", foreground(p.dim)}});
    for (const auto& rule : report.rules) {
        RuleLine parts = rule_result_line(rule);
        out.push_back(Line{Span{parts.id_cell + " ", foreground(p.text)},
                           Span{parts.status_cell + " ", foreground(rule_status_colour(rule.status, p))},
                           Span{std::move(parts.title), foreground(p.text)},
                           Span{std::move(parts.detail_part), foreground(p.dim)},
                           Span{std::move(parts.override_part), foreground(p.warn)}});
    }
}

void add_package(std::vector<Line>& out, const std::optional<EffPackageSummary>& latest, bool stale) {
    out.push_back({});
    out.push_back(section_heading("Package"));
    if (!latest) {
        out.push_back(Line{Span{"No package built yet", foreground(current_palette().dim)}});
        return;
    }
    std::string state = terminal_safe(latest->package_state);
    if (latest->package_state == "active" && stale) state += " · stale";
    out.push_back(field_line("State", std::move(state)));
    out.push_back(field_line("Built", format_utc_minute(latest->created_at)));
    if (latest->file_name) out.push_back(field_line("File", terminal_safe(*latest->file_name)));
    if (!latest->source_briefing_pdf) out.push_back(field_line("Briefing PDF", "left out on request"));
}

std::string eff_hint(const std::vector<std::string>& failed) {
    std::vector<std::string> blocking;
    std::copy_if(failed.begin(), failed.end(), std::back_inserter(blocking),
                 [](const std::string& id) { return id != "R7" && id != "R10"; });
    if (!blocking.empty())
        return fmt::format("Cannot be built: {}; only R7 and R10 can be overridden  [R] reload", join_texts(blocking, ", "));
    if (!failed.empty())
        return fmt::format("[P] build in spite of {} (asks for a reason)  [R] reload", join_texts(failed, ", "));
    return "[P] build the package (press twice)  [D] save the latest  [R] reload";
}

}  // namespace

std::vector<Line> eff_tab_lines(const AppState& s) {
    std::vector<Line> out;
    if (s.eff.override_prompt) add_override_prompt(out, *s.eff.override_prompt, s.tick);
    if (auto placeholder = tab_placeholder(eff_tab, s.eff.slot, s.tick)) {
        out.push_back(std::move(*placeholder));
        return out;
    }
    if (!s.eff.slot.value) return out;
    const EffTabData& data = *s.eff.slot.value;
    const std::vector<std::string> failed = failed_rule_texts(data.report.rules);
    add_readiness(out, data.report, failed);
    add_package(out, data.latest, package_stale(s, data.report));
    out.push_back({});
    out.push_back(Line{Span{eff_hint(failed), foreground(current_palette().dim)}});
    return out;
}

void spawn_eff_tab_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target) {
    spawn_tab_job(fx, "tui-eff-tab", DetailTab::Eff, std::move(client), std::move(sender), std::move(target),
                                   [](const HubClient& c, const FlightTarget& t) {
                                       const Uuid& id = hub_id_of(t);
                                       EffTabData data;
                                       data.report = get_readiness(c, id);
                                       data.latest = latest_or_none(c, id);
                                       return data;
                                   });
}

void load_eff_tab(AppState& s, const FlightTarget& target) {
    s.eff.slot.state = SlotState::Loading;
    s.eff.slot.value.reset();
    s.eff.slot.error.clear();
    s.eff.slot.awaited = target;
    ++s.eff.slot.generation;
    spawn_eff_tab_job(*s.effects, s.client, s.ui_sender, target);
}

namespace {

bool eff_loading(const AppState& s) { return s.eff.slot.loading(); }

void enter_eff(AppState& s) {
    if (const auto target = selected_target(s); target && slot_idle(s.eff.slot)) load_eff_tab(s, *target);
}

void clear_eff(AppState& s) {
    reset_slot(s.eff.slot);
    s.eff.override_prompt.reset();
}

void apply_eff(AppState& s, TabLoaded& m) {
    if (auto* data = m.outcome.as<EffTabData>()) store_flight_result(s.eff.slot, m.target, std::move(*data));
}

void draw_eff(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    draw_tab_lines(buf, content, panel, s, eff_tab_lines(s));
}

std::vector<KeyHint> eff_hints(const AppState&) { return {{"[R]", " Reload"}}; }

// The override prompt opens from P on this tab.
bool eff_act(AppState& s, const Action& action) {
    using K = ActionKind;
    switch (action.kind) {
        case K::OverrideInput: override_input(s, action.ch); return true;
        case K::OverrideBackspace: override_backspace(s); return true;
        case K::OverrideToggle: override_toggle(s); return true;
        case K::OverrideCancel: override_cancel(s); return true;
        case K::OverrideSubmit: override_submit(s); return true;
        default: return false;
    }
}

}  // namespace

const TabSpec eff_tab{DetailTab::Eff, "EFF", "Select a flight to load its EFF readiness", "Loading EFF readiness…",
                      eff_loading, eff_loading, false, load_eff_tab, enter_eff, clear_eff, apply_eff, draw_eff,
                      eff_hints, nullptr, nullptr, eff_act};

}  // namespace kelvra
