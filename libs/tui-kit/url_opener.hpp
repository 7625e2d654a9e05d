#pragma once
// Opening a web address in the user's browser without putting it on a command line: the
// address goes into a small private page that sends the browser on, and the page is
// handed to the desktop's URL handler.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui-kit/spawn_posix.hpp"

namespace kelvra {

// The address as a script string literal: letters, digits and :/.-_~?=&#%+@!,; as they
// are, every other character as \uXXXX UTF-16 units (two for one above U+FFFF).
std::string quote_url_for_script(std::string_view url);

// The whole page that sends a browser on to `url`.
std::string redirect_page_text(std::string_view url);

// Starts "xdg-open" (found on PATH, never through a shell) on `target`, output to
// /dev/null, without waiting; finished handlers of earlier calls are reaped. Takes only an
// http:// or https:// address without control characters or blanks, or a page inside
// `own_pages_folder`; anything else is refused with "refusing to open {}: not a web address".
// The handler's environment lacks the variables `withheld` names. Returns an error text.
std::optional<std::string> launch_url_handler(std::string_view target, std::string_view own_pages_folder = {},
                                              WithheldVariable withheld = nullptr);

// Owns the pages: a private folder (0700) made on first use under `temp_root`, pages 0600
// created new, each kept at least 60 seconds and deleted by the first open_url after that,
// by delete_all_pages, when the opener ends, or on a fatal signal (the folder with them).
class UrlOpener {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using Launcher = std::function<std::optional<std::string>(std::string_view target, std::string_view folder)>;

    explicit UrlOpener(std::string temp_root, Clock clock = std::chrono::system_clock::now,
                       Launcher launcher = [](std::string_view target, std::string_view folder) {
                           return launch_url_handler(target, folder);
                       });
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Writes the page, starts the handler on it, sweeps old pages. Returns an error text.
    std::optional<std::string> open_url(std::string_view url);
    void delete_all_pages();
    std::vector<std::string> pending_pages() const;
    const std::string& folder() const { return folder_; }

private:
    struct Page {
        std::chrono::system_clock::time_point created;
        std::string path;
    };
    std::string temp_root_, folder_;
    Clock clock_;
    Launcher launcher_;
    std::vector<Page> pages_;
};

}  // namespace kelvra
