#pragma once
#include "models/flight.hpp"
#include "mcp/router.hpp"
