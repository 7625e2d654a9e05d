#pragma once
// How the process's allocator treats large blocks.
namespace kelvra {

// Large blocks (answer bodies of many MiB, pages held back and dropped) go back to the system
// when freed. Left alone, the allocator starts keeping blocks of up to 32 MiB in its own heaps
// after the first large one is freed, where a dropped body's memory stays counted against the
// process. Called once, first thing in main.
void return_large_blocks_when_freed();

}  // namespace kelvra
