#pragma once
// What an MCP client needs to start this program as its server on a profile of its own:
// the desktop application's JSON entry and the one-line registration command.
#include <optional>
#include <string>
#include <string_view>

namespace kelvra::mcp {

// `text` as one word of a POSIX shell: unchanged when it is not empty, does not begin with
// "=" (zsh expands "=word") and holds only ASCII letters, digits and "-_./:@+=,"; otherwise
// in single quotes, each single quote inside written '\''.
std::string shell_quote(std::string_view text);

// {"mcpServers": {"kelvra": {"args": ["mcp", "--profile", P], "command": PROGRAM}}},
// pretty with two-space indents, no final line feed.
std::string desktop_config_json(std::string_view program, std::string_view profile);

// "claude mcp add kelvra -- PROGRAM mcp --profile P", both quoted for the shell, no final
// line feed.
std::string claude_code_command(std::string_view program, std::string_view profile);

// The text `mcp --print-config` writes for `client` ("claude-desktop", "claude-code", or
// none for both, framed), with its final line feed.
std::string print_config_text(const std::optional<std::string>& client, std::string_view program,
                              std::string_view profile);

// The running program's path (/proc/self/exe). Fails under "finding the path of this
// kelvra", or with "the path of this kelvra is not valid UTF-8: {}" (lossy text).
std::string executable_path();

}  // namespace kelvra::mcp
