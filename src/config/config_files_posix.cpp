#include "config/config_files.hpp"

#include "core/file_writer.hpp"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvra {
namespace {

[[noreturn]] void throw_errno(int err) {
    throw std::system_error(err, std::generic_category());
}

// mkdir -p with private modes for the folders it makes; folders that exist are left alone.
void make_private_dirs(const std::filesystem::path& dir) {
    std::filesystem::path prefix;
    for (const auto& part : dir) {
        prefix /= part;
        if (::mkdir(prefix.c_str(), 0700) == 0) continue;
        const int err = errno;
        struct stat st {};
        if (err == EEXIST && ::stat(prefix.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        throw_errno(err == EEXIST ? ENOTDIR : err);
    }
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail.
void sync_dir(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::filesystem::path> user_home_dir(const Environment& env) {
    if (const auto home = env.get("HOME"); home && !home->empty()) return std::filesystem::path(*home);
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found ||
        !found->pw_dir || !*found->pw_dir) {
        return std::nullopt;
    }
    return std::filesystem::path(found->pw_dir);
}

std::filesystem::path config_dir(const Environment& env) {
    auto home = user_home_dir(env);
    if (!home) throw std::runtime_error("cannot determine home directory");
    return *home / ".config" / "kelvra";
}

std::string read_text_file(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw_errno(errno);
    std::string text;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            throw_errno(err);
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

void write_private_file(const std::filesystem::path& path, std::string_view text) {
    const auto dir = path.parent_path();
    if (!dir.empty()) make_private_dirs(dir);

    StagedFile staged(path, text, 0600);
    staged.commit_replacing(path);
    if (!dir.empty()) sync_dir(dir);
}

}  // namespace kelvra
