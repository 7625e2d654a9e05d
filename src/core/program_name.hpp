#pragma once
// The name the program calls itself in help texts, hints and suggested commands.
#include <string>
#include <string_view>

namespace kelvra {

inline constexpr std::string_view kDefaultProgramName = "kelvra";

// The file stem of the executable path when it is 1 to 32 ASCII letters, digits, ".",
// "_" or "-"; otherwise "kelvra".
std::string program_name_from_path(std::string_view argv0);

// Set once at start, before other threads exist.
void set_program_name(std::string name);

// The stored name, or "kelvra" when none was set.
const std::string& program_name();

// The program's version ("6.10.3").
std::string_view program_version();

}  // namespace kelvra
