#pragma once
#include <string>
#  include <commands/command.hpp>
#include "mcp/router.hpp"
