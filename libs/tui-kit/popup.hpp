#pragma once
// The modal message box of a full-screen view, centred over the whole screen.
#include <string>

#include "tui-kit/cell_buffer.hpp"
#include "tui-kit/theme.hpp"

namespace kelvra {

struct PopupView {
    std::string title;
    std::string message;  // may hold line breaks
    bool is_error = false;
};

// 60 % of the width and 40 % of the height in the middle of `area`, cleared, framed in the
// critical (error) or ok colour with " Error — {title} " or " Info — {title} ", the message
// wrapped at words, and "[Enter] OK" on the last inner row at the right.
void draw_popup(Buffer& buf, const Rect& area, const PopupView& popup, const Palette& palette);

}  // namespace kelvra
