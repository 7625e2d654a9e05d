#pragma once
// What the tabs' files share: slot states and the plain way a tab draws its lines.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tui-kit/widgets.hpp"
#include "tui/state.hpp"
#include "tui/tabs/tab_table.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra {

// Empty or failed: entering the tab loads it again.
template <class T>
bool slot_idle(const Slot<T>& slot) {
    return slot.state == SlotState::Empty || slot.state == SlotState::Failed;
}

// Failed with `why` and awaiting nothing: no load was started, so no answer is to come.
template <class T>
void fail_slot(Slot<T>& slot, std::string why) {
    slot.clear();
    slot.state = SlotState::Failed;
    slot.error = std::move(why);
}

// The line of a slot without data, in the idle and loading texts of the tab's table row.
template <class T>
std::optional<Line> tab_placeholder(const TabSpec& tab, const Slot<T>& slot, std::uint64_t tick) {
    return slot_placeholder(slot, tab.idle, tab.loading, tick);
}

// The lines scrolled in `content`, with the scrollbar over the panel's border.
void draw_tab_lines(Buffer& buf, const Rect& content, const Rect& panel, AppState& state,
                    const std::vector<Line>& lines);

}  // namespace kelvra
