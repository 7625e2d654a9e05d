// Result lines, notes, the colour decision and the no-active-profile error.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "commands/output/no_active_profile.hpp"
#include "commands/output/streams.hpp"
#include "core/io.hpp"
#include "core/process_io.hpp"
#include "core/program_name.hpp"
#include "tui-kit/stdout_capture.hpp"

namespace kelvra {
namespace {

// Standard output on a pseudo-terminal for the life of the object.
class StdoutOnTerminal {
public:
    // If no pseudo-terminal can be opened, standard output is left alone and saved_ stays -1,
    // which ok() reports.
    StdoutOnTerminal() {
        if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
        // Text still in the stdio buffer would otherwise come out on the terminal after the
        // switch.
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        ::dup2(slave_, STDOUT_FILENO);
    }
    // Puts the saved descriptor back before closing the terminal's two ends; the checks skip
    // whatever was not opened.
    ~StdoutOnTerminal() {
        if (saved_ >= 0) {
            ::dup2(saved_, STDOUT_FILENO);
            ::close(saved_);
        }
        if (master_ >= 0) ::close(master_);
        if (slave_ >= 0) ::close(slave_);
    }
    bool ok() const { return saved_ >= 0; }

private:
    int master_ = -1, slave_ = -1, saved_ = -1;
};

// Sets or clears NO_COLOR, restoring it afterwards.
class NoColor {
public:
    // A null value clears the variable, while "" sets it to an empty text. The old value is copied
    // because the pointer from getenv may not survive the change.
    explicit NoColor(const char* value) {
        if (const char* old = std::getenv("NO_COLOR")) old_ = old;
        if (value)
            ::setenv("NO_COLOR", value, 1);
        else
            ::unsetenv("NO_COLOR");
    }
    ~NoColor() {
        if (old_)
            ::setenv("NO_COLOR", old_->c_str(), 1);
        else
            ::unsetenv("NO_COLOR");
    }

private:
    // Empty when the variable was not set at all, which differs from being set to "" and is
    // restored differently.
    std::optional<std::string> old_;
};

TEST(Colour, OnlyOnATerminalWithoutNoColor) {
    {
        StdoutOnTerminal terminal;
        ASSERT_TRUE(terminal.ok());
        {
            NoColor unset(nullptr);
            // A fresh ProcessIo is built for each check, so it sees the environment and standard
            // output of that moment.
            EXPECT_TRUE(ProcessIo().colour);
        }
        {
            NoColor empty("");  // present, even empty: off
            EXPECT_FALSE(ProcessIo().colour);
        }
    }
    // Cleared again, so that the missing colour is due to the file and not to the variable.
    NoColor unset(nullptr);
    test::capture_stdout([] { EXPECT_FALSE(ProcessIo().colour); });  // a file is no terminal
}

TEST(Streams, LineGoesToStdoutAndNoteToStderr) {
    MemoryIo io;
    // print_note writes its text as given, line feed included; print_line adds the line feed
    // itself.
    print_note(io, "HALVO flight 42 was replaced by a recalculation.\n");
    print_line(io, "Showing 1-2 of 2 flights");
    EXPECT_EQ(io.stdout_text, "Showing 1-2 of 2 flights\n");
    EXPECT_EQ(io.stderr_text, "HALVO flight 42 was replaced by a recalculation.\n");
}

TEST(NoActiveProfile, GeneralKindNamingTheProgram) {
    const Failure failure = no_active_profile_error();
    EXPECT_EQ(failure.kind(), FailureKind::Other);
    EXPECT_EQ(failure.message(), "No active profile. Run `kelvra profile use <name>` first.");
    // The name outlives this test, so it is set back to the default at the end; otherwise later
    // tests in the same process would see kelvra-beta.
    set_program_name("kelvra-beta");
    EXPECT_EQ(no_active_profile_error().message(),
              "No active profile. Run `kelvra-beta profile use <name>` first.");
    set_program_name(std::string(kDefaultProgramName));
}

}  // namespace
}  // namespace kelvra
