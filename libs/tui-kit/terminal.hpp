#pragma once
// The full-screen state of a terminal: entered once before the first frame, always left,
// also on an exception, std::terminate or a signal.
#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvra {

struct TerminalSize {
    std::uint16_t columns = 0, rows = 0;
};

// What one wait for input brought.
struct TerminalInput {
    std::string bytes;          // may be empty
    bool resized = false;       // SIGWINCH arrived
    int stop_signal = 0;        // SIGINT, SIGTERM, SIGHUP or SIGQUIT arrived: leave, then reraise_signal
    bool closed = false;        // the input reached its end or failed
    bool redraw = false;        // entered again after a stop: the whole screen, not a diff
};

// The few things the kit asks of a terminal; PosixTerminal is the real one, tests use a fake.
class TerminalPort {
public:
    virtual ~TerminalPort() = default;
    // Raw mode: keys one by one, no echo, no line editing, no signal keys. Remembers the
    // settings before it so raw_mode_off can put them back. Returns an error text or none.
    virtual std::optional<std::string> raw_mode_on() = 0;
    virtual void raw_mode_off() = 0;
    virtual bool write(std::string_view bytes) = 0;
    // The bytes that take the view's screen down, when leaving it for good.
    virtual void write_leaving(std::string_view bytes) { write(bytes); }
    virtual std::optional<TerminalSize> size() = 0;
    // Waits at most `timeout_ms` (-1: no limit) for input, a resize or a stop signal.
    virtual TerminalInput wait_input(int timeout_ms) = 0;
};

// The terminal on two descriptors the face gives (normally 0 and 1). Only one may be
// entered at a time: it is the one the emergency restore puts back.
// Job control happens inside wait_input: on SIGTSTP, SIGTTIN or SIGTTOU from the user it
// leaves the terminal and stops the process; continued in the foreground it enters the
// terminal again and reports `redraw`; continued in the background it draws nothing (writes
// are dropped, input is not read) until the shell brings it to the foreground; left for good
// there, it takes down a screen that a SIGSTOP left up, and leaves the modes to the shell.
// Entered from the background, raw_mode_on waits, stopped as the kernel stops it, for the
// foreground, or fails once a StopSignalHold keeps an ending signal.
class PosixTerminal final : public TerminalPort {
public:
    PosixTerminal(int in_fd, int out_fd);
    ~PosixTerminal() override;
    PosixTerminal(const PosixTerminal&) = delete;
    PosixTerminal& operator=(const PosixTerminal&) = delete;

    std::optional<std::string> raw_mode_on() override;
    void raw_mode_off() override;
    bool write(std::string_view bytes) override;
    void write_leaving(std::string_view bytes) override;
    std::optional<TerminalSize> size() override;
    TerminalInput wait_input(int timeout_ms) override;

private:
    void stop_for_job_control(int signal_number);
    bool settle_after_continue();
    bool enter_again();

    int in_fd_, out_fd_;
    bool raw_ = false;
    bool resumed_self_ = false;  // the SIGCONT of our own stop is still to be read
};

// Enters raw mode, the alternate screen, a hidden cursor and bracketed paste; on a failure
// after raw mode, leaves again. The first call installs the restore on std::terminate and on
// SIGINT, SIGTERM, SIGHUP, SIGQUIT (through a self-pipe, seen by wait_input), SIGWINCH,
// SIGSEGV and SIGABRT (restored with async-signal-safe writes, then raised again), and the
// job-control handlers of SIGTSTP, SIGTTIN, SIGTTOU and SIGCONT. Returns an error text.
std::optional<std::string> enter_terminal(TerminalPort& port);

// Bracketed paste off, the normal screen, the cursor shown, raw mode off. Never fails.
void leave_terminal(TerminalPort& port);

// Leaves on scope exit, whatever way the scope is left.
class TerminalGuard {
public:
    explicit TerminalGuard(TerminalPort& port) : port_(port) {}
    ~TerminalGuard() { leave_terminal(port_); }
    TerminalGuard(const TerminalGuard&) = delete;
    TerminalGuard& operator=(const TerminalGuard&) = delete;

private:
    TerminalPort& port_;
};

// The default action of a stop signal, after the view has left the terminal; the fatal
// cleanup runs first.
[[noreturn]] void reraise_signal(int signal_number);

// A view owns SIGINT, SIGTERM, SIGHUP and SIGQUIT from before it enters the terminal until
// its last writes after leaving it (a file it saves) are done: a signal arriving meanwhile,
// on any thread, ends its loop instead of the process and is kept. release() then ends the
// process by the first one kept, as that signal would have. One hold at a time.
class StopSignalHold {
public:
    StopSignalHold();
    ~StopSignalHold() { release(); }
    StopSignalHold(const StopSignalHold&) = delete;
    StopSignalHold& operator=(const StopSignalHold&) = delete;

    void release();

private:
    bool held_ = true;
};

// Cleanup run on a fatal signal and on std::terminate, after the terminal is restored; it
// must be async-signal-safe. One at a time; nullptr removes it.
void set_fatal_cleanup(void (*cleanup)());

}  // namespace kelvra
