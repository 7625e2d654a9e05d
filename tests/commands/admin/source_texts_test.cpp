// The source administration's name rule, settings text, listing, card and change body.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "commands/admin/source_texts.hpp"
#include "commands/admin/admin_fixtures.hpp"

namespace kelvra::test {
namespace {

// Checks the rules for source names, the text forms of a source and the body of a change request,
// directly on the functions. Most tests are tables of input and expected text, so a new edge case
// is one more row. The listing and the card use the sample answers and vary them where needed.
// Change bodies are compared as serialized JSON, because which members are present matters as much
// as their values.
const Uuid kSourcesTenant = *Uuid::parse("5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f");

// Returns "ok" or the error text, so accepted and refused names fit in one table.
std::string name_error(const std::string& name) {
    try {
        check_source_name(name);
        return "ok";
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

TEST(SourceName, OnlyOneToThirtyTwoLowerCaseLetters) {
    const std::string suffix = "': a source name is lowercase letters, e.g. halvo or tirna";
    // The limits are tested on both sides: 32 letters pass, 33 do not. The rule applies to the
    // name as given, while the message shows a tidied form, so " halvo" is refused although it is
    // quoted without its space. The last row shows the cut: "a b" and 37 letters make 40
    // characters, then "…" follows.
    const struct {
        std::string name, outcome;
    } cases[] = {
        {"halvo", "ok"},
        {std::string(32, 'z'), "ok"},
        {"Halvo", "invalid source 'Halvo" + suffix},
        {"halvo2", "invalid source 'halvo2" + suffix},
        {"x-y", "invalid source 'x-y" + suffix},
        {"", "invalid source '" + suffix},
        {std::string(33, 'a'), "invalid source '" + std::string(33, 'a') + suffix},
        {" halvo", "invalid source 'halvo" + suffix},
        {"a\n\n  b" + std::string(50, 'c'), "invalid source 'a b" + std::string(37, 'c') + "…" + suffix},
    };
    for (const auto& c : cases) EXPECT_EQ(name_error(c.name), c.outcome) << c.name;
}

TEST(SourceSettingsText, MembersInKeyOrderWithTheDefaultBaseUrl) {
    // Text that is not a JSON object, broken JSON included, gives a dash like an empty object. An
    // empty base_url reads as "default", but one holding a space does not. Login data inside a URL
    // is masked, a value of 70 characters is cut to 60 and "…", nested values are shown as compact
    // JSON, and the escape character is dropped.
    const struct {
        std::string settings, text;
    } cases[] = {
        {R"({"partner_user":"ops","base_url":""})", "base_url=default partner_user=ops"},
        {R"({})", "—"},
        {R"(null)", "—"},
        {R"("x")", "—"},
        {R"([1,2])", "—"},
        {R"({"base_url":" "})", "base_url="},
        {R"({"base_url":"https://ops:pw@halvo.example/api"})", "base_url=https://***@halvo.example/api"},
        {R"({"customer_user":"")", "—"},
        {R"({"customer_user":""})", "customer_user="},
        {R"({"user":")" + std::string(70, 'u') + R"("})", "user=" + std::string(60, 'u') + "…"},
        {R"({"retries":3,"hosts":["a","b"],"tls":{"verify":false},"note":"a\n  b"})",
         R"(hosts=["a","b"] note=a b retries=3 tls={"verify":false})"},
        {R"({"x":"\u001b[31m"})", "x=[31m"},
    };
    for (const auto& c : cases) EXPECT_EQ(source_settings_text(c.settings), c.text) << c.settings;
}

TEST(LastSyncCell, RfcTimesShortenOtherTextsStay) {
    // A date and time joined by T is shortened to the minute, with or without seconds and zone.
    // Anything else stays whole. In the row with \xC3\xA9 that two-byte character covers bytes 16
    // and 17, so a cut after 16 bytes, the length of a time to the minute, would split it.
    const struct {
        std::optional<std::string> value;
        std::string cell;
    } cases[] = {
        {"2025-03-01T06:30:00Z", "2025-03-01 06:30 UTC"},
        {"2025-03-01T06:30", "2025-03-01 06:30 UTC"},
        {"2025-03-01", "2025-03-01"},
        {"2025-03-01 06:30:00", "2025-03-01 06:30:00"},
        {"2025-03-01T06:3\xC3\xA9", "2025-03-01T06:3\xC3\xA9"},
        {std::nullopt, "—"},
    };
    for (const auto& c : cases) EXPECT_EQ(last_sync_cell(c.value), c.cell) << c.cell;
}

TEST(AdminSourcesText, ListingOfTheSampleAndItsEdges) {
    auto sources = admin_fixture<std::vector<AdminSource>>("sources.json");
    expect_golden("commands/admin", "sources_list.txt", admin_sources_text(kSourcesTenant, sources));
    EXPECT_EQ(admin_sources_text(kSourcesTenant, {}), "Tenant 5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f has no sources.\n");

    // One row is kept and given a long name, a wide negative priority and no last success, to see
    // that the columns still line up or give way.
    sources.resize(1);
    sources[0].source = "longsourcename";
    sources[0].priority = -32768;
    sources[0].last_success_at.reset();
    const std::string text = admin_sources_text(kSourcesTenant, sources);
    EXPECT_NE(text.find("\nlongsourcename  pull     yes        -32768  yes          —                            0  "),
              std::string::npos)
        << text;
}

TEST(AdminSourceCard, HeadingAndFiveLines) {
    const auto source = admin_fixture<AdminSource>("source-changed.json");
    // The heading comes from the caller and is printed as it is. The settings on the last line are
    // sorted by key, as in the table above.
    EXPECT_EQ(admin_source_card("Source halvo of tenant x changed:", source),
              "Source halvo of tenant x changed:\n"
              "  mode        : pull\n"
              "  enabled     : yes\n"
              "  priority    : 10\n"
              "  credentials : yes\n"
              "  settings    : base_url=https://halvo.skylark.example/api customer_user=skylark-ops "
              "partner_user=kelvra-partner\n");
}

// Leaves out unset members when writing, so the result shows exactly what a request would carry.
std::string body_of(const SourceChange& change) {
    return jio::write_record(source_change_body(change), jio::Layout::compact, jio::Mode::omit_absent);
}

TEST(SourceChangeBody, MembersInOrderOnlyWhenSet) {
    EXPECT_EQ(body_of({.source = "tirna"}), R"({"source":"tirna"})");
    EXPECT_EQ(body_of({.source = "tirna", .enabled = false, .priority = 5}),
              R"({"source":"tirna","enabled":false,"priority":5})");
    // An empty base URL is kept, because it differs from one that was not given.
    EXPECT_EQ(body_of({.settings = {.base_url = ""}}), R"({"settings":{"base_url":""}})");
    // Outer spaces are removed from the base URL, unlike the password " pw " below, where spaces
    // may be part of the secret.
    EXPECT_EQ(body_of({.settings = {.base_url = "  abc  "}}), R"({"settings":{"base_url":"abc"}})");
    EXPECT_EQ(body_of({.enabled = true}), R"({"enabled":true})");
    EXPECT_EQ(body_of({}), "{}");
    // The first password is the partner's and the second the customer's, while the JSON lists the
    // customer first in both inner objects.
    EXPECT_EQ(body_of({.source = "halvo",
                       .settings = {.partner_user = "p", .customer_user = "c"},
                       .passwords = SourcePasswords{" pw ", "cw"}}),
              R"({"source":"halvo","settings":{"customer_user":"c","partner_user":"p"},)"
              R"("credentials":{"customer_password":"cw","partner_password":" pw "}})");
}

}  // namespace
}  // namespace kelvra::test
