/*
 * Links a subcommand's matches to their parent and checks each lookup against the command's
 * definition.
 */
#include "cli/matches.hpp"

namespace kelvra::cli {

void Matches::set_subcommand(std::string name, Matches sub) {
    sub_name_ = std::move(name);
    // Held by shared_ptr, so copies of a Matches share the nested levels instead of duplicating
    // them.
    sub_ = std::make_shared<Matches>(std::move(sub));
}

std::pair<std::string_view, const Matches*> Matches::subcommand() const {
    if (!sub_) throw ReadError("a subcommand is required but one was not provided");
    return {sub_name_, sub_.get()};
}

const std::vector<Value>* Matches::lookup(std::string_view id, bool (*type_ok)(ValueKind)) const {
    const ArgSpec* arg = spec_->find_arg(id);
    if (arg == nullptr)
        throw std::logic_error("`" + std::string(spec_->name) + "` defines no argument `" +
                               std::string(id) + "`");
    if (!type_ok(arg->kind))
        throw std::logic_error("argument `" + std::string(id) + "` of `" +
                               std::string(spec_->name) + "` is read with another type");
    // Recorded only after both checks pass, but also when no value is stored, which the null
    // result reports.
    read_ids_.emplace_back(id);
    auto it = values_.find(id);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace kelvra::cli
