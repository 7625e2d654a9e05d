/*
 * Checks the missing-key failure and the order in which an admin secret is looked up, with
 * warnings passed to a callback. The callback appends each note to a vector, so the test can
 * compare both the text and the number of notes.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "client/credential_checks.hpp"

namespace kelvra {
namespace {

TEST(Credentials, MissingKeyAndAdminSecret) {
    const Failure missing = no_api_key_error();
    EXPECT_EQ(missing.kind(), FailureKind::Unauthorized);
    EXPECT_EQ(missing.message(),
              "No API key configured. Either:\n- Run `kelvra profile add <name>` then `kelvra profile use <name>`\n"
              "- Set KELVRA_API_KEY in your .env file");

    std::vector<std::string> warnings;
    // Copies the note into a string of its own, because a string_view does not own the text it
    // shows.
    const NoteSink collect = [&warnings](std::string_view note) { warnings.emplace_back(note); };
    EXPECT_EQ(require_admin_secret(std::string("opt"), std::string("cfg"), collect), "opt");
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "warning: --admin-secret is visible in process listings (ps aux) and shell history.\n"
                            "         Set KELVRA_ADMIN_SECRET in .env instead.\n"});
    // Emptied so that the next check sees only notes from the configured-secret call.
    warnings.clear();
    EXPECT_EQ(require_admin_secret(std::nullopt, std::string(""), collect), "");
    EXPECT_TRUE(warnings.empty());
    try {
        require_admin_secret(std::nullopt, std::nullopt, collect);
        // Reached only when no exception came; without it a call that returned would pass
        // unnoticed.
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.kind(), FailureKind::Unauthorized);
        EXPECT_EQ(f.message(), "Admin secret is not set. Pass --admin-secret or set KELVRA_ADMIN_SECRET in .env");
    }
}

}  // namespace
}  // namespace kelvra
