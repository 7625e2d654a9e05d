/*
 * Turns finished parse results into an Invocation: the chosen command, its path, its filled
 * options and the matches behind them. bind_invocation first copies the top matches into shared
 * ownership and walks that copy, so later lookups through text() don't depend on the caller's
 * object. Both go through matched_path, which follows the nested matches down to the leaf.
 */
#include "cli/cli.hpp"

namespace kelvra::cli {
namespace {

// The matches of each chosen command, outermost first (the top level included).
std::vector<const Matches*> matched_path(const Matches& top) {
    std::vector<const Matches*> levels{&top};
    while (levels.back()->spec().is_group()) {
        auto [name, sub] = levels.back()->subcommand();
        if (levels.back()->spec().find_subcommand(name) == nullptr)
            throw ReadError("the subcommand '" + std::string(name) + "' wasn't recognized");
        levels.push_back(sub);
    }
    return levels;
}

}  // namespace

std::optional<std::string> Invocation::text(std::string_view id) const {
    if (!matches) return std::nullopt;
    const std::vector<const Matches*> levels = matched_path(*matches);
    // The innermost level that defines the id answers, even when it holds no value; outer levels
    // are then not asked.
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if ((*it)->spec().find_arg(id) != nullptr) return (*it)->get<std::string>(id);
    return std::nullopt;
}

Invocation bind_invocation(const Matches& top) {
    Invocation invocation;
    invocation.matches = std::make_shared<const Matches>(top);
    invocation.json = top.spec().find_arg("json") != nullptr && top.flag("json");
    const std::vector<const Matches*> levels = matched_path(*invocation.matches);
    // Starts at 1 because level 0 is the top level, which is no subcommand.
    for (std::size_t i = 1; i < levels.size(); ++i) invocation.path.emplace_back(levels[i]->spec().name);
    const Matches& leaf = *levels.back();
    invocation.command = &leaf.spec();
    if (!invocation.command->action) return invocation;
    invocation.options = invocation.command->action->make_options();
    for (const ArgSpec& arg : invocation.command->args)
        if (arg.binder) arg.binder(invocation.options, leaf, arg.id);
    for (const InheritedBinding& inherited : invocation.command->inherited) {
        // rbegin() + 1 skips the leaf: an inherited id is bound from the nearest ancestor that
        // defines it.
        for (auto it = levels.rbegin() + 1; it != levels.rend(); ++it) {
            if ((*it)->spec().find_arg(inherited.id) == nullptr) continue;
            inherited.binder(invocation.options, **it, inherited.id);
            break;
        }
    }
    return invocation;
}

}  // namespace kelvra::cli
