// The profile commands driven through their handlers with an in-memory Io: the key read from
// its standard input, the store found through its environment, notes apart on standard error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "commands/profile/add.hpp"
#include "commands/profile/list.hpp"
#include "commands/profile/remove.hpp"
#include "commands/profile/use.hpp"
#include "commands/profile/whoami.hpp"
#include "core/error_report.hpp"
#include "commands/run_in_memory.hpp"
#include "core/failure.hpp"
#include "support/temp_dir.hpp"

namespace kelvra::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ProfileHandlers : public RunInMemory {
protected:
    // A fresh Io whose HOME is the test's own folder.
    MemoryIo io_at_home(std::string input = {}) {
        MemoryIo io(std::move(input));
        io.env.set("HOME", home_.path().string());
        return io;
    }
    // A braced argument such as {} or {"dev"} takes no part in template deduction, so O comes from
    // the handler alone and the braces then build its options. If the handler throws, the Io is
    // lost with this frame and the caller sees just the exception.
    template <class O>
    MemoryIo run_at_home(void (*handler)(const O&, Io&, const Session&), const O& options, std::string input = {}) {
        MemoryIo io = io_at_home(std::move(input));
        run_with(io, handler, options);
        return io;
    }
    ProfileAddOptions add_options(const std::string& name, const std::string& url) {
        ProfileAddOptions options;
        options.name = name;
        options.base_url = url;
        return options;
    }

    // One folder per test: GoogleTest builds a new fixture for each TEST_F, so no profile leaks
    // from one test into another.
    test::TempDir home_;
};

TEST_F(ProfileHandlers, AddListUseAndRemoveThroughTheIo) {
    EXPECT_EQ(run_at_home(&run_profile_list, {}).stdout_text, "No profiles. Add one with: kelvra profile add <name>\n");

    // The blank in front and the line ending are not part of the key: the list further down shows
    // it ending in cdef.
    const MemoryIo first = run_at_home(&run_profile_add, add_options("prod", hub_.url()), " kv_prod_0123456789abcdef\r\n");
    EXPECT_EQ(first.stdout_text, "Profile 'prod' added (set as active).\n");
    EXPECT_THAT(first.stderr_text, IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(home_.path() / ".config" / "kelvra" / "profiles.toml"));

    ProfileAddOptions dev = add_options("dev", "https://dev.example");
    // With the key in the options no input is supplied. The warning must stay on standard error,
    // leaving standard output with the result alone.
    dev.api_key = "kv_dev_abcdefghijkl9876";
    const MemoryIo second = run_at_home(&run_profile_add, dev);
    EXPECT_EQ(second.stdout_text, "Profile 'dev' added.\nTo use it: kelvra profile use dev\n");
    EXPECT_EQ(second.stderr_text,
              "warning: --api-key is visible in process listings (ps aux) and shell history.\n"
              "         Leave it out to be asked for the key, or pipe it on stdin.\n");

    // The marker still stands at prod, as adding a second profile does not activate it. Keys show
    // their first eight and last four characters: kv_dev_abcdefghijkl9876 becomes kv_dev_a…9876.
    EXPECT_EQ(run_at_home(&run_profile_list, {}).stdout_text,
              "  dev                       https://dev.example  kv_dev_a…9876\n"
              "▶ prod                      " + hub_.url() + "  kv_prod_…cdef\n");

    EXPECT_EQ(run_at_home(&run_profile_use, {"dev"}).stdout_text, "Active profile set to 'dev'.\n");
    // The refused name must leave dev active; the removal below relies on that when it reports a
    // switch to prod.
    try {
        run_at_home(&run_profile_use, {"qa"});
        ADD_FAILURE() << "an unknown profile was taken";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.message(), "profile 'qa' not found — run `kelvra profile list` to see available profiles");
    }

    EXPECT_EQ(run_at_home(&run_profile_remove, {"dev", std::nullopt}).stdout_text,
              "Profile 'dev' removed. Active profile switched to 'prod'.\n");
    EXPECT_EQ(run_at_home(&run_profile_remove, {"prod", std::nullopt}).stdout_text,
              "Profile 'prod' removed. No profiles remaining.\n");
}

TEST_F(ProfileHandlers, AddRefusesWhatItCannotUseAndWritesNothing) {
    struct Case {
        std::string url, input, message;
    };
    // Each case spoils one thing. The first has a usable key, so the address alone is refused; the
    // others have the hub's address and fail on the key. Empty input and a blank line give
    // different messages. In the last, byte E9 opens a multi-byte UTF-8 sequence that the line
    // break cannot continue.
    const Case cases[] = {
        {"http://hub.example", "kv_x\n",
         "--base-url must use https:// for a server on another computer; http:// would send the API key in clear "
         "text (got: http://hub.example)"},
        {hub_.url(), "", "no API key on stdin"},
        {hub_.url(), "   \n", "the API key cannot be empty"},
        {hub_.url(), "caf\xe9\n", "stream did not contain valid UTF-8"},
    };
    for (const auto& c : cases) {
        try {
            run_at_home(&run_profile_add, add_options("prod", c.url), c.input);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.message(), c.message);
        }
    }
    // The four cases share one home, so a single check after the loop covers them all.
    EXPECT_FALSE(std::filesystem::exists(home_.path() / ".config" / "kelvra" / "profiles.toml"));
}

TEST_F(ProfileHandlers, WhoamiChecksTheProfilesOwnHub) {
    run_at_home(&run_profile_add, add_options("demo", hub_.url()), hub_.tenant_key() + "\n");
    MemoryIo io = io_at_home();
    // Set before the handler runs, and pointing away from the hub, so the card below shows that
    // the profile's own address wins over the environment.
    io.env.set("KELVRA_HUB_URL", "https://elsewhere.example");
    run_with(io, &run_profile_whoami, ProfileWhoamiOptions{});
    EXPECT_EQ(io.stdout_text, "Active profile : demo\nServer         : " + hub_.url() +
                                  "\nKey            : kv_demo_…8f60\n"
                                  "Source         : halvo  connected   2026-06-15 06:00 UTC\n"
                                  "Source         : tirna  not applicable (imported packages)\n");
    EXPECT_EQ(io.stderr_text, "note: profile whoami checks the active profile 'demo'; KELVRA_HUB_URL "
                              "https://elsewhere.example is not used here\n");

    hub_.stop();
    // The card is written before the failure ends the run with the unreachable code.
    MemoryIo down = io_at_home();
    // The Io lives outside the try block so that what was written before the throw can still be
    // read afterwards.
    try {
        run_with(down, &run_profile_whoami, ProfileWhoamiOptions{});
        ADD_FAILURE() << "an unreachable hub confirms no key";
    } catch (...) {
        EXPECT_EQ(exit_code_for(std::current_exception()), 5);
    }
    EXPECT_THAT(down.stdout_text, HasSubstr("Sources        : FAILED — connecting to " + hub_.url()));
}

}  // namespace
}  // namespace kelvra::test
