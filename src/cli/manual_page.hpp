#pragma once
// Manual pages (roff, section 1) generated from the command table.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_spec.hpp"
#include "cli/help_text.hpp"

namespace kelvra::cli {

// The page of one command: kelvra.1 for the top level, kelvra-admin-sources.1 below it.
std::string manual_page(const CommandPath& path);

// "kelvra-admin-sources"
std::string manual_page_name(const CommandPath& path);

struct ManualPageFile {
    std::string file_name;  // "kelvra-flights.1"
    std::string text;
};

// One page per visible command at every depth, each subcommand's page before its parent's.
std::vector<ManualPageFile> manual_pages(const CommandSpec& root, std::string_view program_name);

// Creates `dir` with its parents and writes every page into it, each whole or not at all.
// Errors carry the context "creating the folder {}" or "writing the manual pages to {}"
// around their cause.
void write_manual_pages(const CommandSpec& root, std::string_view program_name, const std::filesystem::path& dir);

}  // namespace kelvra::cli
