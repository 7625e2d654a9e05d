#pragma once
// The shape of a command: an options struct, a CommandSpec whose arguments bind to its
// fields, what the command needs before it runs (data, gated by the dispatcher), and its
// handler `run_<command>(const Options&, Io&, const Session&)`.
#include <any>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "cli/binding.hpp"
#include "cli/command_spec.hpp"
#include "config/run_context.hpp"
#include "core/io.hpp"

namespace kelvra {

class HubClient;

// What the dispatcher must have before it calls the handler.
enum class Need {
    no_configuration,  // runs before any configuration is read (man, completions)
    nothing,           // configuration read, no credential demanded, no client built
    tenant_key,        // the API key; the handler gets a tenant client
    admin_secret,      // the admin secret (--admin-secret or configured); an admin client
};

// What a handler gets besides its options and the Io.
struct Session {
    bool json = false;                       // the global --json
    std::string_view command_name;           // the top-level command as typed ("admin")
    const RunContext* context = nullptr;     // none under Need::no_configuration
    const HubClient* client = nullptr;       // set under Need::tenant_key and Need::admin_secret
    const cli::CommandSpec* tree = nullptr;  // the tree the line was parsed against (man, completions)

    const RunContext& run_context() const;         // logic_error when there is none
    const HubClient& hub() const;                  // logic_error when there is none
    const cli::CommandSpec& command_tree() const;  // logic_error when there is none
};

// The runner the dispatcher calls; one per leaf command.
class CommandRunner : public cli::CommandAction {
public:
    explicit CommandRunner(Need need) : need_(need) {}
    Need need() const { return need_; }
    virtual void run(const std::any& options, Io& io, const Session& session) const = 0;

private:
    Need need_;
};

template <class O>
class BoundRunner final : public CommandRunner {
public:
    using Handler = void (*)(const O&, Io&, const Session&);
    BoundRunner(Need need, Handler handler) : CommandRunner(need), handler_(handler) {}
    std::any make_options() const override { return O{}; }
    void run(const std::any& options, Io& io, const Session& session) const override {
        handler_(std::any_cast<const O&>(options), io, session);
    }

private:
    Handler handler_;
};

// A leaf command: its CommandSpec (arguments bound to O's fields), its need, its handler.
template <class O>
cli::CommandSpec leaf_command(cli::CommandSpec spec, Need need, void (*handler)(const O&, Io&, const Session&)) {
    spec.action = std::make_shared<const BoundRunner<O>>(need, handler);
    return spec;
}

// The runner of a parsed leaf; logic_error for a spec without one.
const CommandRunner& runner_of(const cli::CommandSpec& spec);

// "`NAME` is not available in this build" (exit code 1), for a command whose work comes later.
[[noreturn]] void not_available(const Session& session);

}  // namespace kelvra
