/*
 * Follows nested exceptions from the outermost inwards. walk_error_chain rethrows each link to
 * learn its type, shows it to the visitor and moves to the exception nested in it; the functions
 * that gather texts are visitors over that walk. Texts are copied into strings, since a link is
 * valid only during its visit.
 */
#include "core/error_chain.hpp"

#include "text-fmt/join_texts.hpp"

namespace kelvra {

namespace {
constexpr std::string_view kUnknown = "unknown error";
}

std::string_view ErrorLink::text() const { return exception ? exception->what() : kUnknown; }

void walk_error_chain(const std::exception_ptr& error,
                      const std::function<bool(const ErrorLink&)>& visit) {
    // The exception_ptr keeps each link alive; nested_ptr() hands on the next one.
    std::exception_ptr current = error;
    // A null error gives no visits at all, so the text functions then return an empty result.
    while (current) {
        std::exception_ptr next;
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            // This handler must come first: a type made by std::throw_with_nested can match both
            // this and the next one, and only here is its text available.
            if (!visit(ErrorLink{&e})) return;
            // The nested part is a separate base class of the thrown object, so only a run-time
            // cast can find it.
            if (const auto* nested = dynamic_cast<const std::nested_exception*>(&e))
                next = nested->nested_ptr();
        } catch (const std::nested_exception& nested) {
            if (!visit(ErrorLink{})) return;
            next = nested.nested_ptr();
        } catch (...) {
            if (!visit(ErrorLink{})) return;
        }
        current = next;
    }
}

std::vector<std::string> error_chain_texts(const std::exception_ptr& error) {
    std::vector<std::string> texts;
    walk_error_chain(error, [&](const ErrorLink& link) {
        texts.emplace_back(link.text());
        return true;
    });
    return texts;
}

std::string error_chain_message(const std::exception_ptr& error) {
    std::vector<std::string> texts;
    walk_error_chain(error, [&](const ErrorLink& link) {
        texts.emplace_back(link.text());
        return true;
    });
    return join_texts(texts, ": ");
}

std::string error_outer_message(const std::exception_ptr& error) {
    std::string message;
    walk_error_chain(error, [&](const ErrorLink& link) {
        message = link.text();
        // Returning false ends the walk after the first link.
        return false;
    });
    return message;
}

std::exception_ptr error_cause(const std::exception_ptr& error) {
    if (!error) return nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const std::nested_exception& nested) {
        // Catching by this base is enough, because only the cause is wanted and not the link's
        // text.
        return nested.nested_ptr();
    } catch (...) {
    }
    return nullptr;
}

}  // namespace kelvra
