#include "core/io.hpp"
