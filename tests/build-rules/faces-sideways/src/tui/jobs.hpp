#pragma once
#include "src/commands/command.hpp"
