#pragma once
#include "core/errors.hpp"
#include "client/hub.hpp"
