#pragma once
#include "command_tree.hpp"
#include "commands/command.hpp"
#include "mcp/server.hpp"
#include "tui/run_tui.hpp"
