/*
 * Checks which spellings of a UUID are read, what is said about the others, and that the value is
 * always written in one form, lower case with hyphens. The refusal tests compare only the start of
 * the reason, so its ending may change freely.
 */
#include <gtest/gtest.h>

#include "values/uuid.hpp"

namespace kelvra {
namespace {

constexpr const char* kCanonical = "3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d";

TEST(Uuid, AcceptedFormsAllGiveTheSameValue) {
    const char* forms[] = {
        "3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d",
        "3F2B8C1E-7D4A-4E2B-9C1D-0A5E6F7B8C9D",
        "3f2b8c1e7d4a4e2b9c1d0a5e6f7b8c9d",
        "{3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d}",
        "urn:uuid:3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d",
        "URN:UUID:3F2B8C1E-7D4A-4E2B-9C1D-0A5E6F7B8C9D",
    };
    for (const char* f : forms) {
        auto u = Uuid::parse(f);
        ASSERT_TRUE(u) << f;
        EXPECT_EQ(u->to_string(), kCanonical) << f;
    }
}

// Length is checked first and in bytes: the last text has 35 visible characters, but its final
// letter takes two bytes, so it reaches the 36 expected and fails on the character instead.
TEST(Uuid, RefusedFormsSayWhy) {
    struct Case {
        const char* text;
        const char* reason_start;
    };
    const Case cases[] = {
        {"", "invalid length"},
        {"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9", "invalid length"},
        {"3f2b8c1e7-d4a-4e2b-9c1d-0a5e6f7b8c9d", "invalid group length"},
        {"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9g", "invalid character"},
        {"(3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d)", "invalid character"},
        {"urn:uuix:3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d", "invalid character"},
        {"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8cé", "invalid character"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(Uuid::parse(c.text, &reason)) << c.text;
        EXPECT_EQ(reason.rfind(c.reason_start, 0), 0u) << c.text << " -> " << reason;
    }
}

TEST(Uuid, EveryPlaceOfTheHyphenatedFormIsChecked) {
    for (std::size_t at = 0; at < 36; ++at) {
        std::string text = kCanonical;
        const bool hyphen = text[at] == '-';
        // A hyphen is replaced by a valid digit, so that only the grouping is wrong, and a digit
        // by a letter just past the hexadecimal ones. The message counts from 1, so index 8 is
        // reported as 9.
        text[at] = hyphen ? 'a' : 'g';
        std::string reason;
        EXPECT_FALSE(Uuid::parse(text, &reason)) << text;
        const std::string want = hyphen ? "invalid group length: expected a `-` at character " + std::to_string(at + 1)
                                        : "invalid character: expected an optional prefix of `urn:uuid:` followed by "
                                          "[0-9a-fA-F-], found `g` at " + std::to_string(at + 1);
        EXPECT_EQ(reason.substr(0, want.size()), want) << text;
    }
    // write adds no terminator that the test could rely on, so the string takes its length from
    // the array.
    char written[Uuid::text_size];
    Uuid::parse("3F2B8C1E-7d4a-4E2B-9c1d-0A5E6F7B8C9D")->write(written);
    EXPECT_EQ(std::string(written, sizeof written), kCanonical);
}

TEST(Uuid, NilOrderingAndHash) {
    EXPECT_TRUE(Uuid().is_nil());
    EXPECT_EQ(Uuid().to_string(), "00000000-0000-0000-0000-000000000000");
    auto a = *Uuid::parse("00000000-0000-0000-0000-000000000001");
    auto b = *Uuid::parse("00000000-0000-0000-0000-000000000002");
    EXPECT_LT(a, b);
    EXPECT_NE(std::hash<Uuid>{}(a), std::hash<Uuid>{}(b));
}

}  // namespace
}  // namespace kelvra
