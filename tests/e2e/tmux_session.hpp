#pragma once
// A program run in a detached tmux session on a private socket: keys are typed into it and
// the screen is read back, polling for text instead of sleeping.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kelvra::test {

class TmuxSession {
public:
    using Env = std::vector<std::pair<std::string, std::string>>;
    // `none`: the program under `sh -c`, which has no job control. `job_control`: typed into an
    // interactive bash that stops and resumes it as a job; its exit code and the settings
    // after it are recorded only by foreground_job(), since a stopped job lets the typed
    // line go on. `background_job`: the same, started with "&".
    enum class Shell { none, job_control, background_job };
    static bool available();

    // Runs `argv` with exactly `env` (nothing inherited) in `dir`, standard error into
    // dir/stderr, then records its exit code in dir/rc and the terminal settings before and
    // after it in dir/stty-before and dir/stty-after. `stdout_file` sends standard output
    // to dir/stdout instead of the screen. `stty` (arguments of stty, such as "tostop") sets
    // the terminal before the settings are recorded.
    TmuxSession(const std::filesystem::path& dir, const Env& env, const std::vector<std::string>& argv, int width = 120,
                int height = 30, bool stdout_file = false, Shell shell = Shell::none, const std::string& stty = {});
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    void keys(const std::vector<std::string>& keys);  // tmux key names ("q", "C-c", "Escape")
    void type_line(const std::string& line);          // typed as it is, then Enter
    // Shell::job_control: `fg`, then the exit code and the settings recorded as for Shell::none.
    void foreground_job();
    std::string screen() const;
    std::string styled_screen() const;  // with the colours, as escape sequences
    // Kills the server, as a closing window does: the pty hangs up under the program.
    void close_terminal();
    void resize(int width, int height);
    // From now on, every byte the program writes to the terminal is appended to dir/name.
    void record_output(const std::string& name);
    // Polls the screen until `pred` holds; false after `limit`.
    bool wait_screen(const std::function<bool(const std::string&)>& pred,
                     std::chrono::milliseconds limit = std::chrono::seconds(15)) const;
    bool wait_text(const std::string& text) const {
        return wait_screen([&](const std::string& s) { return s.find(text) != std::string::npos; });
    }
    // The program's exit code, once it ended (-1 when it did not end in time).
    int wait_exit(std::chrono::milliseconds limit = std::chrono::seconds(15)) const;
    // The pid of the program, a child of the session's shell.
    int program_pid() const;
    std::string display(const std::string& format) const;
    std::string file(const std::string& name) const;

private:
    std::string tmux(const std::vector<std::string>& args) const;
    std::filesystem::path dir_;
    std::string socket_;
};

}  // namespace kelvra::test
