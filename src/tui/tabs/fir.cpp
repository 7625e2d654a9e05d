/*
 * Builds the FIR list and the cost table from the OFP slot, which it reads without changing.
 * Control runs from draw_fir through fir_tab_lines, which settles the placeholder and the missing
 * plan before it touches the route, to add_overflight_costs. The spec names no load, enter or
 * apply function, so the tab fills as soon as the shared OFP slot does.
 */
#include "tui/tabs/fir.hpp"

#include <fmt/format.h>

#include "core/terminal_safe.hpp"
#include "models/flight/ofp.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/utf8.hpp"
#include "text-fmt/whitespace.hpp"
#include "tui-kit/theme.hpp"
#include "tui/tabs/ofp.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/tabs/tab_table.hpp"
#include "tui/ui/detail_lines.hpp"
#include "text-fmt/absent_mark.hpp"

namespace kelvra {

namespace {

void add_overflight_costs(std::vector<Line>& out, const OverflightCosts& costs) {
    const Palette& p = current_palette();
    const std::string currency = costs.currency ? terminal_safe(*costs.currency) : std::string(kAbsent);
    out.push_back(section_heading("Overflight Costs"));
    // The test is for presence, so a total of zero still prints as 0.00 and a missing one leaves
    // out its whole line.
    if (costs.total_overflight)
        out.push_back(field_line("Overflight", fmt::format("{:.2f} {}", *costs.total_overflight, currency)));
    if (costs.total_terminal)
        out.push_back(field_line("Terminal", fmt::format("{:.2f} {}", *costs.total_terminal, currency)));
    if (costs.by_fir.empty()) return;
    out.push_back({});
    out.push_back(Line{Span{"FIR        Dist NM          Cost", foreground(p.accent, true)}});
    out.push_back(rule_line());
    for (const auto& row : costs.by_fir) {
        const Style plain{};
        // The cells are 8, 10 and 4 + 10 wide, so distances end at column 18 and costs at column
        // 32, right under the ends of "Dist NM" and "Cost" in the title.
        out.push_back(Line{
            Span{fmt::format("{:<8}", row.fir ? terminal_safe(*row.fir) : std::string(kAbsent)), plain},
            Span{(row.distance_nm ? fmt::format("{:>10.0f}", *row.distance_nm) : fmt::format("{:>{}}", kAbsent, 10)), plain},
            Span{row.cost ? fmt::format("    {:>10.2f} {}", *row.cost, currency) : fmt::format("    {:>10}", kAbsent),
                 plain},
        });
    }
}

}  // namespace

std::vector<Line> fir_tab_lines(const AppState& s) {
    if (auto p = tab_placeholder(fir_tab, s.ofp.slot, s.tick)) return {*p};
    if (!s.ofp.slot.value) return {};
    const OfpRoute& route = s.ofp.slot.value->route;
    std::vector<Line> out;
    if (!route.firs.empty()) {
        out.push_back(section_heading("FIR Traversed"));
        out.push_back(Line{Span{terminal_safe(collapse_ws(join_texts(route.firs, "  "))), {}}});
        out.push_back({});
    }
    // Costs are optional apart from the route, so the FIR list above stays on show without them.
    if (!route.overflight_costs) {
        out.push_back(Line{Span{"No overflight cost data", foreground(current_palette().dim)}});
        return out;
    }
    add_overflight_costs(out, *route.overflight_costs);
    return out;
}

namespace {

void draw_fir(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    draw_tab_lines(buf, content, panel, s, fir_tab_lines(s));
}

}  // namespace

const TabSpec fir_tab{DetailTab::Fir, "FIR", "Select a flight to load FIR data", "Loading…", ofp_loading, nullptr,
                      false, nullptr, nullptr, nullptr, nullptr, draw_fir, nullptr, nullptr, nullptr, nullptr};

}  // namespace kelvra
