#pragma once
// A job's result: the value or the error with its chain of causes.
#include <exception>
#include <optional>

namespace kelvra {

template <class T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
};

}  // namespace kelvra
