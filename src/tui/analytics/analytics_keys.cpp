/*
 * Turns key presses on the analytics screen into state changes or a request for the loop.
 * apply_analytics_key sends every key to the chooser while it is open; otherwise it scrolls,
 * changes the tab, clears the notice, opens the chooser, or returns quit or reload. Picking a
 * tenant only returns an index, and begin_tenant_switch changes the state in a separate, later
 * call. Scrolling relies on page_rows from the last drawn chart.
 */
#include "tui/analytics/analytics_keys.hpp"

#include <algorithm>
#include <optional>

#include "core/program_name.hpp"

namespace kelvra {

// The offset is kept between 0 and total minus page, the same limit the drawing uses. With 30 rows
// and a page of 10, last is 20, so a page down from 15 stops at 20. A tab without a row count goes
// to the top.
void scroll_analytics(AnalyticsState& state, ScrollMove move) {
    const std::optional<std::size_t> rows = state.active_rows();
    if (!rows || move == ScrollMove::home) {
        state.scroll = 0;
        return;
    }
    const std::uint64_t total = *rows;
    const std::uint64_t page = std::max<std::uint64_t>(state.page_rows, 1);
    const std::uint64_t last = total < page ? 0 : total - page;
    const std::uint64_t s = state.scroll;
    // Both helpers saturate, since unsigned arithmetic would wrap: up from 0 has to stay 0.
    const auto minus = [](std::uint64_t a, std::uint64_t b) { return a > b ? a - b : 0; };
    const auto plus = [](std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; };
    switch (move) {
    case ScrollMove::up: state.scroll = std::min(minus(s, 1), last); break;
    case ScrollMove::down: state.scroll = std::min(plus(s, 1), last); break;
    case ScrollMove::page_up: state.scroll = std::min(minus(s, state.page_rows), last); break;
    case ScrollMove::page_down: state.scroll = std::min(plus(s, state.page_rows), last); break;
    case ScrollMove::end: state.scroll = last; break;
    case ScrollMove::home: break;
    }
}

void begin_tenant_switch(AnalyticsState& state, std::size_t profile) {
    // at() throws for a bad index before the state has been touched.
    state.active_profile = state.profiles.at(profile).name;
    state.chooser_open = false;
    state.notice.reset();
    reset_analytics_results(state);
}

namespace {

using KR = AnalyticsKeyResult;

bool analytics_plain_char(const Key& key, char32_t c) {
    return key.code == KeyCode::character && key.ch == c && !key.ctrl && !key.alt;
}

KR analytics_chooser_key(AnalyticsState& state, const Key& key) {
    if (key.code == KeyCode::escape) {
        state.chooser_open = false;
        return {};
    }
    if (key.code == KeyCode::character && !key.ctrl && !key.alt && key.ch >= U'1' && key.ch <= U'9') {
        // The key 1 stands for index 0. A digit beyond the list is ignored and the chooser stays
        // open.
        const auto index = static_cast<std::size_t>(key.ch - U'1');
        if (index < state.profiles.size()) return {KR::Kind::switch_tenant, index};
    }
    return {};
}

}  // namespace

AnalyticsKeyResult apply_analytics_key(AnalyticsState& state, const Key& key) {
    if (state.chooser_open) return analytics_chooser_key(state, key);
    switch (key.code) {
    case KeyCode::up: scroll_analytics(state, ScrollMove::up); return {};
    case KeyCode::down: scroll_analytics(state, ScrollMove::down); return {};
    case KeyCode::page_up: scroll_analytics(state, ScrollMove::page_up); return {};
    case KeyCode::page_down: scroll_analytics(state, ScrollMove::page_down); return {};
    case KeyCode::home: scroll_analytics(state, ScrollMove::home); return {};
    case KeyCode::end: scroll_analytics(state, ScrollMove::end); return {};
    case KeyCode::tab:
        state.tab = state.tab == AnalyticsTab::Fuel     ? AnalyticsTab::Delays
                    : state.tab == AnalyticsTab::Delays ? AnalyticsTab::Routes
                                                        : AnalyticsTab::Fuel;
        // One offset serves the three tabs, so it must not carry over to a list of another length.
        state.scroll = 0;
        state.notice.reset();
        return {};
    case KeyCode::escape: state.notice.reset(); return {};
    case KeyCode::character: break;
    default: return {};
    }
    // This test stands apart from the plain characters because analytics_plain_char refuses a key
    // held with Ctrl.
    if (key.ctrl && !key.alt && (key.ch == U'c' || key.ch == U'C')) return {KR::Kind::quit};
    if (analytics_plain_char(key, U'k')) scroll_analytics(state, ScrollMove::up);
    else if (analytics_plain_char(key, U'j')) scroll_analytics(state, ScrollMove::down);
    else if (analytics_plain_char(key, U'q') || analytics_plain_char(key, U'Q')) return {KR::Kind::quit};
    else if (analytics_plain_char(key, U'r') || analytics_plain_char(key, U'R')) {
        state.notice.reset();
        reset_analytics_results(state);
        return {KR::Kind::reload};
    } else if (analytics_plain_char(key, U't') || analytics_plain_char(key, U'T')) {
        // With nothing to choose from, the chooser stays closed and the notice tells how to add a
        // profile.
        if (state.profiles.empty()) {
            state.notice = "[T] No profiles configured — run `" + program_name() + " profile add`";
        } else {
            state.notice.reset();
            state.chooser_open = true;
        }
    }
    return {};
}

}  // namespace kelvra
