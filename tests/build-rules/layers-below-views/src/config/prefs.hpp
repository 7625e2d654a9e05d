#pragma once
#include "core/errors.hpp"
#include "cli/parser.hpp"
