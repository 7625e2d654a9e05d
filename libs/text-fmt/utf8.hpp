#pragma once
// The UTF-8 module lives with the values at the bottom of libs/, where the JSON reader can
// reach it too; text functions include it under this name.
#include "values/utf8.hpp"
