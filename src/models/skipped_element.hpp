#pragma once
// An element of a hub list that could not be read: set aside, so that the rest of the list
// still counts and the faces can say what was skipped.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "json-io/value_kinds.hpp"

namespace kelvra {

struct SkippedElement {
    std::size_t place = 0;           // its place in the list as sent, from 1
    std::optional<std::int64_t> id;  // its own id, when that could be read
    std::exception_ptr cause;        // why it could not be read
};

// Reads each element that `spans` marks in `text` with `read`, which keeps what it read;
// an element it fails on (the JSON reader's error or another refusal) is set aside, named
// by `id_of` when that can.
template <class Read, class IdOf>
std::vector<SkippedElement> read_each_element(std::string_view text, std::span<const jio::ValueSpan> spans,
                                              Read&& read, IdOf&& id_of) {
    std::vector<SkippedElement> skipped;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const std::string_view element = text.substr(spans[i].offset, spans[i].size);
        try {
            read(element);
        } catch (const std::runtime_error&) {
            skipped.push_back({i + 1, id_of(element), std::current_exception()});
        }
    }
    return skipped;
}

// Walks a list in the order it was sent, place by place: `skip(element)` where one was set
// aside (in the order of their places), `read(i)` for its i-th element that was read.
template <class Read, class Skip>
void in_sent_order(std::size_t read_count, const std::vector<SkippedElement>& skipped, Read&& read, Skip&& skip) {
    auto next = skipped.begin();
    for (std::size_t place = 1, i = 0; i < read_count || next != skipped.end(); ++place) {
        if (next != skipped.end() && (next->place == place || i == read_count))
            skip(*next++);
        else
            read(i++);
    }
}

}  // namespace kelvra
