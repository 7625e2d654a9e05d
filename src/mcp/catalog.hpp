#pragma once
// The resource table the router answers from (the prompts are prompts/prompt_table.hpp);
// the router serves it whatever its length.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/hub_client.hpp"

namespace kelvra::mcp {

struct ResourceSpec {
    std::string_view uri, name, title, description;
    std::string_view text;  // Markdown
};

std::span<const ResourceSpec> resource_table();

}  // namespace kelvra::mcp
