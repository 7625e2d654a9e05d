#pragma once
// The .env file: NAME=value lines that fill the environment without overriding it.
//
// Accepted: blank lines and "#" comments; an optional "export " prefix; names of ASCII
// letters, digits, "_" and "." not starting with a digit; blanks around "=". Values are
// bare (trimmed, a " #" starts a comment), single-quoted (taken literally) or
// double-quoted (\n \r \t \" \\ \$ escapes); quoted values may span lines. A line that
// does not fit is skipped; an unclosed quote ends the file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvra {

struct DotenvEntry {
    std::string name;
    std::string value;

    friend bool operator==(const DotenvEntry&, const DotenvEntry&) = default;
};

// Entries in file order (a name given twice appears twice; the first one wins when applied).
std::vector<DotenvEntry> parse_dotenv(std::string_view text);

// `folder`/.env when it exists, else the .env of the nearest parent folder that has one.
std::optional<std::filesystem::path> find_dotenv(const std::filesystem::path& folder);

// The entries of the .env found from `folder`; nothing on any failure.
std::vector<DotenvEntry> load_dotenv(const std::filesystem::path& folder);

}  // namespace kelvra
