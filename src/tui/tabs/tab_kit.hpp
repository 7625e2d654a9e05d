#pragma once
// What the tabs' files share: slot states and the plain way a tab draws its lines.
#include <vector>

#include "tui-kit/widgets.hpp"
#include "tui/state.hpp"

namespace kelvra {

// Empty or failed: entering the tab loads it again.
template <class T>
bool slot_idle(const Slot<T>& slot) {
    return slot.state == SlotState::Empty || slot.state == SlotState::Failed;
}

// Empty, awaiting nothing, its generation moved on.
template <class T>
void reset_slot(Slot<T>& slot) {
    slot.state = SlotState::Empty;
    slot.value.reset();
    slot.error.clear();
    slot.awaited.reset();
    ++slot.generation;
}

// The lines scrolled in `content`, with the scrollbar over the panel's border.
void draw_tab_lines(Buffer& buf, const Rect& content, const Rect& panel, AppState& state,
                    const std::vector<Line>& lines);

}  // namespace kelvra
