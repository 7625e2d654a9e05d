#pragma once
// The detail panel's tabs, one row each, as commands are rows of the command tree: the
// board reads from here the order Tab walks, the panel's title and placeholders, the footer
// keys, what loads when, the keys and actions a tab owns, where its results go and how it
// is drawn. Adding a tab takes its file pair under tabs/ (its state and its TabSpec), its
// row in tab_table.cpp, its DetailTab value at the same position, its member of AppState,
// and its line in src/tui/CMakeLists.txt.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tui-kit/widgets.hpp"
#include "tui/state.hpp"

namespace kelvra {

struct Action;
struct Key;
struct TabLoaded;

// One footer key: "[n]" and its text " Flight/Airport/FIR".
struct KeyHint {
    const char* key;
    std::string label;
};

// What the board asks of one tab. A null member means the tab has nothing of that kind.
struct TabSpec {
    DetailTab id;
    std::string_view label;
    // The placeholder texts of its slot without data.
    std::string_view idle, loading;
    // Whether what the tab shows now is loading (the spinner in the panel's title).
    bool (*shows_loading)(const AppState&);
    // Whether one of its own slots is loading (the frame keeps moving).
    bool (*busy)(const AppState&);
    // Started for a newly selected flight: for every flight when `preload`, else only while
    // the tab is shown.
    bool preload;
    void (*load_selected)(AppState&, const FlightTarget&);
    // Loads what the tab misses when it is entered.
    void (*load_on_entry)(AppState&);
    // Forgets the flight shown: its slots empty, its per-flight options back.
    void (*clear)(AppState&);
    // Stores one answer of its jobs.
    void (*apply)(AppState&, TabLoaded&);
    // Draws its body under the flight card.
    void (*draw)(Buffer&, const Rect& content, const Rect& panel, AppState&);
    // The footer keys it adds while the panel is focused on it.
    std::vector<KeyHint> (*hints)(const AppState&);
    // The colour of the mark after its label in the panel's title, if any.
    std::optional<Color> (*title_mark)(const AppState&, const BoardFlightRow* flight);
    // Its own keys on the board while it is shown.
    std::optional<Action> (*key)(const Key&, const AppState&);
    // Applies an action it owns; false for any other.
    bool (*act)(AppState&, const Action&);
};

// Every tab in the order Tab walks them.
std::span<const TabSpec* const> tab_table();
const TabSpec& tab_spec(DetailTab tab);

// The tab after `tab`, the last one followed by the first.
DetailTab next_tab(DetailTab tab);
// "OFP/ATC/…/EFF".
std::string tab_labels_text();

// Whether a slot of any tab is loading.
bool any_tab_busy(const AppState& state);
// Whether what the current tab shows is loading.
bool current_tab_loading(const AppState& state);

// The selected flight's loads: the preloaded tabs', then the shown tab's.
void load_tabs_for(AppState& state, const FlightTarget& target);
// Every tab forgets the flight shown.
void clear_tabs(AppState& state);
// The result handed to the tab that asked for it.
void apply_tab_result(AppState& state, TabLoaded& message);
// The shown tab's footer keys.
std::vector<KeyHint> current_tab_hints(const AppState& state);
// The shown tab's own key, if it has one for `key`.
std::optional<Action> current_tab_key(const Key& key, const AppState& state);
// The action given to the tab that owns it; false when none does.
bool apply_tab_action(AppState& state, const Action& action);

}  // namespace kelvra
