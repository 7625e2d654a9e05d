#include "mcp/catalog.hpp"

namespace kelvra::mcp {

std::span<const ResourceSpec> resource_table() { return {}; }

}  // namespace kelvra::mcp
