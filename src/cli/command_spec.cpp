/*
 * Builds and searches the descriptors that make up the command tree. option, flag and positional
 * start an ArgSpec, and each chained modifier records its setting on the temporary and hands it
 * on, so only the chain's final result counts. The specs hold string_views, so the text passed in
 * must outlive them, as string literals do.
 */
#include "cli/command_spec.hpp"

#include <utility>

namespace kelvra::cli {

ArgSpec ArgSpec::required() && {
    is_required = true;
    return std::move(*this);
}

ArgSpec ArgSpec::hidden() && {
    is_hidden = true;
    return std::move(*this);
}

ArgSpec ArgSpec::global() && {
    is_global = true;
    return std::move(*this);
}

// The split setting is assigned, not accumulated: a later repeatable() without an argument turns
// comma splitting off again.
ArgSpec ArgSpec::repeatable(bool split_at_commas) && {
    is_repeatable = true;
    splits_commas = split_at_commas;
    return std::move(*this);
}

ArgSpec ArgSpec::with_default(std::string_view text) && {
    default_value = text;
    return std::move(*this);
}

// Overrides the kind given to option(), so a Text option ends as Choice. Call it before to(),
// which checks the field against the kind held at that moment. A second call replaces the list.
ArgSpec ArgSpec::one_of(std::initializer_list<std::string_view> values) && {
    kind = ValueKind::Choice;
    choices.assign(values.begin(), values.end());
    return std::move(*this);
}

ArgSpec ArgSpec::one_of(std::span<const std::string_view> values) && {
    kind = ValueKind::Choice;
    choices.assign(values.begin(), values.end());
    return std::move(*this);
}

// has_range is what tells a real range of 0 to 0 from the default bounds, which are also 0 and 0.
ArgSpec ArgSpec::in_range(std::int64_t lo, std::int64_t hi) && {
    has_range = true;
    range_min = lo;
    range_max = hi;
    return std::move(*this);
}

ArgSpec ArgSpec::non_empty() && {
    refuses_empty = true;
    return std::move(*this);
}

// Appends, so repeated calls add up, unlike one_of.
ArgSpec ArgSpec::needs(std::initializer_list<std::string_view> ids) && {
    requires_ids.insert(requires_ids.end(), ids.begin(), ids.end());
    return std::move(*this);
}

ArgSpec ArgSpec::conflicts_with(std::initializer_list<std::string_view> ids) && {
    conflicts_ids.insert(conflicts_ids.end(), ids.begin(), ids.end());
    return std::move(*this);
}

ArgSpec ArgSpec::required_unless(std::initializer_list<std::string_view> ids) && {
    required_unless_ids.insert(required_unless_ids.end(), ids.begin(), ids.end());
    return std::move(*this);
}

ArgSpec ArgSpec::alias(std::string_view long_alias) && {
    hidden_aliases.push_back(long_alias);
    return std::move(*this);
}

ArgSpec ArgSpec::short_form(char c) && {
    short_name = c;
    return std::move(*this);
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

// Leaves long_name empty and short_name 0, which is how positional() recognises it; adding
// short_form would make it an option.
ArgSpec positional(std::string_view id, std::string_view value_name, ValueKind kind,
                   std::string_view help) {
    ArgSpec a;
    a.id = id;
    a.value_name = value_name;
    a.kind = kind;
    a.help = help;
    return a;
}

// Exact match among direct children only. Each child's name and aliases are tried before the next
// child, so an earlier alias wins over a later name.
const CommandSpec* CommandSpec::find_subcommand(std::string_view wanted) const {
    for (const CommandSpec& sub : subcommands) {
        if (sub.name == wanted) return &sub;
        for (std::string_view alias : sub.hidden_aliases)
            if (alias == wanted) return &sub;
    }
    return nullptr;
}

// Looks at this command's own arguments only; a global one declared above gives null here.
const ArgSpec* CommandSpec::find_arg(std::string_view wanted) const {
    for (const ArgSpec& a : args)
        if (a.id == wanted) return &a;
    return nullptr;
}

}  // namespace kelvra::cli
