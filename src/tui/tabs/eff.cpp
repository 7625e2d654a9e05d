/*
 * Shows whether the selected flight's EFF package can be built, describes the latest package, and
 * runs the prompt that overrides failed rules. The readiness report in the tab's slot feeds the
 * lines, the key hint and open_override_prompt, which opens the prompt or says on the status line
 * why a build is impossible. While the prompt is open, eff_act passes typing, toggling, cancelling
 * and submitting to it, and a submit with a reason starts the build job. The flag for a running
 * build lives in eff_board rather than in the tab, so clearing the tab does not reset it.
 */
#include "tui/tabs/eff.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "client/endpoints/eff_build.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"
#include "tui/eff/eff_jobs.hpp"
#include "tui/eff/eff_messages.hpp"
#include "tui/eff/eff_state.hpp"
#include "tui/effects.hpp"
#include "tui/flight_job.hpp"
#include "tui/keys.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/tabs/tab_table.hpp"
#include "tui/ui/detail_lines.hpp"
#include "views/eff_build_texts.hpp"

namespace kelvra {

namespace {

// Compared with utf8::length, so it limits characters of the reason and not its bytes.
constexpr std::size_t kReasonMax = 500;

// The failed ids an override cannot pass: all but R7 and R10.
std::vector<std::string> not_overridable(const std::vector<std::string>& failed) {
    std::vector<std::string> out;
    // For R3 and R7 the result is R3; for R7 and R10 it is empty, which the callers read as "may
    // be overridden" once they know that something failed.
    std::copy_if(failed.begin(), failed.end(), std::back_inserter(out),
                 [](const std::string& id) { return id != "R7" && id != "R10"; });
    return out;
}

Color rule_status_colour(const std::string& status, const Palette& p) {
    if (status == "pass") return p.ok;
    if (status == "fail") return p.critical;
    if (status == "warn" || status == "overridden") return p.warn;
    // A status outside the four above still gets a row, in the dim colour.
    return p.dim;
}

void add_override_prompt(std::vector<Line>& out, const OverridePrompt& prompt, std::uint64_t tick) {
    const Palette& p = current_palette();
    // The block after the text is a blinking cursor: it shows for ticks 0 to 9, is blank for 10 to
    // 19, and so on.
    out.push_back(Line{Span{"Override " + join_texts(prompt.rules, ", ") + ": ", foreground(p.warn, true)},
                       Span{prompt.text, {}}, Span{(tick / 10) % 2 == 0 ? "█" : " ", {}}});
    out.push_back(Line{Span{"Why may it be built anyway? Recorded with the package.  [Enter] build  [Esc] cancel",
                            foreground(p.dim)}});
    // Choice 2 means there is nothing to choose, so neither briefing line appears.
    if (prompt.briefing_choice == 1)
        out.push_back(Line{Span{"Briefing PDF: included · [Tab] leave out", foreground(p.dim)}});
    else if (prompt.briefing_choice == 0)
        out.push_back(Line{Span{"Briefing PDF: left out · [Tab] include", foreground(p.warn)}});
    out.push_back({});
}

bool package_stale(const AppState& s, const ReadinessReport& report) {
    // The report's own rules decide first. Otherwise the board's readiness list is asked, and if
    // that is not loaded, or the flight has no id or no entry there, the package counts as not
    // stale.
    if (rules_say_stale(report.rules)) return true;
    const BoardFlightRow* flight = selected_flight(s);
    if (s.eff_board.ready.state != SlotState::Loaded || !s.eff_board.ready.value || !flight || !flight->id)
        return false;
    const auto found = s.eff_board.ready.value->find(*flight->id);
    return found != s.eff_board.ready.value->end() && found->second.stale;
}

void add_readiness(std::vector<Line>& out, const ReadinessReport& report, const std::vector<std::string>& failed) {
    const Palette& p = current_palette();
    // The verdict follows report.ready; the failed ids only fill in its text.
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
    // The mark is added to an active package alone; any other state is shown as it came. The
    // comparison uses the raw state, not the cleaned text.
    if (latest->package_state == "active" && stale) state += " · stale";
    out.push_back(field_line("State", std::move(state)));
    out.push_back(field_line("Built", format_utc_minute(latest->created_at)));
    if (latest->file_name) out.push_back(field_line("File", terminal_safe(*latest->file_name)));
    if (!latest->source_briefing_pdf) out.push_back(field_line("Briefing PDF", "left out on request"));
}

// Blocking rules are tested first because a single one rules out the override. R3 with R7 names
// only R3 as the obstacle, R7 alone offers a build with a reason, and an empty list offers the
// plain build.
std::string eff_hint(const std::vector<std::string>& failed) {
    const std::vector<std::string> blocking = not_overridable(failed);
    if (!blocking.empty())
        return fmt::format("Cannot be built: {}; only R7 and R10 can be overridden  [R] reload", join_texts(blocking, ", "));
    if (!failed.empty())
        return fmt::format("[P] build in spite of {} (asks for a reason)  [R] reload", join_texts(failed, ", "));
    return "[P] build the package (press twice)  [D] save the latest  [R] reload";
}

}  // namespace

std::vector<Line> eff_tab_lines(const AppState& s) {
    std::vector<Line> out;
    // Comes before the placeholder, whose early return would otherwise hide an open prompt while
    // the slot reloads.
    if (s.eff.override_prompt) add_override_prompt(out, *s.eff.override_prompt, s.tick);
    if (auto placeholder = tab_placeholder(eff_tab, s.eff.slot, s.tick)) {
        out.push_back(std::move(*placeholder));
        return out;
    }
    if (!s.eff.slot.value) return out;
    const FlightReadiness& data = *s.eff.slot.value;
    const std::vector<std::string> failed = failed_rule_texts(data.report.rules);
    add_readiness(out, data.report, failed);
    add_package(out, data.latest, package_stale(s, data.report));
    out.push_back({});
    out.push_back(Line{Span{eff_hint(failed), foreground(current_palette().dim)}});
    return out;
}

void spawn_eff_tab_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                       RequestNo request) {
    spawn_tab_job(fx, "tui-eff-tab", DetailTab::Eff, std::move(client), std::move(sender), std::move(target), request,
                  [](const HubClient& c, const FlightTarget& t) { return load_flight_readiness(c, hub_id_of(t)); });
}

// False means the key is left to the caller: no report is loaded, or nothing failed and no
// override is needed. A refusal on the status line counts as handled and returns true.
bool open_override_prompt(AppState& s) {
    if (s.eff.slot.state != SlotState::Loaded || !s.eff.slot.value) return false;
    std::vector<std::string> failing = failed_rule_texts(s.eff.slot.value->report.rules);
    if (failing.empty()) return false;
    const std::vector<std::string> others = not_overridable(failing);
    if (others.empty()) {
        // Clears the pending build and the old status text, so that neither lingers beside the
        // prompt.
        s.eff_board.pending_build.reset();
        s.status_line.reset();
        // With a halvo number the choice starts at 1, briefing included and open to Tab; without
        // one it is 2, which override_toggle ignores.
        s.eff.override_prompt =
            OverridePrompt{std::string(), std::uint8_t(selected_has_halvo_number(s) ? 1 : 2), std::move(failing)};
        return true;
    }
    // The verb agrees with the count: "R3 fails" for one rule, "R3, R4 fail" for two.
    s.status_line = fmt::format("Not built: {} fail{}, and only R7 and R10 can be overridden", join_texts(others, ", "),
                                others.size() == 1 ? "s" : "");
    return true;
}

// Leaves an open override prompt alone, so a reload does not cost the user the text typed so far.
void load_eff_tab(AppState& s, const FlightTarget& target) {
    const RequestNo request = mark_slot_loading(s.eff.slot, target);
    spawn_eff_tab_job(*s.effects, s.client, s.ui_sender, target, request);
}

namespace {

void override_input(AppState& s, char32_t ch) {
    // A reason of 499 characters takes one more; at 500 further input is ignored.
    if (!s.eff.override_prompt || utf8::length(s.eff.override_prompt->text) >= kReasonMax) return;
    utf8::append(s.eff.override_prompt->text, ch);
}

void override_backspace(AppState& s) {
    if (!s.eff.override_prompt) return;
    std::string& text = s.eff.override_prompt->text;
    // UTF-8 characters differ in length, so the text is walked from the start and `last` keeps
    // where the latest one began. For "aé", three bytes, pos goes 0, 1, 3 and last ends at 1, so
    // erase leaves "a". An empty text keeps last at 0 and nothing is erased.
    std::size_t pos = 0, last = 0;
    while (pos < text.size()) {
        last = pos;
        utf8::next(text, pos);
    }
    text.erase(last);
}

void override_toggle(AppState& s) {
    if (!s.eff.override_prompt || s.eff.override_prompt->briefing_choice == 2) return;
    s.eff.override_prompt->briefing_choice = s.eff.override_prompt->briefing_choice == 0 ? 1 : 0;
}

void override_cancel(AppState& s) {
    s.eff.override_prompt.reset();
    s.status_line.reset();
}

void override_submit(AppState& s) {
    if (!s.eff.override_prompt) return;
    OverridePrompt prompt = std::move(*s.eff.override_prompt);
    // Moving out of an optional leaves it engaged, so the reset is what actually closes the
    // prompt.
    s.eff.override_prompt.reset();
    const std::string reason(utf8::trim(prompt.text));
    // A reason of blanks alone is empty after the trim. The prompt is then put back with its text
    // as typed, untrimmed.
    if (reason.empty()) {
        s.status_line = fmt::format("A reason is needed to override {}", join_texts(prompt.rules, ", "));
        s.eff.override_prompt = std::move(prompt);
        return;
    }
    const auto target = selected_target(s);
    if (!target) return;
    if (s.eff_board.package_building) {
        s.status_line = "A package is already being built";
        return;
    }
    // Set before the job starts, so that a second submit stops at the check above.
    s.eff_board.package_building = true;
    // Only an explicit 0 leaves the PDF out; 2, where there was no choice, counts the same as 1
    // here.
    const bool without_briefing = prompt.briefing_choice == 0;
    s.status_line = fmt::format("Building EFF package for {} with an override of {}{}… (up to 2 min)",
                                target_label(*target), join_texts(prompt.rules, ", "),
                                without_briefing ? ", without the briefing PDF" : "");
    // The rules are moved into the request, so the status text that lists them has to be formatted
    // first.
    spawn_eff_generate_job(*s.effects, s.client, s.ui_sender, *target,
                           OverrideRequest{std::move(prompt.rules), reason, s.profile_name}, without_briefing);
}

bool eff_loading(const AppState& s) { return s.eff.slot.loading(); }

void enter_eff(AppState& s) {
    if (const auto target = selected_target(s); target && slot_idle(s.eff.slot)) load_eff_tab(s, *target);
}

void clear_eff(AppState& s) {
    s.eff.slot.clear();
    // The prompt's rules came from the report that was in the slot, so it must not outlive that
    // report.
    s.eff.override_prompt.reset();
}

void apply_eff(AppState& s, TabLoaded& m) {
    if (auto* data = m.outcome.as<FlightReadiness>())
        store_flight_result(s.eff.slot, m.target, m.request, std::move(*data));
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
        // False tells the caller that the action was not one of the prompt's.
        default: return false;
    }
}

}  // namespace

// The fields are positional. Unlike the tabs without a prompt, this one fills the last field,
// through which the override actions arrive, and it also supplies its own key hints.
const TabSpec eff_tab{DetailTab::Eff, "EFF", "Select a flight to load its EFF readiness", "Loading EFF readiness…",
                      eff_loading, eff_loading, false, load_eff_tab, enter_eff, clear_eff, apply_eff, draw_eff,
                      eff_hints, nullptr, nullptr, eff_act};

}  // namespace kelvra
