#include "command_tree.hpp"
