#pragma once
// Declarative descriptors of commands and their arguments. The command tree is data made of
// these; the parser, help, suggestions, completion scripts and manual pages all read it.
#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace kelvra::cli {

class Matches;

// Writes one parsed argument (its id given) into the field of the command's options it is
// bound to. The options live in a std::any of the command's own options type. A binder holds
// no more than member pointers, so it stays within std::function's own storage: the tree is
// built without an allocation per argument.
using Binder = std::function<void(std::any& options, const Matches& matches, std::string_view id)>;

// What a leaf command does once parsed. The command layer derives its runners from this;
// the engine only makes the options the arguments are bound into.
class CommandAction {
public:
    virtual ~CommandAction() = default;
    // The command's options, default-constructed, ready for binding.
    virtual std::any make_options() const = 0;
};

// How an argument's text becomes a value; also fixes the C++ type the readers get.
enum class ValueKind {
    Flag,       // bool, no value
    Text,       // std::string, as typed
    Path,       // std::filesystem::path, as typed
    Choice,     // std::string, one of `choices`
    I16,        // std::int16_t
    I32,        // std::int32_t
    I64,        // std::int64_t
    U32,        // std::uint32_t
    U64,        // std::uint64_t
    Uuid,       // kelvra::Uuid
    FlightRef,  // kelvra::FlightRef
    Date,       // kelvra::CalendarDate
};

struct ArgSpec {
    std::string_view id;
    std::string_view long_name;   // empty for a positional argument
    char short_name = 0;
    std::string_view value_name;  // shown as <VALUE_NAME>
    ValueKind kind = ValueKind::Text;
    std::string_view help;
    std::string_view default_value;  // parsed like typed input when the argument is absent
    std::vector<std::string_view> choices;
    std::vector<std::string_view> hidden_aliases;  // further long names, listed nowhere
    std::vector<std::string_view> requires_ids;
    std::vector<std::string_view> conflicts_ids;
    std::vector<std::string_view> required_unless_ids;  // required unless one of these is given
    bool is_required = false;
    bool is_hidden = false;
    bool is_global = false;      // accepted in every subcommand below its command
    bool is_repeatable = false;  // values of every occurrence collect in order
    bool splits_commas = false;  // each value is split at ","
    bool has_range = false;      // integer bounds narrower than the type's
    bool refuses_empty = false;  // an empty text is refused: an id or code that becomes a path segment
    std::int64_t range_min = 0;
    std::int64_t range_max = 0;

    bool positional() const { return long_name.empty() && short_name == 0; }
    bool takes_value() const { return kind != ValueKind::Flag; }

    // Each returns the argument changed. On a temporary (`option(...).required()`) the
    // argument is moved along, so a declaration chain copies nothing.
    ArgSpec required() &&;
    ArgSpec hidden() &&;
    ArgSpec global() &&;
    ArgSpec repeatable(bool split_at_commas = false) &&;
    ArgSpec with_default(std::string_view text) &&;
    ArgSpec one_of(std::initializer_list<std::string_view> values) &&;
    ArgSpec one_of(std::span<const std::string_view> values) &&;
    ArgSpec in_range(std::int64_t lo, std::int64_t hi) &&;
    ArgSpec non_empty() &&;
    ArgSpec needs(std::initializer_list<std::string_view> ids) &&;
    ArgSpec conflicts_with(std::initializer_list<std::string_view> ids) &&;
    ArgSpec required_unless(std::initializer_list<std::string_view> ids) &&;
    ArgSpec alias(std::string_view long_alias) &&;
    ArgSpec short_form(char c) &&;
    ArgSpec required() const& { return ArgSpec(*this).required(); }
    ArgSpec hidden() const& { return ArgSpec(*this).hidden(); }
    ArgSpec global() const& { return ArgSpec(*this).global(); }
    ArgSpec repeatable(bool split_at_commas = false) const& { return ArgSpec(*this).repeatable(split_at_commas); }
    ArgSpec with_default(std::string_view text) const& { return ArgSpec(*this).with_default(text); }
    ArgSpec one_of(std::initializer_list<std::string_view> values) const& { return ArgSpec(*this).one_of(values); }
    ArgSpec one_of(std::span<const std::string_view> values) const& { return ArgSpec(*this).one_of(values); }
    ArgSpec in_range(std::int64_t lo, std::int64_t hi) const& { return ArgSpec(*this).in_range(lo, hi); }
    ArgSpec non_empty() const& { return ArgSpec(*this).non_empty(); }
    ArgSpec needs(std::initializer_list<std::string_view> ids) const& { return ArgSpec(*this).needs(ids); }
    ArgSpec conflicts_with(std::initializer_list<std::string_view> ids) const& {
        return ArgSpec(*this).conflicts_with(ids);
    }
    ArgSpec required_unless(std::initializer_list<std::string_view> ids) const& {
        return ArgSpec(*this).required_unless(ids);
    }
    ArgSpec alias(std::string_view long_alias) const& { return ArgSpec(*this).alias(long_alias); }
    ArgSpec short_form(char c) const& { return ArgSpec(*this).short_form(c); }

    // Binds the argument to a field of the options struct O (cli/binding.hpp): `bool` for a
    // flag, `T` (kept when absent), `std::optional<T>`, `std::vector<T>` or
    // `std::optional<std::vector<T>>` for the rest. A field whose type does not fit the
    // argument's kind is a logic_error when the tree is built.
    template <class O, class T> ArgSpec to(T O::*field) &&;
    template <class O, class T> ArgSpec to(T O::*field) const& { return ArgSpec(*this).to(field); }
    // Binds to a field of a struct held in O (`&O::window, &TimeWindow::from`).
    template <class O, class S, class T> ArgSpec to(S O::*holder, T S::*field) &&;
    template <class O, class S, class T> ArgSpec to(S O::*holder, T S::*field) const& {
        return ArgSpec(*this).to(holder, field);
    }

    Binder binder;  // empty: the argument is read by nobody (help-only, or a group's gate)
};

// A leaf command's field filled from an argument that a group above it declares (a global
// option such as the group's --admin-secret).
struct InheritedBinding {
    std::string_view id;
    Binder binder;
};

// An option with a value: `--long-name <VALUE_NAME>`.
ArgSpec option(std::string_view id, std::string_view long_name, std::string_view value_name,
               ValueKind kind, std::string_view help = {});
// A flag: `--long-name`, true when given.
ArgSpec flag(std::string_view id, std::string_view long_name, std::string_view help = {});
// A positional argument, given by its place.
ArgSpec positional(std::string_view id, std::string_view value_name, ValueKind kind,
                   std::string_view help = {});

struct CommandSpec {
    std::string_view name;
    std::string_view about;
    std::vector<ArgSpec> args;
    std::vector<CommandSpec> subcommands;  // non-empty: a group, which requires one of them
    std::vector<std::string_view> hidden_aliases;
    bool has_version = false;  // -V/--version (the top level only)
    std::string_view version;
    // A leaf's runner (the command layer's); none for groups.
    std::shared_ptr<const CommandAction> action;
    std::vector<InheritedBinding> inherited;

    bool is_group() const { return !subcommands.empty(); }
    const CommandSpec* find_subcommand(std::string_view name_or_alias) const;
    const ArgSpec* find_arg(std::string_view id) const;
};

// The one help text shared by every flight <ID>.
inline constexpr std::string_view kFlightHelp =
    "The flight: its HALVO number (as `kelvra flights` shows it) or its hub id (a UUID)";

}  // namespace kelvra::cli
