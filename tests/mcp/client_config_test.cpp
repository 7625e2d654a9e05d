// The entries an MCP client needs, and the shell quoting of the one-line command.
#include <gtest/gtest.h>

#include <string>

#include "mcp/client_config.hpp"
#include "support/golden_file.hpp"

namespace kelvra::mcp {
namespace {

// An apostrophe cannot stand inside single quotes, so the quoting closes, adds an escaped
// apostrophe and opens again: it's becomes 'it'\''s'. The empty text becomes '' because a shell
// would otherwise drop the argument altogether. Backslash, dollar, star, space, a leading tilde
// and bytes beyond ASCII all bring on the quotes.
TEST(ShellQuote, BareWordsStayEverythingElseIsSingleQuoted) {
    const struct {
        std::string text, quoted;
    } cases[] = {
        {"C:/tools/kelvra.exe", "C:/tools/kelvra.exe"},
        {"ops-read_1", "ops-read_1"},
        {"a@b+c=d,e:f", "a@b+c=d,e:f"},
        {"ops team", "'ops team'"},
        {"it's", "'it'\\''s'"},
        {"", "''"},
        {"C:\\tools\\kelvra.exe", "'C:\\tools\\kelvra.exe'"},
        {"$HOME", "'$HOME'"},
        {"a*b", "'a*b'"},
        {"caf\xC3\xA9", "'caf\xC3\xA9'"},
        {"~/bin/kelvra", "'~/bin/kelvra'"},
        // zsh expands a leading "=word" into a command's path.
        {"=kelvra", "'=kelvra'"},
        {"a=b", "a=b"},
    };
    for (const auto& c : cases) EXPECT_EQ(shell_quote(c.text), c.quoted) << c.text;
}

// The whole text is compared, so two-space indentation and the missing line feed at the end are
// part of the contract. Only the object keys are sorted; the args array has to keep its order, as
// --profile must stand right before its value.
TEST(ClientConfig, DesktopJsonEscapesAndSortsArgsBeforeCommand) {
    EXPECT_EQ(desktop_config_json("C:\\tools\\kelvra.exe", "ops \"read\""),
              "{\n"
              "  \"mcpServers\": {\n"
              "    \"kelvra\": {\n"
              "      \"args\": [\n"
              "        \"mcp\",\n"
              "        \"--profile\",\n"
              "        \"ops \\\"read\\\"\"\n"
              "      ],\n"
              "      \"command\": \"C:\\\\tools\\\\kelvra.exe\"\n"
              "    }\n"
              "  }\n"
              "}");
}

TEST(ClientConfig, OneLineCommandQuotesPathAndProfile) {
    EXPECT_EQ(claude_code_command("/opt/kelvra/bin/kelvra", "assistant"),
              "claude mcp add kelvra -- /opt/kelvra/bin/kelvra mcp --profile assistant");
    // Path and profile are quoted each on its own; one pair of quotes around both would make them
    // a single argument.
    EXPECT_EQ(claude_code_command("/home/ann/my tools/kelvra", "ann's"),
              "claude mcp add kelvra -- '/home/ann/my tools/kelvra' mcp --profile 'ann'\\''s'");
}

TEST(ClientConfig, PrintedTextByClient) {
    const std::string program = "/opt/kelvra/bin/kelvra";
    // The two builders return text without a final line feed, and print_config_text adds exactly
    // one.
    EXPECT_EQ(print_config_text("claude-desktop", program, "demo"), desktop_config_json(program, "demo") + "\n");
    EXPECT_EQ(print_config_text("claude-code", program, "demo"), claude_code_command(program, "demo") + "\n");
    // With no client named, the output is held against the stored golden text.
    test::expect_golden("mcp", "print_config_both.txt", print_config_text(std::nullopt, program, "demo"));
}

TEST(ClientConfig, ExecutablePathIsThisProgram) {
    const std::string path = executable_path();
    // The path has to be absolute, since a client may start the program from another directory.
    EXPECT_EQ(path.front(), '/');
    EXPECT_NE(path.find("mcp_tests"), std::string::npos) << path;
}

}  // namespace
}  // namespace kelvra::mcp
