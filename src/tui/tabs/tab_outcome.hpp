#pragma once
// What one detail tab's job answers: the `Outcome<T>` of one of the tab's own result types.
// Only the tab that started the job reads it back, so the board's message stays one type.
#include <any>
#include <utility>

#include "tui/outcome.hpp"

namespace kelvra {

class TabOutcome {
public:
    TabOutcome() = default;
    template <class T>
    TabOutcome(Outcome<T> outcome) : outcome_(std::move(outcome)) {}

    // The outcome when it is of type T, else none.
    template <class T>
    Outcome<T>* as() {
        return std::any_cast<Outcome<T>>(&outcome_);
    }

private:
    std::any outcome_;
};

}  // namespace kelvra
