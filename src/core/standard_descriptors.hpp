#pragma once
// Descriptors 0, 1 and 2 that the program was started without. A closed one would be taken
// by the next file or socket the program opens, and standard output or error would then
// write into it; main puts /dev/null in their place before anything else is opened.
namespace kelvra {

// Opens /dev/null (read for 0, write for 1 and 2) on each standard descriptor that is
// closed, and remembers which were. Called once, first thing in main. Fails (false) only
// when /dev/null cannot be opened.
bool fill_closed_standard_descriptors();

// Whether descriptor 0, 1 or 2 was closed when the program started.
bool closed_at_start(int fd);

}  // namespace kelvra
