#include "tui-kit/terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <mutex>
#include <utility>

namespace kelvra {
namespace {

constexpr std::string_view kEnterBytes = "\x1b[?1049h\x1b[?25l\x1b[?2004h\x1b[H\x1b[2J";
constexpr std::string_view kLeaveBytes = "\x1b[0m\x1b[?2004l\x1b[?1049l\x1b[?25h";

// What the emergency restore and the handlers need, readable from a signal handler.
// Armed: the terminal is in the view's modes and must be put back on a fatal path.
// Left: the view left it for a job-control stop (or found itself in the background) and
// enters it again once in the foreground; until then its writes are dropped.
// Screen up: the view's screen (alternate screen, hidden cursor, bracketed paste) may be on
// the terminal and nobody has written its leaving bytes yet; a stop that cannot be caught
// (SIGSTOP) leaves it up even once the view is behind the shell.
// Held: a view owns the stop signals; the first one is kept for StopSignalHold::release.
std::atomic<bool> g_term_armed{false};
std::atomic<bool> g_term_left{false};
std::atomic<bool> g_term_screen_up{false};
std::atomic<bool> g_term_held{false};
std::atomic<int> g_term_kept{0};
std::atomic<int> g_term_in_fd{-1};
std::atomic<int> g_term_out_fd{-1};
termios g_term_saved{};
termios g_term_raw{};  // as the terminal reported it back, to tell our modes from the shell's
std::atomic<void (*)()> g_term_cleanup{nullptr};
int g_term_pipe[2] = {-1, -1};
std::once_flag g_term_install_once;
std::terminate_handler g_term_previous_terminate = nullptr;

// An interrupted terminal call is made again, unless the view is ending: then the stop that
// interrupted it (SIGTTOU from the background) would only come back, for ever.
bool term_try_again() { return errno == EINTR && g_term_kept.load() == 0; }

void term_write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && term_try_again()) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The view's leaving bytes, once, from the foreground or behind the shell: with SIGTTOU
// blocked, `stty tostop` lets them through instead of stopping the process. Only bytes:
// the terminal's modes are the shell's in the background. Async-signal-safe.
void term_take_screen_down(int fd, std::string_view bytes) {
    if (!g_term_screen_up.exchange(false)) return;
    sigset_t ttou, before;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::pthread_sigmask(SIG_BLOCK, &ttou, &before);
    term_write_all(fd, bytes);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// A terminal that is not our controlling one (tcgetpgrp fails) has no job control: it
// counts as the foreground. Async-signal-safe.
bool term_in_background(int fd) {
    const pid_t foreground = ::tcgetpgrp(fd);
    return foreground >= 0 && foreground != ::getpgrp();
}

void term_notify(int sig) {
    if (g_term_pipe[1] < 0) return;
    const char byte = static_cast<char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(g_term_pipe[1], &byte, 1);
}

// Async-signal-safe: only tcsetattr, write and the cleanup hook. From the background the
// shell has the terminal and its modes: only a screen still up is taken down.
void term_emergency_restore() {
    if (g_term_armed.exchange(false) && !term_in_background(g_term_in_fd.load()))
        ::tcsetattr(g_term_in_fd.load(), TCSANOW, &g_term_saved);
    term_take_screen_down(g_term_out_fd.load(), kLeaveBytes);
    if (auto cleanup = g_term_cleanup.load()) cleanup();
}

// The default action of a job-control stop, now and on this thread, so that a call the
// kernel stopped us for (a tcsetattr from the background) returns only once continued. In
// an orphaned process group the kernel drops the signal and this returns at once.
void term_stop_now(int sig) {
    struct sigaction ours {};
    struct sigaction stop_default {};
    stop_default.sa_handler = SIG_DFL;
    sigemptyset(&stop_default.sa_mask);
    ::sigaction(sig, &stop_default, &ours);
    sigset_t only, before;
    sigemptyset(&only);
    sigaddset(&only, sig);
    ::sigprocmask(SIG_UNBLOCK, &only, &before);
    ::raise(sig);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    ::sigaction(sig, &ours, nullptr);
}

void term_on_stop_or_resize(int sig) {
    const int saved_errno = errno;
    if (sig == SIGWINCH || g_term_armed.load() || g_term_held.load()) {
        int none = 0;
        if (sig != SIGWINCH && g_term_held.load()) g_term_kept.compare_exchange_strong(none, sig);
        term_notify(sig);
    } else {
        // No view is running to end its loop: behave as if the signal were not caught.
        if (auto cleanup = g_term_cleanup.load()) cleanup();
        ::signal(sig, SIG_DFL);
        ::raise(sig);
    }
    errno = saved_errno;
}

// A user's stop while a view is on screen goes to the thread that draws, so that it leaves
// the terminal between two frames; any other one (the kernel's, for a background process
// touching the terminal) stops the process right here. A view that is ending stops no more:
// the call the kernel stopped fails with EINTR, and the view goes on to its end.
void term_on_job_stop(int sig) {
    if (g_term_kept.load() != 0) return;
    const int saved_errno = errno;
    if (g_term_armed.load() && !term_in_background(g_term_in_fd.load())) {
        term_notify(sig);
    } else {
        term_stop_now(sig);
    }
    errno = saved_errno;
}

// Also after SIGSTOP, which cannot be caught: the shell may have left the terminal cooked.
// Continued in the background, the view stops drawing before its next frame.
void term_on_continue(int) {
    const int saved_errno = errno;
    if (g_term_armed.load() || g_term_left.load()) {
        if (term_in_background(g_term_in_fd.load())) {
            g_term_left.store(true);
            g_term_armed.store(false);
        }
        term_notify(SIGCONT);
    }
    errno = saved_errno;
}

bool term_same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

void term_on_fatal(int sig) {
    term_emergency_restore();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void term_on_terminate() {
    term_emergency_restore();
    if (g_term_previous_terminate != nullptr) g_term_previous_terminate();
    std::abort();
}

void term_install() noexcept {
    if (::pipe(g_term_pipe) == 0) {
        for (int fd : g_term_pipe) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    // SA_RESTART: a file being saved goes on. Not for the kernel's stops of a background
    // terminal call: continued, the call fails with EINTR and its caller decides whether to
    // make it again (and be stopped again) or to end, as an ending signal came meanwhile.
    // Ending signals that come together run their handlers one after the other, so the one
    // delivered first is the one kept (nested, the later one would get in first).
    sigset_t none, ending;
    sigemptyset(&none);
    sigemptyset(&ending);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, sig);
    const auto install = [](void (*handler)(int), int flags, const sigset_t& mask, std::initializer_list<int> signals) {
        struct sigaction action {};
        action.sa_handler = handler;
        action.sa_flags = flags;
        action.sa_mask = mask;
        for (int sig : signals) ::sigaction(sig, &action, nullptr);
    };
    install(term_on_stop_or_resize, SA_RESTART, ending, {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH});
    install(term_on_job_stop, SA_RESTART, none, {SIGTSTP});
    install(term_on_job_stop, 0, none, {SIGTTIN, SIGTTOU});
    install(term_on_continue, SA_RESTART, none, {SIGCONT});
    struct sigaction fatal {};
    fatal.sa_handler = term_on_fatal;
    sigemptyset(&fatal.sa_mask);
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::sigaction(sig, &fatal, nullptr);
    g_term_previous_terminate = std::set_terminate(term_on_terminate);
}

std::string term_errno_text(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

PosixTerminal::PosixTerminal(int in_fd, int out_fd) : in_fd_(in_fd), out_fd_(out_fd) {}

PosixTerminal::~PosixTerminal() { raw_mode_off(); }

std::optional<std::string> PosixTerminal::raw_mode_on() {
    g_term_in_fd.store(in_fd_);
    g_term_out_fd.store(out_fd_);
    termios raw{};
    // From the background the kernel stops us at tcsetattr until the shell gives us the
    // terminal. The modes to put back are read again then: while we waited they were the
    // shell's line editor's, not those it hands over with the terminal.
    for (;;) {
        termios saved{};
        if (::tcgetattr(in_fd_, &saved) != 0) return term_errno_text("cannot enter raw mode");
        raw = saved;
        raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
        raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        raw.c_cflag |= CS8;
        raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        g_term_saved = saved;
        if (::tcsetattr(in_fd_, TCSAFLUSH, &raw) == 0) break;
        if (!term_try_again()) return term_errno_text("cannot enter raw mode");
    }
    if (::tcgetattr(in_fd_, &g_term_raw) != 0) g_term_raw = raw;
    raw_ = true;
    resumed_self_ = false;
    g_term_armed.store(true);
    g_term_left.store(false);
    g_term_screen_up.store(true);  // the entering bytes follow
    return std::nullopt;
}

void PosixTerminal::raw_mode_off() {
    if (!raw_) return;
    raw_ = false;
    g_term_armed.store(false);
    // Left for a stop, or behind the shell in the background, the terminal and its modes are
    // the shell's; staying left also drops any frame that follows.
    if (term_in_background(in_fd_)) g_term_left.store(true);
    if (!g_term_left.load()) ::tcsetattr(in_fd_, TCSANOW, &g_term_saved);
}

bool PosixTerminal::write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (g_term_left.load()) return true;  // the shell's screen now; the view redraws on return
        const ssize_t n = ::write(out_fd_, bytes.data(), bytes.size());
        if (n < 0 && term_try_again()) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Also behind the shell, where write drops everything: after a stop that could not be
// caught (SIGSTOP) the shell's prompt is still on the view's screen.
void PosixTerminal::write_leaving(std::string_view bytes) { term_take_screen_down(out_fd_, bytes); }

std::optional<TerminalSize> PosixTerminal::size() {
    winsize ws{};
    if (::ioctl(out_fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return std::nullopt;
    return TerminalSize{ws.ws_col, ws.ws_row};
}

TerminalInput PosixTerminal::wait_input(int timeout_ms) {
    TerminalInput result;
    // Left, the input is the shell's: reading it from the background would stop the process.
    const bool left = g_term_left.load();
    pollfd fds[2] = {{g_term_pipe[0], POLLIN, 0}, {in_fd_, POLLIN, 0}};
    const int ready = ::poll(fds, left ? 1 : 2, timeout_ms);
    if (ready < 0) return result;  // a signal: its byte is read next time
    int job_stop = 0;
    bool continued = false;
    if ((fds[0].revents & POLLIN) != 0) {
        char sigs[64];
        const ssize_t n = ::read(g_term_pipe[0], sigs, sizeof sigs);
        for (ssize_t i = 0; i < n; ++i) {
            switch (sigs[i]) {
                case SIGWINCH: result.resized = true; break;
                case SIGCONT: continued = true; break;
                case SIGTSTP:
                case SIGTTIN:
                case SIGTTOU: job_stop = sigs[i]; break;
                default: result.stop_signal = sigs[i];
            }
        }
    }
    if (result.stop_signal == 0 && raw_) {
        if (job_stop != 0) {
            stop_for_job_control(job_stop);
            result.redraw = resumed_self_ = enter_again();
            return result;
        }
        if (continued || left) result.redraw = settle_after_continue();
    }
    if (left || g_term_left.load()) return result;
    if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) {
        char buf[4096];
        const ssize_t n = ::read(in_fd_, buf, sizeof buf);
        if (n > 0) result.bytes.assign(buf, static_cast<std::size_t>(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN)) result.closed = true;
    }
    return result;
}

// Leaves the terminal as leave_terminal does (unless already left), then stops until
// continued.
void PosixTerminal::stop_for_job_control(int signal_number) {
    if (!g_term_left.exchange(true)) {
        g_term_armed.store(false);
        if (!term_in_background(in_fd_)) {
            ::tcsetattr(in_fd_, TCSANOW, &g_term_saved);
            term_take_screen_down(out_fd_, kLeaveBytes);
        }
    }
    term_stop_now(signal_number);
}

// After a SIGCONT, or while left: in the foreground the terminal is the view's again.
bool PosixTerminal::settle_after_continue() {
    if (g_term_left.load()) return enter_again();
    if (term_in_background(in_fd_)) {
        g_term_left.store(true);
        g_term_armed.store(false);
        return false;
    }
    termios now{};
    if (::tcgetattr(in_fd_, &now) != 0) return false;  // hung up
    // Our own resume entered already; any other continue may follow a shell's prompt drawn
    // over the screen, even when the shell put our modes back.
    if (std::exchange(resumed_self_, false) && term_same_modes(now, g_term_raw)) return false;
    return enter_again();
}

bool PosixTerminal::enter_again() {
    if (term_in_background(in_fd_) || ::tcsetattr(in_fd_, TCSANOW, &g_term_raw) != 0) return false;
    g_term_armed.store(true);
    g_term_left.store(false);
    g_term_screen_up.store(true);
    term_write_all(out_fd_, kEnterBytes);
    return true;
}

std::optional<std::string> enter_terminal(TerminalPort& port) {
    std::call_once(g_term_install_once, term_install);
    if (auto error = port.raw_mode_on()) return error;
    if (!port.write(kEnterBytes)) {
        const std::string error = term_errno_text("cannot switch to the full screen");
        leave_terminal(port);
        return error;
    }
    return std::nullopt;
}

void leave_terminal(TerminalPort& port) {
    port.raw_mode_off();
    port.write_leaving(kLeaveBytes);
}

void reraise_signal(int signal_number) {
    // The signal skips every destructor still to run: what they would remove goes now.
    if (auto cleanup = g_term_cleanup.load()) cleanup();
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
    std::_Exit(128 + signal_number);
}

void set_fatal_cleanup(void (*cleanup)()) { g_term_cleanup.store(cleanup); }

StopSignalHold::StopSignalHold() {
    std::call_once(g_term_install_once, term_install);
    g_term_kept.store(0);
    g_term_held.store(true);
}

void StopSignalHold::release() {
    if (!std::exchange(held_, false)) return;
    g_term_held.store(false);
    if (const int kept = g_term_kept.exchange(0)) reraise_signal(kept);
}

}  // namespace kelvra
