#include "cli/command_spec.hpp"

namespace kelvra::cli {

ArgSpec ArgSpec::required() const {
    ArgSpec a = *this;
    a.is_required = true;
    return a;
}

ArgSpec ArgSpec::hidden() const {
    ArgSpec a = *this;
    a.is_hidden = true;
    return a;
}

ArgSpec ArgSpec::global() const {
    ArgSpec a = *this;
    a.is_global = true;
    return a;
}

ArgSpec ArgSpec::repeatable(bool split_at_commas) const {
    ArgSpec a = *this;
    a.is_repeatable = true;
    a.splits_commas = split_at_commas;
    return a;
}

ArgSpec ArgSpec::with_default(std::string_view text) const {
    ArgSpec a = *this;
    a.default_value = text;
    return a;
}

ArgSpec ArgSpec::one_of(std::initializer_list<std::string_view> values) const {
    ArgSpec a = *this;
    a.kind = ValueKind::Choice;
    a.choices.assign(values.begin(), values.end());
    return a;
}

ArgSpec ArgSpec::one_of(std::span<const std::string_view> values) const {
    ArgSpec a = *this;
    a.kind = ValueKind::Choice;
    a.choices.assign(values.begin(), values.end());
    return a;
}

ArgSpec ArgSpec::in_range(std::int64_t lo, std::int64_t hi) const {
    ArgSpec a = *this;
    a.has_range = true;
    a.range_min = lo;
    a.range_max = hi;
    return a;
}

ArgSpec ArgSpec::non_empty() const {
    ArgSpec a = *this;
    a.refuses_empty = true;
    return a;
}

ArgSpec ArgSpec::needs(std::initializer_list<std::string_view> ids) const {
    ArgSpec a = *this;
    a.requires_ids.insert(a.requires_ids.end(), ids.begin(), ids.end());
    return a;
}

ArgSpec ArgSpec::conflicts_with(std::initializer_list<std::string_view> ids) const {
    ArgSpec a = *this;
    a.conflicts_ids.insert(a.conflicts_ids.end(), ids.begin(), ids.end());
    return a;
}

ArgSpec ArgSpec::required_unless(std::initializer_list<std::string_view> ids) const {
    ArgSpec a = *this;
    a.required_unless_ids.insert(a.required_unless_ids.end(), ids.begin(), ids.end());
    return a;
}

ArgSpec ArgSpec::alias(std::string_view long_alias) const {
    ArgSpec a = *this;
    a.hidden_aliases.push_back(long_alias);
    return a;
}

ArgSpec ArgSpec::short_form(char c) const {
    ArgSpec a = *this;
    a.short_name = c;
    return a;
}

ArgSpec option(std::string_view id, std::string_view long_name, std::string_view value_name,
               ValueKind kind, std::string_view help) {
    ArgSpec a;
    a.id = id;
    a.long_name = long_name;
    a.value_name = value_name;
    a.kind = kind;
    a.help = help;
    return a;
}

ArgSpec flag(std::string_view id, std::string_view long_name, std::string_view help) {
    ArgSpec a;
    a.id = id;
    a.long_name = long_name;
    a.kind = ValueKind::Flag;
    a.help = help;
    return a;
}

ArgSpec positional(std::string_view id, std::string_view value_name, ValueKind kind,
                   std::string_view help) {
    ArgSpec a;
    a.id = id;
    a.value_name = value_name;
    a.kind = kind;
    a.help = help;
    return a;
}

const CommandSpec* CommandSpec::find_subcommand(std::string_view wanted) const {
    for (const CommandSpec& sub : subcommands) {
        if (sub.name == wanted) return &sub;
        for (std::string_view alias : sub.hidden_aliases)
            if (alias == wanted) return &sub;
    }
    return nullptr;
}

const ArgSpec* CommandSpec::find_arg(std::string_view wanted) const {
    for (const ArgSpec& a : args)
        if (a.id == wanted) return &a;
    return nullptr;
}

}  // namespace kelvra::cli
