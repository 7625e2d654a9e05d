#pragma once
// `webhooks add URL`: registers a webhook; its signing secret is shown once.
#include <optional>
#include <string>
#include <vector>

#include "commands/command.hpp"

namespace kelvra {

struct WebhooksAddOptions {
    std::string url;
    std::optional<std::string> label;
    std::optional<std::vector<std::string>> events;
};

cli::CommandSpec webhooks_add_command();
void run_webhooks_add(const WebhooksAddOptions& options, Io& io, const Session& session);

}  // namespace kelvra
