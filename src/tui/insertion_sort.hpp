#pragma once
// A stable insertion sort, for the short lists the panes mostly have.
#include <cstddef>
#include <vector>

namespace kelvra {

template <class T, class Less>
void insertion_sort(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        T item = items[i];
        std::size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
        items[j] = item;
    }
}

}  // namespace kelvra
