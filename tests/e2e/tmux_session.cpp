/*
 * Runs a program inside a private tmux server and reads back what it did. The constructor composes
 * one shell command line, which either goes to `sh -c` or is typed at a bash prompt; keys,
 * captures and resizes are then separate tmux client calls, all made through tmux(). Results come
 * back by two routes: the screen by polling captures, and the exit code, terminal settings and
 * redirected output as files the command line leaves in the directory. The server lives until the
 * destructor or close_terminal() kills it.
 */
#include "e2e/tmux_session.hpp"

#include <fstream>
#include <sstream>
#include <thread>

#include "support/process_runner.hpp"

namespace kelvra::test {
namespace {

// Run right after the program: its exit code, then the terminal settings it left.
const std::string kRecordExit = "echo $? > rc.part; stty -g > stty-after; mv rc.part rc";

// Inside single quotes the shell treats everything as plain text except the quote itself, so that
// one is closed, escaped and reopened: it's becomes 'it'\''s'.
std::string shell_quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A file that cannot be opened reads as an empty string, not as an error; program_pid() relies on
// this.
std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

bool TmuxSession::available() { return run_program("tmux", {"-V"}).exit_code == 0; }

TmuxSession::TmuxSession(const std::filesystem::path& dir, const Env& env, const std::vector<std::string>& argv,
                         int width, int height, bool stdout_file, Shell shell, const std::string& stty)
    : dir_(dir), socket_((dir / "tmux.sock").string()) {
    std::string command = "env -i";
    for (const auto& [name, value] : env) command += " " + shell_quote(name + "=" + value);
    for (const auto& arg : argv) command += " " + shell_quote(arg);
    const std::string d = shell_quote(dir.string());
    // The extra stty comes before `stty -g` so that stty-before already includes it. The
    // redirections and the "&" apply to the program alone, the last command of the line.
    const std::string run = "cd " + d + " && " + (stty.empty() ? "" : "stty " + stty + "; ") +
                            "stty -g > stty-before; " + command + (stdout_file ? " > stdout" : "") + " 2> stderr" +
                            (shell == Shell::background_job ? " &" : "");
    const std::vector<std::string> session{"new-session",         "-d", "-x",
                                           std::to_string(width), "-y", std::to_string(height)};
    if (shell == Shell::none) {
        auto args = session;
        // The sleep keeps the pane open after the program has ended; otherwise the session would
        // close with its shell, and the screen and the terminal flags could no longer be asked
        // for.
        args.insert(args.end(), {"sh", "-c", run + "; " + kRecordExit + "; sleep 600"});
        tmux(args);
        return;
    }
    auto args = session;
    args.insert(args.end(), {"env", "-i", "PATH=/usr/bin:/bin", "TERM=xterm-256color", "PS1=$ ", "bash", "--norc",
                             "--noprofile", "-i"});
    tmux(args);
    wait_text("$");  // the prompt; a capture drops its trailing blank
    type_line(run);
}

TmuxSession::~TmuxSession() { tmux({"kill-server"}); }

// Returns only what the client printed; its exit code is dropped. `-f /dev/null` keeps the user's
// own tmux configuration out of the tests.
std::string TmuxSession::tmux(const std::vector<std::string>& args) const {
    std::vector<std::string> all{"-S", socket_, "-f", "/dev/null"};
    all.insert(all.end(), args.begin(), args.end());
    RunOptions options;
    options.env = {{"TERM", "xterm-256color"}};
    options.time_limit = std::chrono::seconds(10);
    return run_program("tmux", all, options).out;
}

void TmuxSession::keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args{"send-keys", "-t", "0"};
    args.insert(args.end(), keys.begin(), keys.end());
    tmux(args);
}

void TmuxSession::type_line(const std::string& line) {
    // With -l the text is sent as characters, so a word that is also a key name is not taken as
    // that key; Enter therefore needs a call of its own.
    tmux({"send-keys", "-t", "0", "-l", line});
    keys({"Enter"});
}

void TmuxSession::foreground_job() { type_line("fg; " + kRecordExit); }

void TmuxSession::close_terminal() { tmux({"kill-server"}); }

void TmuxSession::record_output(const std::string& name) {
    tmux({"pipe-pane", "-O", "-t", "0", "cat >> " + shell_quote((dir_ / name).string())});
}

void TmuxSession::resize(int width, int height) {
    tmux({"resize-window", "-t", "0", "-x", std::to_string(width), "-y", std::to_string(height)});
}

std::string TmuxSession::screen() const { return tmux({"capture-pane", "-p", "-t", "0"}); }

std::string TmuxSession::styled_screen() const { return tmux({"capture-pane", "-p", "-e", "-t", "0"}); }

std::string TmuxSession::display(const std::string& format) const {
    // The trailing newline has to go because callers compare the result with "0" or build a /proc
    // path from it.
    std::string out = tmux({"display-message", "-p", "-t", "0", format});
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

bool TmuxSession::wait_screen(const std::function<bool(const std::string&)>& pred,
                              std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (pred(screen())) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One more look after the deadline, for a change that came during the last sleep.
    return pred(screen());
}

int TmuxSession::wait_exit(std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        // rc is renamed into place last, so once it exists it is complete and stty-after has been
        // written too.
        if (std::filesystem::exists(dir_ / "rc")) return std::stoi(slurp(dir_ / "rc"));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}

// Under Shell::none the pane's process is `sh`, and stoi takes the first pid of its children. Ask
// only while the program runs: before it the child can be stty, after it the sleep.
int TmuxSession::program_pid() const {
    const std::string shell = display("#{pane_pid}");
    const std::string children = slurp("/proc/" + shell + "/task/" + shell + "/children");
    return children.empty() ? -1 : std::stoi(children);
}

std::string TmuxSession::file(const std::string& name) const { return slurp(dir_ / name); }

}  // namespace kelvra::test
