/*
 * Checks how an address is quoted for a script, how redirect pages are written, listed and
 * removed, and how xdg-open is started. The opener tests work in a temporary folder with a fake
 * launcher, and one of them moves the clock by hand. The launcher tests put a recording script
 * first on PATH and read the file it leaves behind. PATH belongs to the whole process, so they put
 * the old value back at the end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tui-kit/url_opener.hpp"

namespace kelvra {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(QuoteUrl, KeptCharactersAndEscapes) {
    const std::pair<std::string, std::string> cases[] = {
        {"https://web.example/map?id=9b2e&x=1#key=abc%20;@!,+~_-.", "\"https://web.example/map?id=9b2e&x=1#key=abc%20;@!,+~_-.\""},
        {"a b\"c<d", "\"a\\u0020b\\u0022c\\u003cd\""},
        {"café", "\"caf\\u00e9\""},
        {"x😀", "\"x\\ud83d\\ude00\""},
        {"</script>\\\n'", "\"\\u003c/script\\u003e\\u005c\\u000a\\u0027\""},
    };
    for (const auto& [url, quoted] : cases) EXPECT_EQ(quote_url_for_script(url), quoted) << url;
    const std::string page = redirect_page_text("");
    // Pins the fixed text around the address: 88 bytes before the quoted form and 12 after it, 102
    // in all with these two quotes.
    EXPECT_EQ(page.find("\"\""), 88u);
    EXPECT_EQ(page.size(), 88u + 2 + 12);
}

// A uniquely named folder, removed with its contents on destruction. Declare it before an opener
// that uses it, so that the opener is destroyed first.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kelvra-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable string.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST(UrlOpener, PrivatePagesAndTheSixtySecondSweep) {
    TempDir tmp;
    // Starts well past the epoch so that the later step back stays above it: 1000 + 10 + 60 - 500
    // = 570 s.
    auto now = std::chrono::system_clock::time_point{} + 1000s;
    std::vector<std::string> launched;
    {
        // The clock is captured by reference, so changing `now` moves the opener's time. The inner
        // scope destroys the opener before the last check looks at the folder.
        UrlOpener opener(tmp.path(), [&] { return now; },
                         [&](std::string_view target, std::string_view) {
                             launched.emplace_back(target);
                             return std::optional<std::string>();
                         });
        EXPECT_EQ(opener.open_url("https://a.example/"), std::nullopt);
        const std::string first = opener.pending_pages().at(0);
        struct stat st{};
        ASSERT_EQ(::stat(opener.folder().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        ASSERT_EQ(::stat(first.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // The launcher receives the path of the page, not the address, which stays inside the
        // file.
        EXPECT_EQ(launched, std::vector<std::string>{first});
        std::ifstream in(first);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), redirect_page_text("https://a.example/"));

        now += 10s;
        opener.open_url("https://b.example/");
        EXPECT_EQ(opener.pending_pages().size(), 2u);
        EXPECT_TRUE(fs::exists(first));
        now += 60s;  // 70 s after the first, 60 s after the second
        fs::remove(opener.pending_pages().at(1));  // deleted by hand: dropped quietly
        // Old pages go when another is opened, not on a timer. This call removes the first page,
        // aged 70 s, and forgets the second, so just the new one is listed.
        opener.open_url("https://c.example/");
        EXPECT_FALSE(fs::exists(first));
        ASSERT_EQ(opener.pending_pages().size(), 1u);
        const std::string third = opener.pending_pages().at(0);
        // The third page was written at 1070 s and the clock now says 570 s: an age of -500 s must
        // not count as old.
        now -= 500s;  // the clock set back: nothing is old
        opener.open_url("https://d.example/");
        EXPECT_TRUE(fs::exists(third));
        EXPECT_EQ(opener.pending_pages().size(), 2u);
    }
    EXPECT_TRUE(fs::is_empty(tmp.path()));  // pages and folder gone at the end
}

TEST(UrlOpener, AFailingHandlerKeepsThePageListed) {
    TempDir tmp;
    UrlOpener opener(tmp.path(), std::chrono::system_clock::now,
                     [](std::string_view, std::string_view) { return std::optional<std::string>("cannot start"); });
    // The launcher's error reaches the caller unchanged, yet the page stays listed so that it can
    // still be deleted later.
    EXPECT_EQ(opener.open_url("https://a.example/"), "cannot start");
    EXPECT_EQ(opener.pending_pages().size(), 1u);
    opener.delete_all_pages();
    EXPECT_TRUE(opener.pending_pages().empty());
    // Only the pages are deleted; is_empty would throw if the folder itself were gone.
    EXPECT_TRUE(fs::is_empty(opener.folder()));
}

// A recording xdg-open first on PATH.
TEST(LaunchUrlHandler, RunsXdgOpenWithoutAShellAndRefusesOtherTargets) {
    TempDir tmp;
    const std::string record = tmp.path() + "/record";
    {
        std::ofstream script(tmp.path() + "/xdg-open");
        // Records the argument count and the first argument, so an address split into words would
        // show. Writing to a second name and renaming it keeps the polling reader from seeing a
        // half-written record.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$1\" > " << record << ".tmp\nmv " << record << ".tmp " << record
               << "\necho noise; echo noise >&2\n";
    }
    fs::permissions(tmp.path() + "/xdg-open", fs::perms::owner_all);
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (tmp.path() + ":" + old_path).c_str(), 1);

    // The script may still be running when the launch returns, so this polls for up to 5 s (500
    // times 10 ms). Removing the record makes the next call wait for a fresh one.
    const auto read_record = [&]() -> std::string {
        for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(10ms);
        std::ifstream in(record);
        std::string s;
        std::getline(in, s);
        fs::remove(record);
        return s;
    };
    // A shell would act on the $(id), the semicolon and the backticks; finding them unchanged in
    // the record shows that none was involved.
    const std::string url = "https://web.example/map?a=1&b=$(id);`id`#k";
    EXPECT_EQ(launch_url_handler(url), std::nullopt);
    EXPECT_EQ(read_record(), "1|" + url + "|");

    const std::string pages = tmp.path() + "/pages";
    // A path is accepted only with the pages folder given, and only for a page name directly
    // inside it.
    EXPECT_EQ(launch_url_handler(pages + "/open-aB3xY9.html", pages), std::nullopt);
    EXPECT_EQ(read_record(), "1|" + pages + "/open-aB3xY9.html|");

    // The near misses matter most: a path that starts with the folder but climbs out of it, a page
    // name with a further suffix, and web addresses holding a newline or a blank.
    for (const std::string& bad : std::vector<std::string>{"file:///etc/passwd", "javascript:alert(1)", "https://a.example/\nx", "https://a b",
                                  "/etc/passwd", pages + "/../x.html", pages + "/open-aB3xY9.html.sh", ""}) {
        EXPECT_EQ(launch_url_handler(bad, pages), "refusing to open " + bad + ": not a web address");
    }
    // The refusal names the address with a mark where its credentials were.
    EXPECT_EQ(launch_url_handler("ftp://bob:Pw1/Pw2@maps.example/map/1", pages),
              "refusing to open ftp://***@maps.example/map/1: not a web address");
    ::setenv("PATH", old_path.c_str(), 1);
}

// The handler's environment lacks what the caller withholds, and keeps the rest.
TEST(LaunchUrlHandler, WithholdsTheVariablesItIsTold) {
    TempDir tmp;
    const std::string record = tmp.path() + "/env";
    {
        std::ofstream script(tmp.path() + "/xdg-open");
        script << "#!/bin/sh\nenv > " << record << ".tmp\nmv " << record << ".tmp " << record << "\n";
    }
    fs::permissions(tmp.path() + "/xdg-open", fs::perms::owner_all);
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (tmp.path() + ":" + old_path).c_str(), 1);
    ::setenv("URL_TEST_SECRET", "s3cret", 1);
    ::setenv("URL_TEST_PLAIN", "kept", 1);
    // The predicate is asked by variable name, and true means withhold.
    EXPECT_EQ(launch_url_handler("https://a.example/", {},
                                 [](std::string_view name) { return name == "URL_TEST_SECRET"; }),
              std::nullopt);
    for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(10ms);
    std::ifstream in(record);
    const std::string env((std::istreambuf_iterator<char>(in)), {});
    // The kept variable shows that the environment was filtered and not simply emptied.
    EXPECT_NE(env.find("URL_TEST_PLAIN=kept\n"), std::string::npos) << env;
    EXPECT_EQ(env.find("URL_TEST_SECRET"), std::string::npos) << env;
    ::unsetenv("URL_TEST_SECRET");
    ::unsetenv("URL_TEST_PLAIN");
    ::setenv("PATH", old_path.c_str(), 1);
}

}  // namespace
}  // namespace kelvra
