#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "core/prompts.hpp"
#include "core/secret_keys.hpp"

namespace kelvra {
namespace {

std::string prompt_with(const std::string& input, std::string* shown = nullptr) {
    std::istringstream in(input);
    std::ostringstream out;
    try {
        std::string line = prompt_line("Name: ", in, out);
        if (shown) *shown = out.str();
        return line;
    } catch (const std::runtime_error& e) {
        return std::string("error: ") + e.what();
    }
}

TEST(PromptLine, TrimsAndRefusesEmptyOrEndedInput) {
    std::string shown;
    EXPECT_EQ(prompt_with("  ops desk \t\nrest\n", &shown), "ops desk");
    EXPECT_EQ(shown, "Name: ");
    EXPECT_EQ(prompt_with("last"), "last");
    EXPECT_EQ(prompt_with(" \t\n"), "error: value cannot be empty");
    EXPECT_EQ(prompt_with(""), "error: unexpected end of input");
}

const std::string kErase = "\x1b[1D \x1b[1D";

TEST(SecretKeys, KeyHandlingFromRawBytes) {
    using State = SecretKeys::State;
    struct Case {
        const char* name;
        std::string bytes;
        State state;
        std::string secret;
        std::string echo;
    };
    const Case cases[] = {
        {"backspace removes one", "abc\x7f" "d\r", State::Entered, "abd", "***" + kErase + "*"},
        {"ctrl-h is backspace too", "ab\x08\r", State::Entered, "a", "**" + kErase},
        {"backspace on empty does nothing", "\x7f\x7f" "ab\r", State::Entered, "ab", "**"},
        {"enter at once", "\r", State::Entered, "", ""},
        {"blanks are kept", " a b \r", State::Entered, " a b ", "*****"},
        {"line feed enters", "pw\nmore", State::Entered, "pw", "**"},
        {"ctrl-c interrupts", "ab\x03" "cd\r", State::Interrupted, "ab", "**"},
        {"ctrl-d interrupts", "\x04", State::Interrupted, "", ""},
        {"arrow and function keys pass", "a\x1b[Ab\x1bOP\x1b[3~c\r", State::Entered, "abc", "***"},
        {"alt-x types x", "\x1bx\r", State::Entered, "x", "*"},
        {"tab and other control keys pass", "\tA\x01\x1a\r", State::Entered, "A", "*"},
        {"one star per character", "\u00E9\u2014\r", State::Entered, "\u00E9\u2014", "**"},
        {"backspace removes a whole character", "a\u20AC\x7f\r", State::Entered, "a", "**" + kErase},
        {"still reading", "abc", State::Reading, "abc", "***"},
    };
    for (const auto& c : cases) {
        SecretKeys keys;
        std::string echo;
        // Byte by byte, as a slow terminal may deliver them.
        for (char b : c.bytes) keys.feed(std::string_view(&b, 1), echo);
        EXPECT_EQ(keys.state(), c.state) << c.name;
        EXPECT_EQ(keys.secret(), c.secret) << c.name;
        EXPECT_EQ(echo, c.echo) << c.name;
    }
}

}  // namespace
}  // namespace kelvra
