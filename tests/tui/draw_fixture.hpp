#pragma once
// Drawing into a buffer and reading it back as text lines, trailing blanks cut.
#include <string>

#include "tui-kit/cell_buffer.hpp"

namespace kelvra::test {

template <class Draw>
std::string render(std::uint16_t width, std::uint16_t height, Draw draw) {
    Buffer buf(Rect{0, 0, width, height});
    draw(buf, buf.area());
    std::string out;
    for (auto line : buf.lines()) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

}  // namespace kelvra::test
