/*
 * Opens a web address by writing it into a temporary redirect page and handing the page's path to
 * a launcher, by default launch_url_handler, which spawns xdg-open. UrlOpener::open_url creates
 * the folder on first use, writes the page, launches, sweeps expired pages and then records the
 * new one. Paths are also kept in fixed global arrays, so that a fatal-signal handler can remove
 * what a normal shutdown would. Started handlers sit in a global list and are reaped on later
 * launches.
 */
#include "tui-kit/url_opener.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <cctype>
#include <random>

#include "text-fmt/url_redaction.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/spawn_posix.hpp"
#include "tui-kit/terminal.hpp"


namespace kelvra {
namespace {

// The launcher does not wait for the browser, so a page has to outlive the call that opened it.
constexpr auto kPageLifetime = std::chrono::seconds(60);
constexpr int kNameTries = 65536;

// Page paths, then their folders, for the fatal-signal cleanup: fixed storage, readable
// without allocating.
constexpr int kSignalSlots = 64;
constexpr int kFolderSlots = 8;
// Static storage starts zeroed, and a slot whose first byte is zero counts as free.
char g_url_signal_paths[kSignalSlots][512];
char g_url_signal_folders[kFolderSlots][512];
std::mutex g_url_slots_mutex;

// Takes no lock, because the interrupted thread may hold g_url_slots_mutex and would never release
// it. Pages go before folders, since rmdir removes just empty directories.
void url_unlink_on_signal() {
    for (auto& path : g_url_signal_paths)
        if (path[0] != '\0') ::unlink(path);
    for (auto& folder : g_url_signal_folders)
        if (folder[0] != '\0') ::rmdir(folder);
}

template <std::size_t N>
void url_track_in(char (&slots)[N][512], const std::string& path, bool add) {
    std::lock_guard lock(g_url_slots_mutex);
    for (auto& slot : slots) {
        // The size must leave room for the terminator, so 511 bytes is the longest path stored. A
        // longer path, or one that finds no free slot, is not recorded and is left to the ordinary
        // cleanup.
        if (add && slot[0] == '\0' && path.size() < sizeof slot) {
            std::memcpy(slot, path.c_str(), path.size() + 1);
            return;
        }
        if (!add && path == slot) {
            slot[0] = '\0';
            return;
        }
    }
}

void url_track_for_signal(const std::string& path, bool add) { url_track_in(g_url_signal_paths, path, add); }

// Handlers started and not yet seen to end.
std::mutex g_url_handlers_mutex;
std::vector<pid_t> g_url_handlers;

bool url_is_web_address(std::string_view target) {
    std::string lowered(target.substr(0, 8));
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (!lowered.starts_with("http://") && !lowered.starts_with("https://")) return false;
    // Checked before the loop, so that utf8::next walks well-formed text.
    if (!utf8::is_valid(target)) return false;
    std::size_t pos = 0;
    while (pos < target.size()) {
        const char32_t c = utf8::next(target, pos);
        if (c <= 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
    }
    return true;
}

// Accepts exactly the names open_url generates: "/open-" (6), six letters or digits, ".html" (5),
// 17 characters in all. The fixed length and the character check leave no place for another slash
// or "..". An empty folder accepts nothing.
bool url_is_own_page(std::string_view target, std::string_view folder) {
    if (folder.empty() || target.size() <= folder.size() + 1 || !target.starts_with(folder)) return false;
    const std::string_view name = target.substr(folder.size());
    if (name.size() != 1 + 5 + 6 + 5 || !name.starts_with("/open-") || !name.ends_with(".html")) return false;
    for (char c : name.substr(6, 6))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string url_errno_text() { return std::strerror(errno); }

}  // namespace

// Quotes, backslashes, angle brackets and line breaks are outside the kept set, so the address can
// end neither the string literal nor the script element around it.
std::string quote_url_for_script(std::string_view url) {
    static constexpr std::string_view kKept = ":/.-_~?=&#%+@!,;";
    std::string out = "\"";
    std::size_t pos = 0;
    while (pos < url.size()) {
        const char32_t c = utf8::next(url, pos);
        if ((c < 0x80 && std::isalnum(static_cast<int>(c))) || (c < 0x80 && kKept.find(static_cast<char>(c)) != std::string_view::npos)) {
            out += static_cast<char>(c);
            continue;
        }
        const auto unit = [&out](unsigned u) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 15];
        };
        if (c > 0xFFFF) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    out += '"';
    return out;
}

std::string redirect_page_text(std::string_view url) {
    return "<!doctype html><meta charset=\"utf-8\"><title>Opening…</title>\n<script>location.replace(" +
           quote_url_for_script(url) + ");</script>\n";
}

std::optional<std::string> launch_url_handler(std::string_view target, std::string_view own_pages_folder,
                                              WithheldVariable withheld) {
    if (!url_is_web_address(target) && !url_is_own_page(target, own_pages_folder))
        return "refusing to open " + redact_url(target) + ": not a web address";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // argv needs writable, terminated strings that live until the spawn call returns, hence the
    // local copies.
    std::string program = "xdg-open";
    std::string arg(target);
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = spawn_with_own_environment(&pid, "xdg-open", &actions, argv, withheld);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return std::string("cannot start xdg-open: ") + std::strerror(rc);
    std::lock_guard lock(g_url_handlers_mutex);
    // waitpid gives 0 while a handler still runs; a reaped one, or one that can no longer be
    // waited for, leaves the list. Without this, ended handlers would stay as zombies.
    std::erase_if(g_url_handlers, [](pid_t p) { return ::waitpid(p, nullptr, WNOHANG) != 0; });
    g_url_handlers.push_back(pid);
    return std::nullopt;
}

UrlOpener::UrlOpener(std::string temp_root, Clock clock, Launcher launcher)
    : temp_root_(std::move(temp_root)), clock_(std::move(clock)), launcher_(std::move(launcher)) {
    set_fatal_cleanup(url_unlink_on_signal);
}

UrlOpener::~UrlOpener() {
    // The folder must be empty before rmdir can succeed, and its signal slot is released last.
    delete_all_pages();
    if (folder_.empty()) return;
    ::rmdir(folder_.c_str());
    url_track_in(g_url_signal_folders, folder_, false);
}

std::optional<std::string> UrlOpener::open_url(std::string_view url) {
    if (folder_.empty()) {
        std::string pattern = (temp_root_.empty() ? std::string("/tmp") : temp_root_) + "/kelvra-pages-XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so pattern afterwards holds the real folder name.
        if (::mkdtemp(pattern.data()) == nullptr) return url_errno_text() + " at path \"" + temp_root_ + "\"";
        folder_ = pattern;
        url_track_in(g_url_signal_folders, folder_, true);
    }
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 rng(seed());
    std::uniform_int_distribution<int> pick(0, 61);
    std::string path;
    int fd = -1;
    for (int attempt = 0; attempt < kNameTries && fd < 0; ++attempt) {
        path = folder_ + "/open-";
        for (int i = 0; i < 6; ++i) path += kAlphabet[pick(rng)];
        path += ".html";
        // O_EXCL makes an existing name fail with EEXIST, the one error that leads to another
        // random name.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return url_errno_text() + " at path \"" + path + "\"";
    }
    if (fd < 0) return "too many temporary files exist at path \"" + folder_ + "\"";
    const std::string text = redirect_page_text(url);
    std::string_view rest = text;
    bool ok = true;
    while (ok && !rest.empty()) {
        // write may take just part of the text, so the loop goes on with the remainder and retries
        // when a signal interrupts it.
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) rest.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        // Taken before unlink, which may overwrite errno.
        const std::string error = url_errno_text();
        ::unlink(path.c_str());
        return error + " at path \"" + path + "\"";
    }
    auto result = launcher_(path, folder_);
    // Read after the launcher returns, so its running time does not count against the page's
    // lifetime. The page is recorded even if the launcher reports an error, and is then swept like
    // the others.
    const auto now = clock_();
    std::erase_if(pages_, [&](const Page& page) {
        // A page created at second 100 stays at 159 and goes at 160. If the clock was set back,
        // the page is kept, as its age is unknown.
        if (now < page.created || now - page.created < kPageLifetime) return false;
        ::unlink(page.path.c_str());
        url_track_for_signal(page.path, false);
        return true;
    });
    pages_.push_back({now, path});
    url_track_for_signal(path, true);
    return result;
}

void UrlOpener::delete_all_pages() {
    for (const Page& page : pages_) {
        ::unlink(page.path.c_str());
        url_track_for_signal(page.path, false);
    }
    pages_.clear();
}

std::vector<std::string> UrlOpener::pending_pages() const {
    std::vector<std::string> out;
    for (const Page& page : pages_) out.push_back(page.path);
    return out;
}

}  // namespace kelvra
