#include "jobs.hpp"
#include "../mcp/server.hpp"
