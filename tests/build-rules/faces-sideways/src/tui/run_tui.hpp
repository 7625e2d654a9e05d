#pragma once
#include "tui/jobs.hpp"
