/*
 * Keeps the rows of the detail tabs and passes the board's requests on to them. What concerns the
 * shown tab goes to the row found by s.tab; clearing, the busy check and actions walk the rows in
 * table order. A null member means there is nothing to do, so each call through one is preceded by
 * a test.
 */
#include "tui/tabs/tab_table.hpp"

#include <array>

#include "text-fmt/join_texts.hpp"
#include "tui/keys.hpp"
#include "tui/messages.hpp"
#include "tui/tabs/atc.hpp"
#include "tui/tabs/eff.hpp"
#include "tui/tabs/evt.hpp"
#include "tui/tabs/fir.hpp"
#include "tui/tabs/note.hpp"
#include "tui/tabs/ntm.hpp"
#include "tui/tabs/ofp.hpp"
#include "tui/tabs/rte.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/tabs/wb.hpp"
#include "tui/tabs/wx.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra {
namespace {

// In the order of DetailTab, which is the order Tab walks.
const std::array<const TabSpec*, 10> kTabs{&ofp_tab, &atc_tab, &fir_tab, &rte_tab, &ntm_tab,
                                           &wb_tab,  &evt_tab, &note_tab, &wx_tab, &eff_tab};

}  // namespace

std::span<const TabSpec* const> tab_table() { return kTabs; }

// The enum value is the index and is not range-checked, so a row out of step with DetailTab would
// answer for the wrong tab.
const TabSpec& tab_spec(DetailTab tab) { return *kTabs[static_cast<std::size_t>(tab)]; }

// From index 9 `next` is 10, the table's size, so the walk starts again at the first row.
DetailTab next_tab(DetailTab tab) {
    const auto next = static_cast<std::size_t>(tab) + 1;
    return next == kTabs.size() ? kTabs.front()->id : kTabs[next]->id;
}

std::string tab_labels_text() {
    return join_texts(kTabs, "/", [](const TabSpec* t) { return t->label; });
}

bool any_tab_busy(const AppState& s) {
    for (const TabSpec* t : kTabs)
        if (t->busy && t->busy(s)) return true;
    return false;
}

bool current_tab_loading(const AppState& s) {
    const TabSpec& t = tab_spec(s.tab);
    return t.shows_loading && t.shows_loading(s);
}

// The `!shown.preload` test keeps a shown tab that preloads from being loaded twice.
void load_tabs_for(AppState& s, const FlightTarget& target) {
    for (const TabSpec* t : kTabs)
        if (t->preload && t->load_selected) t->load_selected(s, target);
    const TabSpec& shown = tab_spec(s.tab);
    if (!shown.preload && shown.load_selected) shown.load_selected(s, target);
}

void clear_tabs(AppState& s) {
    for (const TabSpec* t : kTabs)
        if (t->clear) t->clear(s);
}

// Goes by the tab named in the message, not s.tab, since the user may have moved to another tab
// while the job ran.
void apply_tab_result(AppState& s, TabLoaded& message) {
    if (const TabSpec& t = tab_spec(message.tab); t.apply) t.apply(s, message);
}

std::vector<KeyHint> current_tab_hints(const AppState& s) {
    const TabSpec& t = tab_spec(s.tab);
    return t.hints ? t.hints(s) : std::vector<KeyHint>{};
}

std::optional<Action> current_tab_key(const Key& key, const AppState& s) {
    const TabSpec& t = tab_spec(s.tab);
    return t.key ? t.key(key, s) : std::nullopt;
}

// Stops at the first tab that accepts the action, so later rows do not see it.
bool apply_tab_action(AppState& s, const Action& action) {
    for (const TabSpec* t : kTabs)
        if (t->act && t->act(s, action)) return true;
    return false;
}

void draw_tab_lines(Buffer& buf, const Rect& content, const Rect& panel, AppState& s, const std::vector<Line>& lines) {
    render_scrolled_lines(buf, content, panel, lines, s);
}

}  // namespace kelvra
