// Saving whole files: free names without replacing, replacing without partial files.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <fstream>
#include <sstream>
#include <thread>
#include <string>
#include <system_error>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/error_chain.hpp"
#include "core/failure.hpp"
#include "core/file_writer.hpp"

namespace kelvra {
namespace {

namespace fs = std::filesystem;
// A private folder for one test, removed with its content.
class TempDir {
public:
    // mkdtemp replaces the six X characters inside the string it is given, so the pattern must be
    // writable and path_ can only be taken from it afterwards. Throwing on failure stops the test
    // before it uses a folder that was never made.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kelvra-file-writer-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // Owner rights come back first, because a folder without write and search permission can't
        // be emptied. Both calls take an error code, since an exception leaving a destructor would
        // end the whole test program.
        fs::permissions(path_, fs::perms::owner_all, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Reads until end of file, which on a named pipe means until the writer closes its end. A file
// that can't be opened gives an empty string rather than an error, so callers notice it through
// the content they expect.
std::string read_saved(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the caller goes on. An existing file is truncated.
void put_file(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Directory iteration has no defined order, so the names are sorted to be comparable with a fixed
// list. Hidden names are included, which lets the tests spot left-over temporary files.
std::vector<std::string> files_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SplitFileName, StemAndExtension) {
    struct Case {
        const char* name;
        const char* stem;
        const char* extension;
    };
    // The last dot divides the name unless it is the first character: "a.b.eff" gives "a.b" and
    // ".eff", while ".eff" is all stem. A final dot is kept as the extension ".", so in these
    // cases stem plus extension gives the name back.
    for (const Case& c : std::vector<Case>{{"report.eff", "report", ".eff"},
                                           {"a.b.eff", "a.b", ".eff"},
                                           {"README", "README", ""},
                                           {".eff", ".eff", ""},
                                           {"name.", "name", "."}}) {
        const auto parts = split_file_name(c.name);
        EXPECT_EQ(parts.stem, c.stem) << c.name;
        EXPECT_EQ(parts.extension, c.extension) << c.name;
    }
}

TEST(FreeOutputPath, TakesTheNameThenNumberedVariantsAndNeverReplaces) {
    TempDir dir;
    struct Case {
        const char* name;
        std::vector<const char*> saved;  // three saves in a row
    };
    // The number goes between stem and extension, so "a.b.eff" becomes "a.b-1.eff", and ".eff",
    // having no extension, becomes ".eff-1". The cases share one folder, so a new case must not
    // produce a name that another one uses.
    for (const Case& c : std::vector<Case>{{"pkg.eff", {"pkg.eff", "pkg-1.eff", "pkg-2.eff"}},
                                           {"package", {"package", "package-1", "package-2"}},
                                           {".eff", {".eff", ".eff-1", ".eff-2"}},
                                           {"a.b.eff", {"a.b.eff", "a.b-1.eff", "a.b-2.eff"}}}) {
        for (int i = 0; i < 3; ++i) {
            const auto path = free_output_path(dir.path(), c.name, "content " + std::to_string(i));
            EXPECT_EQ(path, dir.path() / c.saved[static_cast<std::size_t>(i)]);
            EXPECT_EQ(read_saved(path), "content " + std::to_string(i));
        }
        EXPECT_EQ(read_saved(dir.path() / c.name), "content 0") << "the first file stays untouched";
    }
    // Names containing ".tmp-" would be temporary files that outlived their save.
    for (const auto& name : files_in(dir.path())) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST(FreeOutputPath, JoinsTheCurrentFolderAsDotSlash) {
    TempDir dir;
    const auto previous = fs::current_path();
    // The current folder belongs to the whole process, so it is put back before the check and
    // before TempDir removes the folder. The result is compared as text to pin the leading "./",
    // which must not be normalised away.
    fs::current_path(dir.path());
    const auto path = free_output_path(".", "ZZ123.eff", "x");
    fs::current_path(previous);
    EXPECT_EQ(path.string(), "./ZZ123.eff");
}

TEST(FreeOutputPath, AllVariantsTakenFailsAndLeavesNoFile) {
    TempDir dir;
    put_file(dir.path() / "p.eff", "old");
    // With "p.eff" itself this occupies p-1.eff to p-100.eff, the full range of names that may be
    // tried.
    for (int i = 1; i <= 100; ++i) put_file(dir.path() / ("p-" + std::to_string(i) + ".eff"), "old");
    try {
        free_output_path(dir.path(), "p.eff", "new");
        // FAIL returns from the test instead of throwing by default, so the handler below sees
        // only what the call itself threw.
        FAIL() << "expected a failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), FailureKind::Other);
        EXPECT_EQ(failure.message(),
                  "p.eff and 100 numbered variants already exist in " + dir.path().string() + "; use --output");
    }
    // The 101 files are the ones made above; a new or temporary file would raise the count to 102.
    EXPECT_EQ(files_in(dir.path()).size(), 101u);
}

TEST(FreeOutputPath, RefusesNamesThatAreNotPlain) {
    TempDir dir;
    // Joining a folder with an absolute path drops the folder, so "/etc/passwd" would leave it
    // altogether, and ".." or a name with a slash could also point elsewhere. Such names must be
    // refused before anything is created.
    for (const char* name : {"", ".", "..", "a/b.eff", "/etc/passwd"}) {
        EXPECT_THROW(free_output_path(dir.path(), name, "x"), Failure) << name;
    }
    EXPECT_TRUE(files_in(dir.path()).empty());
}

TEST(FreeOutputPath, AFolderThatCannotTakeFilesFailsUnderCreating) {
    TempDir dir;
    const auto missing = dir.path() / "missing";
    try {
        free_output_path(missing, "p.eff", "x");
        FAIL() << "expected a failure";
    } catch (...) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The text after the colon comes from the underlying error and is left open.
        // current_exception has a value only while the handler runs.
        EXPECT_EQ(error_chain_message(std::current_exception()).rfind("creating " + (missing / "p.eff").string() + ": ", 0),
                  0u)
            << error_chain_message(std::current_exception());
    }
}

TEST(WriteFileReplacing, CreatesOrReplacesWholeKeepingTheMode) {
    TempDir dir;
    const auto path = dir.path() / "out.eff";
    // Nothing exists at the path yet, so this call covers creation and the later one covers
    // replacement.
    write_file_replacing(path, "first");
    EXPECT_EQ(read_saved(path), "first");
    ::chmod(path.c_str(), 0640);
    write_file_replacing(path, "second, longer");
    EXPECT_EQ(read_saved(path), "second, longer");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions. 0640 differs from the 0644 that
    // a new file commonly gets under umask 022, so a replacement that lost the old mode would
    // show.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"out.eff"});
}

// A file size limit makes the write fail half-way, whoever runs the test.
TEST(WriteFileReplacing, AWriteFailingHalfWayLeavesTheOldFileAndNoStrayFile) {
    TempDir dir;
    put_file(dir.path() / "out.eff", "old");
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write returns an error that the code under test can report.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    // Only the soft limit drops, because an unprivileged process can raise it again up to the
    // unchanged hard limit. Four bytes of the 14 in "new and longer" fit, so the failure comes
    // after part of the text is written.
    small.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(write_file_replacing(dir.path() / "out.eff", "new and longer"), std::system_error);
    EXPECT_THROW(free_output_path(dir.path(), "fresh.eff", "new and longer"), std::exception);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit is lifted before the handler returns; in the other order, a write in between could
    // still end the process.
    std::signal(SIGXFSZ, previous_handler);
    EXPECT_EQ(read_saved(dir.path() / "out.eff"), "old");
    // The single name shows that neither "fresh.eff" nor a temporary file stayed behind.
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"out.eff"});
}

TEST(WriteFileReplacing, WritesThroughALinkAndIntoAPipe) {
    TempDir dir;
    put_file(dir.path() / "real.eff", "old");
    // A relative link target is looked up from the folder that holds the link, not from the
    // current folder.
    fs::create_symlink("real.eff", dir.path() / "link.eff");
    write_file_replacing(dir.path() / "link.eff", "new");
    // is_symlink examines the link itself. Renaming a new file over it would have turned it into a
    // regular file and left "real.eff" old.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.eff"));
    EXPECT_EQ(read_saved(dir.path() / "real.eff"), "new");

    const auto fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a pipe for writing blocks until something opens it for reading, so the reader needs
    // its own thread, started first. The join makes `received` complete and free of races before
    // it is checked.
    std::thread reader([&] { received = read_saved(fifo); });
    write_file_replacing(fifo, "through the pipe");
    reader.join();
    EXPECT_EQ(received, "through the pipe");
    // A regular file here would mean that the pipe had been replaced instead of written to.
    EXPECT_FALSE(fs::is_regular_file(fifo));
}

TEST(ResolveWriteTarget, FollowsLinksButStopsAtTheProgramsOwnDescriptors) {
    TempDir dir;
    const auto& d = dir.path();
    put_file(d / "real.eff", "x");
    // The mode is set to 0600 explicitly so that the mode check below doesn't depend on the umask.
    fs::permissions(d / "real.eff", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(d / "sub");
    fs::create_symlink("../real.eff", d / "sub" / "up.eff");
    fs::create_symlink("sub/up.eff", d / "chain.eff");
    fs::create_symlink("sub/missing.eff", d / "dangling.eff");
    fs::create_symlink("loop.eff", d / "loop.eff");
    ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0600), 0);
    using Kind = WriteTarget::Kind;
    struct Case {
        fs::path path;
        Kind kind;
        fs::path target;
        int descriptor;
    };
    // Links are joined to their own folder without tidying: chain.eff leads to sub/up.eff, then to
    // sub/../real.eff. A dangling link yields its absent target as Missing. /dev/stdout stops at
    // /proc/self/fd/1 instead of going on to whatever that descriptor has open, and descriptor is
    // -1 for the other kinds.
    const Case cases[] = {
        {d / "real.eff", Kind::Regular, d / "real.eff", -1},
        {d / "chain.eff", Kind::Regular, d / "sub" / "../real.eff", -1},
        {d / "new.eff", Kind::Missing, d / "new.eff", -1},
        {d / "dangling.eff", Kind::Missing, d / "sub/missing.eff", -1},
        {d / "fifo", Kind::Other, d / "fifo", -1},
        {"/dev/null", Kind::Other, "/dev/null", -1},
        {"/dev/stdout", Kind::Descriptor, "/proc/self/fd/1", 1},
        {"/dev/fd/2", Kind::Descriptor, "/dev/fd/2", 2},
        {"/proc/self/fd/0", Kind::Descriptor, "/proc/self/fd/0", 0},
    };
    for (const auto& c : cases) {
        const auto target = resolve_write_target(c.path);
        EXPECT_EQ(target.kind, c.kind) << c.path;
        // Path comparison is by text and not by file, so the ".." in the expected path must appear
        // as it is.
        EXPECT_EQ(target.path, c.target) << c.path;
        EXPECT_EQ(target.descriptor, c.descriptor) << c.path;
    }
    // The mode is that of the file after both links, not of a link.
    EXPECT_EQ(resolve_write_target(d / "chain.eff").mode, 0600u);
    try {
        resolve_write_target(d / "loop.eff");
        ADD_FAILURE() << "a loop of links resolved";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), ELOOP);
    }
}

TEST(SaveDownloadedFile, FolderFileOrFreeName) {
    TempDir dir;
    const auto previous = fs::current_path();
    fs::current_path(dir.path());
    put_file("out.eff", "old");
    fs::create_directory("existing");
    struct Case {
        std::optional<std::string> output;
        std::string shown;
    };
    // The cases run in order and build on each other: the second finds p.eff taken and gets
    // p-1.eff, and the second "pkgs/" uses the folder made by the first. A trailing slash asks for
    // a folder, created if needed, while a folder that exists is recognised without one.
    const std::vector<Case> cases = {
        {std::nullopt, "./p.eff"},
        {std::nullopt, "./p-1.eff"},
        {"out.eff", "out.eff"},           // replaced
        {"pkgs/", "pkgs/p.eff"},          // made
        {"pkgs/", "pkgs/p-1.eff"},
        {"existing", "existing/p.eff"},
        {"deep/er/", "deep/er/p.eff"},
        {"plain", "plain"},               // no such folder and no "/": a file
    };
    for (const auto& c : cases) EXPECT_EQ(save_downloaded_file(c.output, "p.eff", "bytes"), c.shown);
    EXPECT_EQ(read_saved("out.eff"), "bytes");
    EXPECT_TRUE(fs::is_regular_file("plain"));

    std::string failure;
    try {
        // Without a trailing slash the output is a file, and its absent parent folder is not
        // created, so the save fails.
        save_downloaded_file("missing/out.eff", "p.eff", "bytes");
    } catch (...) {
        failure = error_chain_message(std::current_exception());
    }
    // The message is kept in a string so that the folder is restored before the check, whether or
    // not the call threw.
    fs::current_path(previous);
    EXPECT_EQ(failure.rfind("writing missing/out.eff: ", 0), 0u) << failure;
}

}  // namespace
}  // namespace kelvra
