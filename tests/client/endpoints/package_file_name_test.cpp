// The local name of a downloaded package, from the answer's content-disposition value.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/endpoints/eff_endpoints.hpp"
#include "values/uuid.hpp"

namespace kelvra {
namespace {

// Given in upper case on purpose: the fallback name below has the id in lower case, so it must be
// built from the parsed id and not from this text.
const Uuid kPackage = *Uuid::parse("3D9C5B27-1E4F-4A8B-9C6D-0F2E5A7B8C91");
const std::string kFallback = "package_3d9c5b27-1e4f-4a8b-9c6d-0f2e5a7b8c91.eff";

// An empty optional stands for an answer without the header, which differs from a header that
// names no file.
struct NameCase {
    std::optional<std::string> header;
    std::string name;
};

TEST(PackageFileName, KeepsOnlyASafeNameOrFallsBack) {
    const std::string letters100(100, 'a');
    // Unwanted characters are dropped, the rest is cut to 100, and only then do leading dots go:
    // three dots and 100 letters are cut to three dots and 97 letters, which leaves 97. A
    // semicolon does not end the name, so "a b.eff"; size=10 becomes ab.effsize10, while a second
    // filename= does end it. A control or non-ASCII character inside the name rejects it whole.
    const NameCase cases[] = {
        {R"(attachment; filename="OPS123.eff")", "OPS123.eff"},
        {"attachment; filename=../../x/evil.eff", "xevil.eff"},
        {R"(attachment; filename="a b.eff"; size=10)", "ab.effsize10"},
        {"attachment; filename=a.eff; filename=b.eff", "a.eff"},
        {R"(attachment; filename="""x.eff""")", "x.eff"},
        {"attachment; filename=\"" + std::string(150, 'b') + "\"", std::string(100, 'b')},
        {"attachment; filename=\"..." + letters100 + "\"", std::string(97, 'a')},
        {"attachment; filename=C:\\Users\\x\\boot.ini", "CUsersxboot.ini"},
        {"attachment;\tfilename=tab.eff", "tab.eff"},
        // No usable name: the package id instead.
        {std::nullopt, kFallback},
        {"attachment", kFallback},
        {"attachment; filename*=UTF-8''plan.eff", kFallback},
        {"attachment; FILENAME=plan.eff", kFallback},
        {"attachment; filename=\"plan\xc3\xa9.eff\"", kFallback},
        {"attachment; filename=\"plan\x01.eff\"", kFallback},
        {R"(attachment; filename="...")", kFallback},
        {R"(attachment; filename="-_-")", kFallback},
        {R"(attachment; filename="")", kFallback},
        {"attachment; filename=", kFallback},
        {"attachment; filename=/../", kFallback},
    };
    for (const auto& c : cases)
        EXPECT_EQ(package_file_name(c.header, kPackage), c.name) << c.header.value_or("(no header)");
}

}  // namespace
}  // namespace kelvra
