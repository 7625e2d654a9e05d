#pragma once
// Where the program keeps its configuration and how a configuration file is written.
// The platform's part is in config_files_posix.cpp; the rest of the program calls these.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/environment.hpp"

namespace kelvra {

// The user's home folder: HOME when set and not empty, else the password database.
std::optional<std::filesystem::path> user_home_dir(const Environment& env);

// <home>/.config/kelvra. Nothing is created. Fails with "cannot determine home directory".
std::filesystem::path config_dir(const Environment& env);

// The whole file; a std::system_error carries the system's reason on failure.
std::string read_text_file(const std::filesystem::path& path);

// A configuration file whole, or none when nothing is there (no file, a link to none, or a
// file in the place of a folder on the way).
// Anything but a regular file (a pipe, a device, a folder) is refused with "not a regular
// file" without waiting for a writer; a link is followed. Any other failure (a loop of
// links, no permission) is a std::system_error with the system's reason, never an absent file.
std::optional<std::string> read_config_file_if_present(const std::filesystem::path& path);

// Replaces `path` with `text` so that a reader sees the old file or the new one, never a
// part: missing folders are created private (0700), the text goes to a fresh temporary
// file beside `path` (random name, 0600, never through a link), is flushed to the disk
// and renamed over `path`. A link at `path` (a dotfile manager's) stays: its target is
// the file replaced, created when missing. Anything but a regular file there is refused
// with "not a regular file". On failure the temporary file is removed, `path` is
// untouched and a std::system_error carries the system's reason.
void write_private_file(const std::filesystem::path& path, std::string_view text);

// One warning line each for the configuration folder and for `file` in it when group or
// others may write them (the file holds API keys), naming the mode and the mend. Behind
// links, the folder of each link on the way, the final target and its folder are checked,
// each place named once.
// Nothing for what does not exist.
std::vector<std::string> config_mode_warnings(const std::filesystem::path& dir, const std::filesystem::path& file);

}  // namespace kelvra
