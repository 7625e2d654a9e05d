/*
 * Runs a program with scripted input, environment and home, and collects its output and its exit
 * code or signal. run_program builds the environment, spawns the child on pipes and serves those
 * pipes from one poll loop, so that neither side stalls on a full pipe; then it waits for the
 * child's status. The child leads its own process group, which lets a timeout kill its descendants
 * as well. run_kelvra is the same call with the path of the kelvra binary.
 */
#include "support/process_runner.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include "support/temp_dir.hpp"

extern char** environ;

namespace kelvra::test {

namespace {

using Clock = std::chrono::steady_clock;
using EnvList = std::vector<std::pair<std::string, std::string>>;

// The default argument reads errno at the call. posix_spawn returns its error instead of setting
// errno, so that caller passes the code itself.
[[noreturn]] void fail(const char* what, int error = errno) {
    throw std::system_error(error, std::generic_category(), what);
}

struct Pipe {
    int read_end = -1;
    int write_end = -1;
    Pipe() {
        int fds[2];
        // Close-on-exec keeps these ends out of spawned programs; the dup2 copies made in spawn do
        // not inherit the flag.
        if (pipe2(fds, O_CLOEXEC) != 0) fail("pipe2");
        read_end = fds[0];
        write_end = fds[1];
    }
    ~Pipe() {
        close_read();
        close_write();
    }
    void close_read() {
        if (read_end >= 0) ::close(read_end);
        // -1 marks the end as closed, so the destructor does not close it again and the poll loop
        // leaves it out.
        read_end = -1;
    }
    void close_write() {
        if (write_end >= 0) ::close(write_end);
        write_end = -1;
    }
};

void put(EnvList& env, const std::string& name, const std::string& value) {
    for (auto& entry : env) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    env.emplace_back(name, value);
}

EnvList child_environment(const RunOptions& options, const std::filesystem::path& home) {
    EnvList env;
    if (options.inherit_env) {
        for (char** entry = environ; *entry != nullptr; ++entry) {
            std::string text = *entry;
            std::size_t eq = text.find('=');
            // Splits at the first '=', so A=b=c gives the name A and the value b=c.
            if (eq != std::string::npos) env.emplace_back(text.substr(0, eq), text.substr(eq + 1));
        }
    } else {
        const char* path = std::getenv("PATH");
        env.emplace_back("PATH", path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
    }
    // HOME replaces an inherited one, and options.env comes last so that it can override what is
    // already there, HOME included.
    put(env, "HOME", home.string());
    for (const auto& [name, value] : options.env) put(env, name, value);
    return env;
}

// Reads what is there; false once the pipe has ended.
bool drain(int fd, std::string& into) {
    char buffer[65536];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    // An interrupted read or one with nothing ready is not the end; 0 bytes or another error is.
    return n < 0 && (errno == EINTR || errno == EAGAIN);
}

struct Spawned {
    pid_t pid = -1;
};

Spawned spawn(const std::string& program, const std::vector<std::string>& args, const EnvList& env,
              const RunOptions& options, Pipe* in, Pipe& out, Pipe& err) {
    std::vector<std::string> argv_text{program};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into argv_text, which must be complete before they are taken: growing it
    // could move the strings.
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_text;
    for (const auto& [name, value] : env) env_text.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in != nullptr) {
        posix_spawn_file_actions_adddup2(&actions, in->read_end, 0);
    } else {
        // Without scripted input the child meets end of file at once rather than reading the
        // test's own stdin.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, out.write_end, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write_end, 2);
    // Sockets and pipes of the test process (the hub's among them) stay out of the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::string dir = options.working_dir ? options.working_dir->string() : std::string{};
    if (options.working_dir) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    // run_program ignores SIGPIPE, and an ignored signal stays ignored across exec, so the child
    // is put back to default handling with no signal blocked.
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    // Group 0 means a new group numbered by the child's pid, the one that kill(-child.pid)
    // reaches.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

    Spawned child;
    bool search = program.find('/') == std::string::npos;
    int rc = search ? posix_spawnp(&child.pid, program.c_str(), &actions, &attr, argv.data(), envp.data())
                    : posix_spawn(&child.pid, program.c_str(), &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) fail(("spawning " + program).c_str(), rc);
    return child;
}

}  // namespace

RunResult run_program(const std::string& program, const std::vector<std::string>& args, const RunOptions& options) {
    // A child that exits before reading its input must not take the test down with SIGPIPE.
    static std::once_flag ignore_sigpipe;
    std::call_once(ignore_sigpipe, [] { std::signal(SIGPIPE, SIG_IGN); });

    std::optional<TempDir> temp_home;
    if (!options.home) temp_home.emplace();
    EnvList env = child_environment(options, options.home ? *options.home : temp_home->path());

    std::optional<Pipe> in;
    if (options.stdin_text) in.emplace();
    Pipe out;
    Pipe err;
    Spawned child = spawn(program, args, env, options, in ? &*in : nullptr, out, err);
    // While the parent holds a write end, the matching read end would not report end of file and
    // the loop below would go on.
    out.close_write();
    err.close_write();
    if (in) {
        in->close_read();
        // A child that is slow to read its input must not block the write, or its output would go
        // undrained meanwhile.
        fcntl(in->write_end, F_SETFL, O_NONBLOCK);
        if (options.stdin_text->empty()) in->close_write();
    }

    RunResult result;
    std::size_t written = 0;
    auto deadline = Clock::now() + options.time_limit;
    while (out.read_end >= 0 || err.read_end >= 0) {
        auto now = Clock::now();
        // Works in two stages: with a limit of 10 s the group is killed at 10 s, and a process
        // outside it that still holds a pipe is given up on at about 12 s.
        if (!result.timed_out && now >= deadline) {
            kill(-child.pid, SIGKILL);
            result.timed_out = true;
            // The group is dead; whatever still holds the pipes gets a short grace.
            deadline = now + std::chrono::seconds(2);
            if (in) in->close_write();
        } else if (result.timed_out && now >= deadline) {
            break;
        }
        pollfd fds[3];
        int count = 0;
        auto add = [&](int fd, short events) {
            if (fd >= 0) fds[count++] = pollfd{fd, events, 0};
        };
        add(out.read_end, POLLIN);
        add(err.read_end, POLLIN);
        add(in ? in->write_end : -1, POLLOUT);
        // The cast rounds down, so 0.4 ms left would become 0 and make the loop spin; the extra 1
        // lets poll wait past the deadline.
        auto wait_ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
        int ready = poll(fds, static_cast<nfds_t>(count), static_cast<int>(wait_ms));
        if (ready < 0 && errno != EINTR) fail("poll");
        for (int i = 0; i < count && ready > 0; ++i) {
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == out.read_end) {
                if (!drain(out.read_end, result.out)) out.close_read();
            } else if (fds[i].fd == err.read_end) {
                if (!drain(err.read_end, result.err)) err.close_read();
            } else {
                const std::string& text = *options.stdin_text;
                // This may take just part of the text; written carries the offset to the next
                // round. If the child has closed its input the write fails with EPIPE, which ends
                // the feeding without failing the run.
                ssize_t n = ::write(in->write_end, text.data() + written, text.size() - written);
                if (n > 0) written += static_cast<std::size_t>(n);
                bool broken = n < 0 && errno != EAGAIN && errno != EINTR;
                if (broken || written == text.size()) in->close_write();
            }
        }
    }
    // Until waitpid collects the child its pid cannot be reused, so the group number still means
    // this run.
    if (result.timed_out) kill(-child.pid, SIGKILL);

    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

std::filesystem::path kelvra_binary() {
    // An empty KELVRA_BIN counts as unset.
    if (const char* bin = std::getenv("KELVRA_BIN"); bin != nullptr && *bin != '\0') return bin;
    return std::filesystem::path(KELVRA_BINARY_DIR) / "bin" / "kelvra";
}

RunResult run_kelvra(const std::vector<std::string>& args, const RunOptions& options) {
    return run_program(kelvra_binary().string(), args, options);
}

}  // namespace kelvra::test
