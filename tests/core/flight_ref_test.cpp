/*
 * Turns typed text into either a flight number or a UUID and checks that different spellings of
 * one reference end up equal. Accepted input is trimmed and normalised, so the display and bare
 * forms depend only on the parsed value. Refused input yields no reference and fills an optional
 * error string with a cleaned, shortened copy of the argument.
 */
#include <gtest/gtest.h>

#include "core/flight_ref.hpp"

namespace kelvra {
namespace {

constexpr const char* kId = "3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d";

TEST(ParseFlightRef, HalvoNumbers) {
    struct Case {
        const char* text;
        const char* digits;
    };
    // Leading zeros are dropped before the range is judged, so twenty digits can still mean 1. The
    // largest accepted value is 2147483647, the top of a signed 32-bit integer.
    const Case cases[] = {
        {"42", "42"},          {" 42\t", "42"},         {"42\n", "42"},
        {"0042", "42"},        {"2147483647", "2147483647"},
        {"00000000000000000001", "1"},
    };
    for (const auto& c : cases) {
        const auto ref = parse_flight_ref(c.text);
        // This must stop the test on failure, since the next line dereferences both results.
        ASSERT_TRUE(ref && ref->halvo_number()) << c.text;
        EXPECT_EQ(ref->halvo_number()->digits, c.digits);
    }
}

TEST(ParseFlightRef, UuidFormsGiveTheSameId) {
    const auto plain = Uuid::parse(kId);
    for (const char* text : {"3F2B8C1E-7D4A-4E2B-9C1D-0A5E6F7B8C9D",
                             "{3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d}",
                             "URN:UUID:3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d",
                             "3f2b8c1e7d4a4e2b9c1d0a5e6f7b8c9d", " 3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d\n"}) {
        const auto ref = parse_flight_ref(text);
        ASSERT_TRUE(ref && ref->uuid()) << text;
        EXPECT_EQ(*ref->uuid(), *plain) << text;
    }
}

TEST(ParseFlightRef, RefusedArgumentsExplainThemselves) {
    const std::string tail = "' is neither a flight UUID nor a HALVO flight number (a positive whole number)";
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"0", "0"},
        {"2147483648", "2147483648"},
        {"99999999999999999999", "99999999999999999999"},
        {"4.2", "4.2"},
        {"+7", "+7"},
        {"-7", "-7"},
        {"", ""},
        {"   ", ""},
        {"3f2b8c1e-7d4a-4e2b-9c1d0a5e6f7b8c9d-", "3f2b8c1e-7d4a-4e2b-9c1d0a5e6f7b8c9d-"},
        {std::string(100, 'x'), std::string(40, 'x')},
        {"ab\tc\x1b[2Jd", "abc[2Jd"},
        {"\u00E9" + std::string(45, 'y'), "\u00E9" + std::string(39, 'y')},  // characters, not bytes
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_flight_ref(c.text, &error)) << c.text;
        EXPECT_EQ(error, "'" + c.shown + tail) << c.text;
    }
}

TEST(FlightRefText, DisplayAndBareForms) {
    const auto number = *parse_flight_ref("004711");
    EXPECT_EQ(flight_ref_display(number), "HALVO flight 4711");
    EXPECT_EQ(flight_ref_text(number), "4711");
    const auto id = *parse_flight_ref("{3F2B8C1E-7D4A-4E2B-9C1D-0A5E6F7B8C9D}");
    EXPECT_EQ(flight_ref_display(id), std::string("flight ") + kId);
    EXPECT_EQ(flight_ref_text(id), kId);
}

}  // namespace
}  // namespace kelvra
