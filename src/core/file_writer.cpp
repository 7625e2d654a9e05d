/*
 * Puts a whole text at a path, either replacing what is there or taking a name that is still free.
 * Both ways fill a StagedFile beside the target and only then give it the final name, so a
 * half-written file does not appear there. For a replacing write, resolve_write_target first
 * follows the links and decides whether staging applies; descriptors and other special files are
 * written directly. System errors travel up as std::system_error, and the saving functions wrap
 * them in a Context that names the path.
 */
#include "core/file_writer.hpp"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/error_links.hpp"
#include "core/failure.hpp"

namespace kelvra {
namespace {

constexpr int kNumberedVariants = 100;
constexpr int kMaxLinkHops = 40;  // as the kernel allows

[[noreturn]] void throw_file_errno(int err) { throw std::system_error(err, std::generic_category()); }

std::string staging_suffix() {
    static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device rd;
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string s;
    for (int i = 0; i < 12; ++i) s += kAlphabet[pick(rd)];
    return s;
}

void write_whole(int fd, std::string_view text) {
    while (!text.empty()) {
        // write may take only part of the text, so the loop drops what was accepted and sends the
        // rest. A call interrupted by a signal is repeated.
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw_file_errno(errno);
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Opens an existing non-regular file (a pipe, a terminal) and writes to it directly.
void write_in_place(const std::filesystem::path& path, std::string_view content) {
    // Without O_CREAT, a file that has vanished since it was looked at is an error. O_NOCTTY keeps
    // a terminal opened here from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw_file_errno(errno);
    try {
        write_whole(fd, content);
    } catch (...) {
        ::close(fd);
        throw;
    }
    // close can report a write error that was delayed until now, so its result counts.
    if (::close(fd) != 0) throw_file_errno(errno);
}

std::optional<std::string> real_path(const char* path) {
    // Given a null buffer, realpath allocates the result with malloc, hence the free below.
    char* resolved = ::realpath(path, nullptr);
    if (!resolved) return std::nullopt;
    std::string text(resolved);
    std::free(resolved);
    return text;
}

// The descriptor number when `link` is an entry of this process's (or this thread's)
// descriptor folder in /proc, however it was reached (/dev/fd is a link to it).
std::optional<int> own_descriptor(const std::filesystem::path& link) {
    const std::string name = link.filename().string();
    int number = -1;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    // from_chars stops at the first non-digit, so "3x" is ruled out by checking that the whole
    // name was used.
    if (name.empty() || ec != std::errc{} || end != name.data() + name.size() || number < 0) return std::nullopt;
    // Only the folder is resolved; resolving the entry itself would lead to the file behind the
    // descriptor. For "/dev/fd/3" the folder becomes "/proc/<pid>/fd", the same as for
    // /proc/self/fd.
    const auto folder = real_path(link.has_parent_path() ? link.parent_path().c_str() : ".");
    if (!folder || !folder->starts_with("/proc/")) return std::nullopt;
    for (const char* own : {"/proc/self/fd", "/proc/thread-self/fd"})
        if (real_path(own) == folder) return number;
    return std::nullopt;
}

std::filesystem::path link_target(const std::filesystem::path& link) {
    std::string text(PATH_MAX, '\0');
    const ssize_t n = ::readlink(link.c_str(), text.data(), text.size());
    if (n < 0) throw_file_errno(errno);
    // readlink cuts a long target without an error, so a full buffer is treated as too long.
    if (static_cast<std::size_t>(n) >= text.size()) throw_file_errno(ENAMETOOLONG);
    text.resize(static_cast<std::size_t>(n));
    const std::filesystem::path target(text);
    // Not normalised: "dir/../x" must go through dir as the kernel would.
    return target.is_absolute() ? target : link.parent_path() / target;
}

// A NUL is refused because the system calls would end the name there.
bool is_plain_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

StagedFile::StagedFile(const std::filesystem::path& target, std::string_view content, mode_t mode) {
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp_ = target;
        // The extension is replaced, so "out/a.eff" is staged as "out/a.tmp-" plus twelve random
        // characters. Staying in the same folder lets the later link or rename work within one
        // file system.
        temp_.replace_extension("tmp-" + staging_suffix());
        fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // Only a name collision is retried, for nine names at most; other errors end the attempt
        // at once.
        if (fd < 0 && (errno != EEXIST || attempt >= 8)) throw_file_errno(errno);
    }
    try {
        write_whole(fd, content);
        // The data is forced to disk before the file can take its final name, so a crash should
        // not leave that name on an empty file.
        if (::fsync(fd) != 0) throw_file_errno(errno);
        const int rc = ::close(fd);
        // Cleared before the result is checked, so the handler below does not close the same
        // descriptor twice.
        fd = -1;
        if (rc != 0) throw_file_errno(errno);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the descriptor and the
        // temporary file are cleaned up here.
        if (fd >= 0) ::close(fd);
        ::unlink(temp_.c_str());
        throw;
    }
}

StagedFile::~StagedFile() {
    if (!committed_) ::unlink(temp_.c_str());
}

void StagedFile::commit_replacing(const std::filesystem::path& target) {
    if (::rename(temp_.c_str(), target.c_str()) != 0) throw_file_errno(errno);
    committed_ = true;
}

bool StagedFile::commit_if_free(const std::filesystem::path& target) {
    // link fails if the name exists, which makes check and claim one step; another process cannot
    // slip in between. On success the file has two names until the temporary one is removed.
    if (::link(temp_.c_str(), target.c_str()) == 0) {
        ::unlink(temp_.c_str());
        committed_ = true;
        return true;
    }
    const int err = errno;
    // The staged file stays uncommitted, so the caller can offer it another name.
    if (err == EEXIST) return false;
    // File systems without hard links: a rename that refuses to replace.
    if (err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == EXDEV || err == EMLINK) {
        if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            committed_ = true;
            return true;
        }
        if (errno == EEXIST) return false;
        throw_file_errno(errno);
    }
    throw_file_errno(err);
}

WriteTarget resolve_write_target(const std::filesystem::path& path) {
    WriteTarget target;
    target.path = path;
    const auto found = [&](WriteTarget::Kind kind) {
        target.kind = kind;
        return target;
    };
    // Up to 40 links are followed; a 41st ends the loop with ELOOP.
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat st {};
        // lstat looks at the link itself; stat would skip past it and hide descriptor names.
        if (::lstat(target.path.c_str(), &st) != 0) {
            if (errno == ENOENT) return found(WriteTarget::Kind::Missing);
            throw_file_errno(errno);
        }
        if (S_ISLNK(st.st_mode)) {
            // Tested before following. "/dev/stdout" is first followed as an ordinary link to
            // "/proc/self/fd/1", which is then recognised as descriptor 1.
            if (const auto fd = own_descriptor(target.path)) {
                target.descriptor = *fd;
                return found(WriteTarget::Kind::Descriptor);
            }
            target.links.push_back(target.path);
            target.path = link_target(target.path);
            continue;
        }
        if (S_ISREG(st.st_mode)) {
            // The mask keeps the set-id and sticky bits along with the read, write and execute
            // bits.
            target.mode = st.st_mode & 07777;
            return found(WriteTarget::Kind::Regular);
        }
        return found(WriteTarget::Kind::Other);
    }
    throw_file_errno(ELOOP);
}

bool lands_in_descriptor(const std::filesystem::path& path, int descriptor) {
    struct stat named {}, held {};
    if (::stat(path.c_str(), &named) != 0 || ::fstat(descriptor, &held) != 0) return false;
    // Device and inode together identify a file, so a hard link under another name matches too.
    return named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

void write_file_replacing(const std::filesystem::path& path, std::string_view content) {
    const WriteTarget target = resolve_write_target(path);
    switch (target.kind) {
        case WriteTarget::Kind::Descriptor:
            // Where the shell put it, at its offset: `>> log` appends, `> file` fills it.
            write_whole(target.descriptor, content);
            return;
        case WriteTarget::Kind::Other:
            write_in_place(target.path, content);
            return;
        case WriteTarget::Kind::Missing:
        case WriteTarget::Kind::Regular:
            break;
    }
    StagedFile staged(target.path, content, 0666);
    // The mode given to open is narrowed by the umask, so the old bits are set explicitly. Doing
    // it after the rename would briefly show the file with the default bits.
    if (target.kind == WriteTarget::Kind::Regular) ::chmod(staged.path().c_str(), target.mode);
    staged.commit_replacing(target.path);
}

NameParts split_file_name(std::string_view file_name) {
    const auto dot = file_name.rfind('.');
    // "a.tar.gz" splits into "a.tar" and ".gz", while ".profile" is all stem. Both parts are views
    // into the argument's text.
    if (dot == std::string_view::npos || dot == 0) return {file_name, {}};
    return {file_name.substr(0, dot), file_name.substr(dot)};
}

std::filesystem::path free_output_path(const std::filesystem::path& folder, std::string_view file_name,
                                       std::string_view content) {
    if (!is_plain_name(file_name))
        throw Failure(FailureKind::Other, fmt::format("not a plain file name: \"{}\"", file_name));
    const auto parts = split_file_name(file_name);
    auto candidate_of = [&](int attempt) {
        if (attempt == 0) return folder / std::string(file_name);
        return folder / fmt::format("{}-{}{}", parts.stem, attempt, parts.extension);
    };
    // Staged once, outside the loop, so trying many names does not write the content again. If no
    // name is free, its destructor removes the temporary file.
    std::optional<StagedFile> staged;
    try {
        staged.emplace(candidate_of(0), content, 0666);
    } catch (...) {
        std::throw_with_nested(Context("creating " + candidate_of(0).string()));
    }
    // Attempt 0 is the plain name, so 101 names are tried in all.
    for (int attempt = 0; attempt <= kNumberedVariants; ++attempt) {
        const auto candidate = candidate_of(attempt);
        try {
            if (staged->commit_if_free(candidate)) return candidate;
        } catch (...) {
            std::throw_with_nested(Context("creating " + candidate.string()));
        }
    }
    throw Failure(FailureKind::Other, fmt::format("{} and {} numbered variants already exist in {}; use --output",
                                                  file_name, kNumberedVariants, folder.string()));
}

std::string save_downloaded_file(const std::optional<std::string>& output, std::string_view file_name,
                                 std::string_view content) {
    if (!output) return free_output_path(".", file_name, content).string();
    const std::filesystem::path target(*output);
    std::error_code ec;
    // A trailing "/" asks for a folder even if none exists: a missing "out/" is created, a missing
    // "out" becomes a file.
    if (std::filesystem::is_directory(target, ec) || (!output->empty() && output->back() == '/')) {
        // The error_code form: the throwing one repeats the path the context already names.
        std::error_code created;
        std::filesystem::create_directories(target, created);
        if (created) {
            try {
                // Thrown and caught at once because throw_with_nested takes as its cause the
                // exception being handled.
                throw std::system_error(created);
            } catch (...) {
                std::throw_with_nested(Context("creating " + *output));
            }
        }
        return free_output_path(target, file_name, content).string();
    }
    try {
        write_file_replacing(target, content);
    } catch (...) {
        std::throw_with_nested(Context("writing " + *output));
    }
    return *output;
}

}  // namespace kelvra
