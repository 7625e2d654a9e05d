#pragma once
// The prompt and resource tables the router answers from. Both are empty until the prompts
// and the documents are written; the router serves them whatever their length.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/hub_client.hpp"

namespace kelvra::mcp {

struct PromptArgSpec {
    std::string_view name, title, description;
    const char* default_value = nullptr;  // none: the argument is required
    // The argument's text into the value the render takes; a failure's message goes back
    // to the client as it stands.
    std::string (*parse)(std::string_view text, const HubClient& hub) = nullptr;
};

struct PromptSpec {
    std::string_view name, title, description;
    std::span<const PromptArgSpec> arguments;
    std::string (*render)(const std::vector<std::string>& values) = nullptr;
};

struct ResourceSpec {
    std::string_view uri, name, title, description;
    std::string_view text;  // Markdown
};

std::span<const PromptSpec> prompt_table();
std::span<const ResourceSpec> resource_table();

}  // namespace kelvra::mcp
