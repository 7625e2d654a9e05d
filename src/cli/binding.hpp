#pragma once
// Binding arguments to the fields of a command's options struct: declared once, on the
// argument (`option(...).to(&FlightsOptions::from)`), and read by the one engine.
#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/command_spec.hpp"
#include "cli/matches.hpp"

namespace kelvra::cli {
namespace binding_detail {

// How a field of type T is read: Elem is the value type the argument's kind must hold.
// A plain field keeps its default when the argument is absent; a required one is a ReadError.
template <class T> struct Field {
    using Elem = T;
    static void read(T& field, const Matches& m, std::string_view id) {
        if (std::optional<T> v = m.get<T>(id))
            field = std::move(*v);
        else if (m.spec().find_arg(id)->is_required)
            m.require<T>(id);
    }
};
template <> struct Field<bool> {
    using Elem = bool;
    static void read(bool& field, const Matches& m, std::string_view id) { field = m.flag(id); }
};
template <class T> struct Field<std::optional<T>> {
    using Elem = T;
    static void read(std::optional<T>& field, const Matches& m, std::string_view id) { field = m.get<T>(id); }
};
template <class T> struct Field<std::vector<T>> {
    using Elem = T;
    static void read(std::vector<T>& field, const Matches& m, std::string_view id) {
        field = m.get_all<T>(id).value_or(std::vector<T>{});
    }
};
template <class T> struct Field<std::optional<std::vector<T>>> {
    using Elem = T;
    static void read(std::optional<std::vector<T>>& field, const Matches& m, std::string_view id) {
        field = m.get_all<T>(id);
    }
};

template <class O> O& options_of(std::any& box, std::string_view id) {
    O* options = std::any_cast<O>(&box);
    if (options == nullptr)
        throw std::logic_error("argument '" + std::string(id) + "' is bound to another command's options");
    return *options;
}

template <class T> void check_kind(const ArgSpec& arg) {
    if (!holds_kind<typename Field<T>::Elem>(arg.kind))
        throw std::logic_error("argument '" + std::string(arg.id) + "' is bound to a field of another type");
}

}  // namespace binding_detail

template <class O, class T> ArgSpec ArgSpec::to(T O::*field) && {
    binding_detail::check_kind<T>(*this);
    binder = [field](std::any& box, const Matches& m, std::string_view id) {
        binding_detail::Field<T>::read(binding_detail::options_of<O>(box, id).*field, m, id);
    };
    return std::move(*this);
}

template <class O, class S, class T> ArgSpec ArgSpec::to(S O::*holder, T S::*field) && {
    binding_detail::check_kind<T>(*this);
    binder = [holder, field](std::any& box, const Matches& m, std::string_view id) {
        binding_detail::Field<T>::read(binding_detail::options_of<O>(box, id).*holder.*field, m, id);
    };
    return std::move(*this);
}

// `inherit("admin_secret", &RemoveOptions::admin_secret)`: the value of a group's global
// argument, taken from the nearest command above that declares it.
template <class O, class T> InheritedBinding inherit(std::string_view id, T O::*field) {
    return {id, [field](std::any& box, const Matches& m, std::string_view id) {
                binding_detail::Field<T>::read(binding_detail::options_of<O>(box, id).*field, m, id);
            }};
}

}  // namespace kelvra::cli
