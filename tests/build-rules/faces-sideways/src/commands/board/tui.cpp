#include "commands/command.hpp"
#include "tui/run_tui.hpp"
