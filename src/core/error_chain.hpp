#pragma once
// Walking an error's chain of causes (built with std::throw_with_nested), outermost
// link first.
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/error_links.hpp"

namespace kelvra {

// One link of a chain. `exception` is null for a thrown value that is not a
// std::exception; such a link reads "unknown error".
struct ErrorLink {
    const std::exception* exception = nullptr;

    std::string_view text() const;
    template <class T>
    const T* as() const {
        return dynamic_cast<const T*>(exception);
    }
};

// Calls `visit` for each link, outermost first, until it returns false. The links are
// valid only during the call.
void walk_error_chain(const std::exception_ptr& error,
                      const std::function<bool(const ErrorLink&)>& visit);

// The text of every link, outermost first.
std::vector<std::string> error_chain_texts(const std::exception_ptr& error);

// The whole chain on one logical line: the texts joined by ": ".
std::string error_chain_message(const std::exception_ptr& error);

// The outermost link's text alone.
std::string error_outer_message(const std::exception_ptr& error);

// The chain below the outermost link; null when that link has no cause.
std::exception_ptr error_cause(const std::exception_ptr& error);

// Runs `body`; an exception leaving it is wrapped in Context(text), the cause kept.
template <class F>
decltype(auto) with_context(const std::string& text, F&& body) {
    try {
        return std::forward<F>(body)();
    } catch (...) {
        std::throw_with_nested(Context(text));
    }
}

// A copy of the first link of type T, outermost first.
template <class T>
std::optional<T> find_error_link(const std::exception_ptr& error) {
    std::optional<T> found;
    walk_error_chain(error, [&](const ErrorLink& link) {
        if (const T* typed = link.as<T>()) found.emplace(*typed);
        return !found;
    });
    return found;
}

}  // namespace kelvra
