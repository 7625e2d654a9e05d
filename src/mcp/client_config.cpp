/*
 * Builds the texts that register this program with an MCP client, and finds the program path they
 * contain. print_config_text picks between the JSON entry and the shell command, or frames both;
 * the command quotes its variable parts through shell_quote. Apart from executable_path, the
 * functions work on their arguments alone.
 */
#include "mcp/client_config.hpp"

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/error_links.hpp"
#include "json-io/json_value.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra::mcp {
namespace {

constexpr std::string_view kServerName = "kelvra";

// The ranges are spelled out, so the locale plays no part and a byte of a non-ASCII character
// counts as not bare, which leads to quoting.
bool bare_word_char(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-_./:@+=,").find(c) != std::string_view::npos;
}

std::string lossy_text(std::string_view bytes) {
    std::string text;
    // utf8::next moves `pos` past the character it reads, so the loop has no step of its own.
    for (std::size_t pos = 0; pos < bytes.size();) utf8::append(text, utf8::next(bytes, pos));
    return text;
}

}  // namespace

std::string shell_quote(std::string_view text) {
    // An empty text has to become '' or the shell would see no word at all.
    bool bare = !text.empty() && text.front() != '=';
    for (const char c : text)
        if (!bare_word_char(c)) bare = false;
    if (bare) return std::string(text);
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
    // and the quoting reopened: it's becomes 'it'\''s'.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string desktop_config_json(std::string_view program, std::string_view profile) {
    nlohmann::json server = {{"args", {"mcp", "--profile", std::string(profile)}}, {"command", std::string(program)}};
    // The doubled braces matter: a list of key and value pairs becomes a JSON object, while a
    // plain {name, server} would become a two-element array.
    nlohmann::json config = {{"mcpServers", {{std::string(kServerName), std::move(server)}}}};
    try {
        return jio::write_json(config);
    } catch (const std::exception&) {
        return {};
    }
}

std::string claude_code_command(std::string_view program, std::string_view profile) {
    return "claude mcp add " + std::string(kServerName) + " -- " + shell_quote(program) + " mcp --profile " +
           shell_quote(profile);
}

std::string print_config_text(const std::optional<std::string>& client, std::string_view program,
                              std::string_view profile) {
    // An empty optional equals neither name, so no client, like a name not listed here, falls
    // through to the framed text with both.
    if (client == "claude-desktop") return desktop_config_json(program, profile) + "\n";
    if (client == "claude-code") return claude_code_command(program, profile) + "\n";
    return "Claude Desktop: merge into claude_desktop_config.json (macOS: ~/Library/Application Support/Claude/, "
           "Windows: %APPDATA%\\Claude\\), then restart Claude Desktop:\n\n" +
           desktop_config_json(program, profile) + "\n\nClaude Code: run\n\n" + claude_code_command(program, profile) +
           "\n";
}

std::string executable_path() {
    std::string path;
    try {
        path = std::filesystem::read_symlink("/proc/self/exe").string();
    } catch (...) {
        std::throw_with_nested(Context("finding the path of this kelvra"));
    }
    if (!utf8::is_valid(path)) throw std::runtime_error("the path of this kelvra is not valid UTF-8: " + lossy_text(path));
    return path;
}

}  // namespace kelvra::mcp
