#include "config/config_files.hpp"

#include "core/file_writer.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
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

std::string read_all_and_close(int fd) {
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
    return read_all_and_close(fd);
}

std::optional<std::string> read_config_file_if_present(const std::filesystem::path& path) {
    // Non-blocking open: a pipe in the file's place opens at once instead of waiting for a
    // writer, and is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A file where a folder of the path should be (~/.config as a file): nothing can be there.
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return std::nullopt;
    if (fd < 0) throw_errno(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        throw_errno(err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw std::runtime_error("not a regular file");
    }
    return read_all_and_close(fd);
}

void write_private_file(const std::filesystem::path& path, std::string_view text) {
    const auto dir = path.parent_path();
    if (!dir.empty()) make_private_dirs(dir);

    const WriteTarget target = resolve_write_target(path);
    if (target.kind != WriteTarget::Kind::Missing && target.kind != WriteTarget::Kind::Regular)
        throw std::runtime_error("not a regular file");
    StagedFile staged(target.path, text, 0600);
    staged.commit_replacing(target.path);
    if (target.path.has_parent_path()) sync_dir(target.path.parent_path());
}

std::vector<std::string> config_mode_warnings(const std::filesystem::path& dir, const std::filesystem::path& file) {
    std::vector<std::string> warnings;
    const auto check = [&](const std::filesystem::path& path, bool folder, const std::string& mend) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || folder != S_ISDIR(st.st_mode)) return;
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0) return;
        warnings.push_back(fmt::format("warning: {} is writable by {} (mode {:04o}) and holds API keys; {}",
                                       path.string(), (st.st_mode & S_IWOTH) ? "everyone" : "its group",
                                       st.st_mode & 07777, mend));
    };
    check(dir, true, "run: chmod 700 " + dir.string());
    WriteTarget target;
    try {
        target = resolve_write_target(file);
    } catch (...) {
        return warnings;  // a loop of links: the store's read reports it
    }
    // Whoever may write the target's folder may swap the file, sticky bit or not: the file
    // can go (a cleaner) and another user's take its place; in the folder of a link on the
    // way, the link can be pointed elsewhere. Those folders are not ours to chmod, so the
    // mend is to move what sits there.
    const auto& real = target.path;
    const auto real_dir = real.parent_path();
    std::vector<std::filesystem::path> named = {dir};
    if (!real_dir.empty()) named.push_back(real_dir);
    const auto named_already = [&](const std::filesystem::path& folder) {
        std::error_code ec;
        return std::ranges::any_of(named, [&](const auto& place) { return std::filesystem::equivalent(folder, place, ec); });
    };
    for (const auto& link : target.links) {
        std::error_code ec;
        const auto folder = std::filesystem::canonical(link.has_parent_path() ? link.parent_path() : ".", ec);
        if (ec || named_already(folder)) continue;
        named.push_back(folder);
        check(folder, true, "move " + (folder / link.filename()).string() + " to a private folder");
    }
    std::error_code ec;
    if (!real_dir.empty() && !std::filesystem::equivalent(real_dir, dir, ec))
        check(real_dir, true, "move " + real.string() + " to a private folder");
    check(real, false, "run: chmod 600 " + real.string());
    return warnings;
}

}  // namespace kelvra
