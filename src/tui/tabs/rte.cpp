#include "tui/tabs/rte.hpp"

#include "tui/keys.hpp"
#include "tui/live/detail_results.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra {
namespace {

bool rte_loading(const AppState& s) { return s.ofp_slot.loading(); }

void draw_rte(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    render_header_and_body(buf, content, panel, rte_tab_content(s), s);
}

std::vector<KeyHint> rte_hints(const AppState&) { return {{"[M]", " Map"}}; }

std::optional<Action> rte_key(const Key& key, const AppState&) {
    if (key_is_letter(key, 'm')) return Action{ActionKind::OpenRouteMap};
    return std::nullopt;
}

bool rte_act(AppState& s, const Action& action) {
    if (action.kind != ActionKind::OpenRouteMap) return false;
    open_route_map(s);
    return true;
}

}  // namespace

const TabSpec rte_tab{DetailTab::Rte, "RTE", "Select a flight to load route", "Loading…", rte_loading, nullptr,
                      false, nullptr, nullptr, nullptr, nullptr, draw_rte, rte_hints, nullptr, rte_key, rte_act};

}  // namespace kelvra
