// Command lines and what they must give: the options bound for the chosen command, or the exit
// code and where the text goes. One table for the conventions, the edge cases and every
// relation of the tree.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "cli/command_line.hpp"
#include "command_tree.hpp"
#include "commands/admin/admin.hpp"
#include "commands/admin/create_tenant.hpp"
#include "commands/admin/issue_key.hpp"
#include "commands/admin/list.hpp"
#include "commands/admin/remove_tenant.hpp"
#include "commands/admin/revoke_key.hpp"
#include "commands/admin/set_retention.hpp"
#include "commands/admin/sources/add.hpp"
#include "commands/admin/sources/check.hpp"
#include "commands/admin/sources/list.hpp"
#include "commands/admin/sources/remove.hpp"
#include "commands/admin/sources/set.hpp"
#include "commands/admin/sources/sources.hpp"
#include "commands/admin/usage.hpp"
#include "commands/analytics/analytics.hpp"
#include "commands/analytics/delays.hpp"
#include "commands/analytics/fuel.hpp"
#include "commands/analytics/routes.hpp"
#include "commands/canonical/canonical.hpp"
#include "commands/canonical/flight.hpp"
#include "commands/canonical/list.hpp"
#include "commands/canonical/notams.hpp"
#include "commands/canonical/phase.hpp"
#include "commands/canonical/route.hpp"
#include "commands/evidence/evidence.hpp"
#include "commands/evidence/export.hpp"
#include "commands/evidence/hold.hpp"
#include "commands/evidence/list.hpp"
#include "commands/evidence/release.hpp"
#include "commands/evidence/verify.hpp"
#include "commands/exceptions/ack.hpp"
#include "commands/exceptions/exceptions.hpp"
#include "commands/exceptions/list.hpp"
#include "commands/flight/airport.hpp"
#include "commands/flight/atc.hpp"
#include "commands/flight/eff.hpp"
#include "commands/flight/flight.hpp"
#include "commands/flight/flights.hpp"
#include "commands/flight/history.hpp"
#include "commands/flight/refresh.hpp"
#include "commands/flight/search.hpp"
#include "commands/flight/sigmets.hpp"
#include "commands/flight/status.hpp"
#include "commands/flight/wb.hpp"
#include "commands/flight/weather.hpp"
#include "commands/login/login.hpp"
#include "commands/notams/airports.hpp"
#include "commands/notams/firs.hpp"
#include "commands/notams/flight.hpp"
#include "commands/notams/notams.hpp"
#include "commands/notes/add.hpp"
#include "commands/notes/list.hpp"
#include "commands/notes/notes.hpp"
#include "commands/package/check.hpp"
#include "commands/package/download.hpp"
#include "commands/package/generate.hpp"
#include "commands/package/list.hpp"
#include "commands/package/package.hpp"
#include "commands/package/ready.hpp"
#include "commands/profile/add.hpp"
#include "commands/profile/list.hpp"
#include "commands/profile/profile.hpp"
#include "commands/profile/remove.hpp"
#include "commands/profile/setup.hpp"
#include "commands/profile/use.hpp"
#include "commands/profile/whoami.hpp"
#include "commands/tools/completions.hpp"
#include "commands/tools/man.hpp"
#include "commands/webhooks/add.hpp"
#include "commands/webhooks/events.hpp"
#include "commands/webhooks/list.hpp"
#include "commands/webhooks/remove.hpp"
#include "commands/webhooks/webhooks.hpp"
#include "faces/analytics_tui.hpp"
#include "faces/mcp.hpp"
#include "faces/tui.hpp"

namespace kelvra::cli {
namespace {

using Path = std::filesystem::path;

// Runs argument lists through the parser and checks either the bound options or the exit code,
// stream and text. The rows in cases() pair a line with an expected code and an optional check on
// the resulting Invocation. The helper parsed() feeds a line to the tree family_tree builds for
// it, or to the whole tree if it builds none, then repeats the parse on the whole tree and demands
// the same outcome. The table test and the tests of help and error texts go through that helper.
// The last tests cover hidden names, the order of the command list and when a reduced tree is
// built.
const char* const kTenant = "6f1c1f3e-1f0e-4f7c-9d55-0c1a2b3c4d5e";
// Upper-case hex digits, where kTenant uses lower case, so the rows with this id show that both
// forms parse.
const char* const kOther = "0E5C2A34-9A6B-4C1D-8E2F-3A4B5C6D7E8F";

// Builds the expected value without the parser. Pass digits in the form the parser should end up
// with: the input "0042" is compared with halvo("42").
FlightRef halvo(const char* digits) { return FlightRef(HalvoNumber{digits}); }
// Dereferences the parse result unchecked, so it is meant for well-formed literals such as the two
// constants above.
Uuid uuid(const char* text) { return *Uuid::parse(text); }

// The cast throws std::bad_any_cast if the options hold another type, so a bare
// as<LoginOptions>(c) already checks that the right command was bound. The reference points into
// the invocation and must not outlive it.
template <class T> const T& as(const Invocation& invocation) { return std::any_cast<const T&>(invocation.options); }

// One row of the table. The code decides which half of the outcome is expected: 0 means an
// Invocation, anything else a ParseExit written to standard error.
struct Case {
    std::vector<std::string> args;
    int code;                                      // 0 with a check: parsed; else the exit code
    // Empty when a row has nothing to check beyond parsing, either by leaving it out or by passing
    // nullptr; the test looks before it calls.
    std::function<void(const Invocation&)> check = {};
};

// Makes the label for failure messages. Words are joined with single blanks and no quotes, so an
// argument that contains a blank looks like two in the output.
std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}

const std::vector<Case>& cases() {
    // Built once, on the first call, and shared afterwards. Rows do not depend on one another, so
    // a new one can go beside its relatives in any order.
    static const std::vector<Case> table = {
        // Top level, conventions and value parsing.
        {{"--json"}, 2},
        {{"flights", "--version"}, 2},
        {{"--json", "flight", "4711"}, 0, [](const Invocation& c) { EXPECT_TRUE(c.json); EXPECT_EQ(as<FlightOptions>(c).id, halvo("4711")); }},
        {{"flight", "4711", "--json"}, 0, [](const Invocation& c) { EXPECT_TRUE(c.json); }},
        {{"flight", "4711"}, 0, [](const Invocation& c) { EXPECT_FALSE(c.json); EXPECT_FALSE(as<FlightOptions>(c).detail); }},
        {{"--json", "flight", "4711", "--json"}, 2},
        {{"briefing", "4711"}, 0, [](const Invocation& c) { EXPECT_EQ(as<EffOptions>(c).id, halvo("4711")); }},
        {{"FLIGHTS"}, 2},
        {{"flight", "0"}, 2},
        {{"flight", "abc"}, 2},
        {{"flight", "2147483647"}, 0, [](const Invocation& c) { EXPECT_EQ(as<FlightOptions>(c).id, halvo("2147483647")); }},
        {{"flight", "2147483648"}, 2},
        {{"flight", "-5"}, 2},
        {{"flight", "--", "-5"}, 2},
        {{"flight", kTenant}, 0, [](const Invocation& c) { EXPECT_EQ(as<FlightOptions>(c).id, FlightRef(uuid(kTenant))); }},
        {{"history", "--from", "a", "--to", "b"}, 0, [](const Invocation& c) {
             // Gives just the two required options, so whatever else is seen here is a default:
             // page 1 with 50 per page, and three optional filters that hold no value.
             const auto& h = as<HistoryOptions>(c);
             EXPECT_EQ(h.page, 1u); EXPECT_EQ(h.per_page, 50u);
             EXPECT_FALSE(h.status); EXPECT_FALSE(h.dep); EXPECT_FALSE(h.dest);
         }},
        {{"history", "--from", "a", "--to", "b", "--page", "010"}, 0, [](const Invocation& c) { EXPECT_EQ(as<HistoryOptions>(c).page, 10u); }},
        {{"history", "--from", "a", "--to", "b", "--page=+5"}, 0, [](const Invocation& c) { EXPECT_EQ(as<HistoryOptions>(c).page, 5u); }},
        {{"history", "--from", "a", "--to", "b", "--page", "0", "--per-page", "4294967295"}, 0, [](const Invocation& c) {
             // The edges of the accepted range. Page 0 is not refused, and 4294967295 is the
             // largest unsigned 32-bit value; a row below adds one to it and expects exit code 2.
             EXPECT_EQ(as<HistoryOptions>(c).page, 0u); EXPECT_EQ(as<HistoryOptions>(c).per_page, 4294967295u);
         }},
        {{"history", "--from", "a", "--to", "b", "--page", "0x10"}, 2},
        {{"history", "--from", "a", "--to", "b", "--page", " 5"}, 2},
        {{"history", "--from", "a", "--to", "b", "--page", "+"}, 2},
        {{"history", "--from", "a", "--to", "b", "--page=-1"}, 2},
        {{"history", "--from", "a", "--to", "b", "--page", "4294967296"}, 2},
        {{"history", "--from", "a", "--to", "b", "--page", "1.5"}, 2},
        {{"history", "--from", "a", "--to", "b", "--page", ""}, 2},
        {{"history", "--from", "a", "--to", "b", "--from", "c"}, 2},
        {{"history", "--from"}, 2},
        // Flight queries.
        {{"login"}, 0, [](const Invocation& c) { as<LoginOptions>(c); }},
        {{"login", "--from", "x"}, 2},
        {{"flights", "--from", " A", "--to", "B"}, 0, [](const Invocation& c) { EXPECT_EQ(as<FlightsOptions>(c).from, " A"); }},
        {{"flights", "--from", "A"}, 2},
        {{"search", "ZZ123"}, 0, [](const Invocation& c) { EXPECT_EQ(as<SearchOptions>(c).flight_number, "ZZ123"); }},
        {{"sigmets", "EGTT,EDGG"}, 0, [](const Invocation& c) { EXPECT_EQ(as<SigmetsOptions>(c).fir, "EGTT,EDGG"); }},
        {{"sigmets", "EGTT", "EDGG"}, 2},
        {{"flight", "--detail", "4711"}, 0, [](const Invocation& c) { EXPECT_TRUE(as<FlightOptions>(c).detail); }},
        {{"weather", "4711", "--sigmets"}, 0, [](const Invocation& c) { EXPECT_TRUE(as<WeatherOptions>(c).sigmets); }},
        {{"airport", "epwa"}, 0, [](const Invocation& c) { EXPECT_EQ(as<AirportOptions>(c).icao, "epwa"); }},
        {{"airport"}, 2},
        // exceptions
        {{"exceptions", "list"}, 0, [](const Invocation& c) {
             // Defaults of the list without options. They match those of history, page 1 and 50
             // per page, but are set separately and so checked separately.
             const auto& l = as<ExceptionsListOptions>(c);
             EXPECT_FALSE(l.all); EXPECT_EQ(l.page, 1u); EXPECT_EQ(l.per_page, 50u);
         }},
        {{"exceptions", "list", "--all", "--page", "3", "--per-page", "10"}, 0, [](const Invocation& c) {
             // Values that differ from the defaults 1 and 50, so that an option which is parsed
             // but not bound to its field would show up.
             const auto& l = as<ExceptionsListOptions>(c);
             EXPECT_TRUE(l.all); EXPECT_EQ(l.page, 3u); EXPECT_EQ(l.per_page, 10u);
         }},
        {{"exceptions", "ack", kOther, "--by", "B. Tallis"}, 0, [](const Invocation& c) {
             // The words arrive already split, so "B. Tallis" is a single argument and keeps its
             // blank.
             const auto& a = as<ExceptionsAckOptions>(c);
             EXPECT_EQ(a.id, uuid(kOther)); EXPECT_EQ(a.by, "B. Tallis");
         }},
        {{"exceptions", "ack", "4711"}, 2},
        {{"exceptions", "ack"}, 2},
        {{"exceptions", "--json"}, 2},
        {{"exceptions", "frobnicate"}, 2},
        {{"exceptions", "ack", kTenant, "--all"}, 2},
        // package and its relations
        {{"package", "build", "4711"}, 2},
        {{"package", "generate", "4711"}, 0, [](const Invocation& c) {
             // wait and no_wait are two separate fields, and both stay false if neither option is
             // given. The overrides are a plain list, so "none given" shows as empty rather than
             // as a missing value.
             const auto& g = as<PackageGenerateOptions>(c);
             EXPECT_EQ(g.id, halvo("4711")); EXPECT_FALSE(g.ready); EXPECT_FALSE(g.wait); EXPECT_FALSE(g.no_wait);
             EXPECT_TRUE(g.overrides.empty());
         }},
        {{"package", "generate", "--ready"}, 0, [](const Invocation& c) {
             // --ready stands in for the flight id, which is why the id is optional here. The next
             // two rows fix the relation: neither of them is refused, and so are both together.
             const auto& g = as<PackageGenerateOptions>(c);
             EXPECT_FALSE(g.id); EXPECT_TRUE(g.ready);
         }},
        {{"package", "generate"}, 2},
        {{"package", "generate", "1234", "--ready"}, 2},
        {{"package", "generate", "4711", "--override", "R7", "--override", "R10", "--reason", "fuel"}, 0, [](const Invocation& c) {
             // A repeated --override appends, in the order typed, so R7 comes before R10. The rows
             // further down show that an override needs a reason and that a reason without an
             // override is refused.
             const auto& g = as<PackageGenerateOptions>(c);
             EXPECT_EQ(g.overrides, (std::vector<std::string>{"R7", "R10"})); EXPECT_EQ(g.reason, "fuel");
         }},
        {{"package", "generate", "4711", "--override", "R7,R10", "--reason", "x", "--by", "ops"}, 0, [](const Invocation& c) {
             // A comma does not split this option: "R7,R10" stays one element. The --events option
             // of webhooks add behaves differently and does split.
             EXPECT_EQ(as<PackageGenerateOptions>(c).overrides, std::vector<std::string>{"R7,R10"});
         }},
        {{"package", "generate", "4711", "--override", "R7"}, 2},
        {{"package", "generate", "4711", "--reason", "x"}, 2},
        {{"package", "generate", "4711", "--by", "ops"}, 2},
        {{"package", "generate", "--ready", "--from", "X", "--to", "Y", "--wait"}, 0, [](const Invocation& c) {
             // --wait, --from and --to belong to --ready. The three rows after this one give them
             // with a flight number instead and expect a refusal.
             const auto& g = as<PackageGenerateOptions>(c);
             EXPECT_TRUE(g.wait); EXPECT_EQ(g.from, "X"); EXPECT_EQ(g.to, "Y");
         }},
        {{"package", "generate", "4711", "--wait"}, 2},
        {{"package", "generate", "4711", "--from", "2026-03-01"}, 2},
        {{"package", "generate", "4711", "--to", "2026-03-01"}, 2},
        {{"package", "generate", "--ready", "--no-wait"}, 2},
        {{"package", "generate", "--ready", "--override", "R7", "--reason", "x"}, 2},
        {{"package", "generate", "1234", "--no-wait", "--format", "arinc633-5"}, 0, [](const Invocation& c) {
             // The mirror image of --wait: --no-wait goes with a flight number, while the row that
             // combines it with --ready ends with 2.
             EXPECT_TRUE(as<PackageGenerateOptions>(c).no_wait);
         }},
        {{"package", "download", "4711"}, 0, [](const Invocation& c) {
             // Package and output are both optional, so a flight number alone is a complete line.
             const auto& d = as<PackageDownloadOptions>(c);
             EXPECT_FALSE(d.package); EXPECT_FALSE(d.output);
         }},
        {{"package", "download", "1234", kTenant, "-o", "out/"}, 0, [](const Invocation& c) {
             // The second positional must be a UUID, as the refused row below shows. The trailing
             // slash of "out/" has to survive, because std::filesystem compares "out/" and "out"
             // as different paths.
             const auto& d = as<PackageDownloadOptions>(c);
             EXPECT_EQ(d.package, uuid(kTenant)); EXPECT_EQ(d.output, Path("out/"));
         }},
        {{"package", "download", "4711", "not-a-uuid"}, 2},
        {{"package", "ready"}, 0, [](const Invocation& c) { EXPECT_FALSE(as<PackageReadyOptions>(c).from); }},
        // wb, eff, tui, setup
        {{"eff", "4711", "--weight-unit", "LBS"}, 0, [](const Invocation& c) { EXPECT_EQ(as<EffOptions>(c).mass_unit, "LBS"); }},
        {{"eff", "4711", "--mass-unit", "t"}, 2},
        {{"eff", "4711", "--mass-unit", "kg", "--weight-unit", "lb"}, 2},
        {{"wb", "4711", "--mass-unit", "t"}, 0, [](const Invocation& c) { EXPECT_EQ(as<WbOptions>(c).mass_unit, "t"); }},
        {{"wb", "4711", "--mass-unit", "KG"}, 2},
        {{"eff", "4711", "-o", "p.eff"}, 0, [](const Invocation& c) { EXPECT_EQ(as<EffOptions>(c).output, Path("p.eff")); }},
        {{"eff", "4711", "--output", "p.eff"}, 0, [](const Invocation& c) { EXPECT_EQ(as<EffOptions>(c).output, Path("p.eff")); }},
        {{"eff", "4711", "-op.eff"}, 0, [](const Invocation& c) { EXPECT_EQ(as<EffOptions>(c).output, Path("p.eff")); }},
        {{"tui", "--from", "2026-01-01"}, 0, [](const Invocation& c) { EXPECT_EQ(as<TuiOptions>(c).from, "2026-01-01"); EXPECT_FALSE(as<TuiOptions>(c).to); }},
        {{"setup", "--sandbox"}, 0, [](const Invocation& c) {
             // One switch is enough for setup. The name and the secret stay empty here instead of
             // being reported as missing.
             EXPECT_TRUE(as<SetupOptions>(c).sandbox); EXPECT_FALSE(as<SetupOptions>(c).name); EXPECT_FALSE(as<SetupOptions>(c).admin_secret);
         }},
        {{"setup", "--name"}, 2},
        // profile
        {{"profile", "list"}, 0, [](const Invocation& c) { EXPECT_FALSE(c.text("admin_secret")); as<ProfileListOptions>(c); }},
        {{"profile", "list", "extra"}, 2},
        {{"profile", "remove", "work", "--admin-secret", "S"}, 0, [](const Invocation& c) {
             // The secret is typed after the leaf command and read in two ways: by id through
             // text() and from the field bound in the leaf's options. Both must agree.
             EXPECT_EQ(c.text("admin_secret"), "S"); EXPECT_EQ(as<ProfileRemoveOptions>(c).name, "work");
             EXPECT_EQ(as<ProfileRemoveOptions>(c).admin_secret, "S");
         }},
        {{"profile", "--admin-secret", "S", "remove", "work"}, 0, [](const Invocation& c) {
             // Same line with the option placed between the group and the leaf. The result has to
             // be the same as in the row above, so users may put it in either place.
             EXPECT_EQ(c.text("admin_secret"), "S"); EXPECT_EQ(as<ProfileRemoveOptions>(c).admin_secret, "S");
         }},
        {{"profile", "remove"}, 2},
        {{"profile", "add", "work", "--base-url", "X"}, 0, [](const Invocation& c) {
             // The two optional fields stay unset when just the URL is given; nothing is filled in
             // for them at this stage.
             const auto& a = as<ProfileAddOptions>(c);
             EXPECT_EQ(a.base_url, "X"); EXPECT_FALSE(a.api_key); EXPECT_FALSE(a.web_app_url);
         }},
        // notams and the live filter
        {{"notams", "firs", "--fir", "EDGG"}, 0, [](const Invocation& c) {
             // Without limits the flight level range is 0 to 999, held as plain numbers, whereas
             // max_age has no default and stays unset.
             const auto& f = as<NotamsFirsOptions>(c);
             EXPECT_EQ(f.from_fl, 0); EXPECT_EQ(f.to_fl, 999); EXPECT_FALSE(f.max_age);
             // The four filter fields are joined with ||, so this passes only if none of them is
             // set.
             EXPECT_FALSE(f.filter.valid_time || f.filter.category || f.filter.severity || f.filter.text);
         }},
        {{"notams", "firs", "--fir", "X", "--from-fl", "-20", "--to-fl", "-30"}, 2},
        {{"notams", "firs", "--fir", "X", "--from-fl=-20", "--to-fl=-30"}, 0, [](const Invocation& c) {
             // A negative number has to be attached with "="; the row above gives "-20" as a
             // separate word and is refused. The order of the two limits is not checked in
             // parsing: from -20 to -30 goes through.
             EXPECT_EQ(as<NotamsFirsOptions>(c).to_fl, -30);
         }},
        {{"notams", "airports", "--icao", "OMAA,VTBS", "--max-age", "86400"}, 0, [](const Invocation& c) {
             // 86400 is the highest age accepted here, and 86401 in the row below is refused. The
             // airports stay one string, comma included, and are not split into a list.
             const auto& a = as<NotamsAirportsOptions>(c);
             EXPECT_EQ(a.icao, "OMAA,VTBS"); EXPECT_EQ(a.max_age, 86400u);
         }},
        {{"notams", "airports", "--icao", "OMAA", "--max-age", "86401"}, 2},
        {{"notams", "flight", "4711", "--max-age", "99999", "--relevant"}, 0, [](const Invocation& c) {
             // The limit on the age does not apply to this command: 99999 is above 86400 and still
             // parses. The option is left out of this command's help, which a later test checks.
             const auto& f = as<NotamsFlightOptions>(c);
             EXPECT_EQ(f.max_age, 99999u); EXPECT_TRUE(f.relevant); EXPECT_FALSE(f.briefed);
         }},
        {{"notams", "airports", "--icao", "A", "--category", "airspace", "--severity", "any", "--text", "rwy"}, 0, [](const Invocation& c) {
             // The filter is a nested struct with the same four fields as in the firs command.
             // Category and severity come from fixed lists and are case-sensitive, so "Airspace"
             // and "both" in the rows below are refused, while the text is free.
             const auto& f = as<NotamsAirportsOptions>(c).filter;
             EXPECT_EQ(f.category, "airspace"); EXPECT_EQ(f.severity, "any"); EXPECT_EQ(f.text, "rwy");
         }},
        {{"notams", "airports", "--icao", "A", "--category", "Airspace"}, 2},
        {{"notams", "airports", "--icao", "A", "--severity", "both"}, 2},
        {{"notams", "flight", "4711", "--category", "route"}, 2},
        {{"notams", "airports"}, 2},
        // webhooks and events
        {{"webhooks", "add", "https://h", "--events", "one,two", "--events", "three"}, 0, [](const Invocation& c) {
             // Commas and repetition can be mixed: "one,two" followed by "three" gives one flat
             // list of three. With no --events at all the field holds no value, as the next row
             // checks.
             EXPECT_EQ(as<WebhooksAddOptions>(c).events, (std::vector<std::string>{"one", "two", "three"}));
         }},
        {{"webhooks", "add", "https://h"}, 0, [](const Invocation& c) { EXPECT_FALSE(as<WebhooksAddOptions>(c).events); }},
        {{"webhooks", "remove", "4711"}, 2},
        {{"events"}, 0, [](const Invocation& c) {
             // Defaults for events. since is signed, and rows below take it down to the smallest
             // 64-bit value, but only in the "=" form, since "-5" as its own word is refused.
             const auto& e = as<EventsOptions>(c);
             EXPECT_EQ(e.since, 0); EXPECT_EQ(e.limit, 100u); EXPECT_FALSE(e.event_type);
             // follow and poll are both off by default. They are not independent: --poll without
             // --follow is refused in the next row.
             EXPECT_FALSE(e.follow); EXPECT_FALSE(e.poll); EXPECT_EQ(e.interval, 5u);
         }},
        {{"events", "--poll"}, 2},
        {{"events", "--follow", "--poll", "--interval", "30"}, 0, [](const Invocation& c) { EXPECT_EQ(as<EventsOptions>(c).interval, 30u); }},
        {{"events", "--limit", "5000"}, 0, [](const Invocation& c) { EXPECT_EQ(as<EventsOptions>(c).limit, 5000u); }},
        {{"events", "--limit", "4294967296"}, 2},
        {{"events", "--interval=-1"}, 2},
        {{"events", "--since=-5"}, 0, [](const Invocation& c) { EXPECT_EQ(as<EventsOptions>(c).since, -5); }},
        {{"events", "--since", "-5"}, 2},
        {{"events", "--since=-9223372036854775808"}, 0, [](const Invocation& c) { EXPECT_EQ(as<EventsOptions>(c).since, INT64_MIN); }},
        {{"events", "--since=-9223372036854775809"}, 2},
        {{"events", "--type", "flight.released"}, 0, [](const Invocation& c) { EXPECT_EQ(as<EventsOptions>(c).event_type, "flight.released"); }},
        {{"events", "--event-type", "x"}, 2},
        // evidence, notes, analytics, canonical
        {{"evidence", "list"}, 0, [](const Invocation& c) {
             // Starts from 0 with a limit of 100, as events does, but with three more fields that
             // must stay off or unset when not given.
             const auto& l = as<EvidenceListOptions>(c);
             EXPECT_EQ(l.since, 0); EXPECT_EQ(l.limit, 100u); EXPECT_FALSE(l.all); EXPECT_FALSE(l.flight); EXPECT_FALSE(l.halvo_id);
         }},
        {{"evidence", "list", "--limit", "501", "--type", "a.b,c.d"}, 0, [](const Invocation& c) {
             // The option is spelled --type but lands in event_type, and its commas are kept. The
             // limit of 501 shows that this row's value passes the parser; the check itself looks
             // at the type alone.
             EXPECT_EQ(as<EvidenceListOptions>(c).event_type, "a.b,c.d");
         }},
        {{"evidence", "export"}, 2},
        {{"evidence", "export", "--flight", "4711"}, 2},
        {{"evidence", "hold", "0042"}, 0, [](const Invocation& c) {
             // Leading zeros are dropped, so "0042" is flight 42. A sign is not allowed, although
             // --page=+5 is accepted for a plain number: ids and numbers follow different rules.
             const auto& h = as<EvidenceHoldOptions>(c);
             EXPECT_EQ(h.id, halvo("42")); EXPECT_FALSE(h.reason);
         }},
        {{"evidence", "hold", "+42"}, 2},
        {{"evidence", "hold", std::string(" ") + kTenant + " "}, 0, [](const Invocation& c) {
             // Blanks around a flight UUID are ignored. A plain number is stricter: the page " 5"
             // near the top of the table is refused.
             EXPECT_EQ(as<EvidenceHoldOptions>(c).id, FlightRef(uuid(kTenant)));
         }},
        {{"notes", "frob"}, 2},
        {{"notes", "add", "4711", "fuel checked twice"}, 0, [](const Invocation& c) {
             // The body is one positional, so a note of several words must reach the parser as a
             // single argument. The author is optional, but the body is not, as the row below
             // shows.
             const auto& a = as<NotesAddOptions>(c);
             EXPECT_EQ(a.body, "fuel checked twice"); EXPECT_FALSE(a.author);
         }},
        {{"notes", "add", "4711"}, 2},
        {{"analytics", "fuel", "--from", "a"}, 2},
        {{"analytics", "fuel", "--from", "a", "--to", "b"}, 0, [](const Invocation& c) {
             // The shared time window is a nested struct, so the default of 50 is read through it
             // and not from the options themselves.
             const auto& f = as<AnalyticsFuelOptions>(c);
             EXPECT_EQ(f.window.top, 50u); EXPECT_FALSE(f.window.dep); EXPECT_FALSE(f.aircraft);
         }},
        {{"analytics", "routes", "--from", "a", "--to", "b", "--top", "0"}, 0, [](const Invocation& c) {
             // Zero is accepted. The rows below test the other end: 18446744073709551615, the
             // largest unsigned 64-bit value, parses, and one more is refused, as is -1.
             EXPECT_EQ(as<AnalyticsRoutesOptions>(c).window.top, 0u);
         }},
        {{"analytics", "routes", "--from", "a", "--to", "b", "--top", "18446744073709551615"}, 0, nullptr},
        {{"analytics", "routes", "--from", "a", "--to", "b", "--top", "18446744073709551616"}, 2},
        {{"analytics", "routes", "--from", "a", "--to", "b", "--top=-1"}, 2},
        {{"analytics", "routes", "--from", "a", "--to", "b", "--top", "ten"}, 2},
        {{"analytics", "tui"}, 0, [](const Invocation& c) { EXPECT_FALSE(as<AnalyticsTuiOptions>(c).from); }},
        {{"analytics", "tui", "--dep", "X"}, 2},
        {{"analytics", "delays", "--from", "a", "--to", "b", "--aircraft", "Q7Z123"}, 2},
        {{"canonical", "flight", "123"}, 0, [](const Invocation& c) { EXPECT_EQ(as<CanonicalFlightOptions>(c).id, "123"); }},
        {{"canonical", "list"}, 0, [](const Invocation& c) {
             // The third list command with page 1 and 50 per page as defaults; here too a negative
             // page size is refused.
             const auto& l = as<CanonicalListOptions>(c);
             EXPECT_EQ(l.page, 1u); EXPECT_EQ(l.per_page, 50u); EXPECT_FALSE(l.phase);
         }},
        {{"canonical", "list", "--per-page=-1"}, 2},
        {{"canonical", "flight"}, 2},
        // mcp, completions, man
        {{"mcp"}, 0, [](const Invocation& c) {
             // A bare mcp is valid and leaves its four options off. --client needs --print-config
             // beside it, as the next two rows show, though --print-config works without a client.
             const auto& m = as<McpOptions>(c);
             EXPECT_FALSE(m.profile); EXPECT_FALSE(m.client); EXPECT_FALSE(m.verbose); EXPECT_FALSE(m.print_config);
         }},
        {{"mcp", "--client", "claude-code"}, 2},
        {{"mcp", "--print-config", "--client", "claude-code"}, 0, [](const Invocation& c) { EXPECT_EQ(as<McpOptions>(c).client, "claude-code"); }},
        {{"mcp", "--print-config", "--client", "Claude-Code"}, 2},
        {{"mcp", "--print-config"}, 0, [](const Invocation& c) { EXPECT_TRUE(as<McpOptions>(c).print_config); }},
        {{"completions", "powershell"}, 0, [](const Invocation& c) { EXPECT_EQ(as<CompletionsOptions>(c).shell, "powershell"); }},
        {{"completions", "elvish"}, 0, [](const Invocation& c) { EXPECT_EQ(as<CompletionsOptions>(c).shell, "elvish"); }},
        {{"completions", "ZSH"}, 2},
        {{"completions", "pwsh"}, 2},
        {{"completions"}, 2},
        {{"man"}, 0, [](const Invocation& c) { EXPECT_FALSE(as<ManOptions>(c).out_dir); }},
        {{"man", "--out-dir", "pages"}, 0, [](const Invocation& c) { EXPECT_EQ(as<ManOptions>(c).out_dir, Path("pages")); }},
        // admin
        {{"admin", "list", "--admin-secret", "S"}, 0, [](const Invocation& c) { EXPECT_EQ(c.text("admin_secret"), "S"); }},
        {{"admin", "--admin-secret", "S", "list"}, 0, [](const Invocation& c) { as<AdminListOptions>(c); }},
        {{"admin", "--admin-secret", "S"}, 2},
        {{"admin", "sources", "list", kTenant, "--admin-secret", "S"}, 0, [](const Invocation& c) {
             // The secret follows the innermost command, two groups below the root, and must still
             // be found by its id.
             EXPECT_EQ(c.text("admin_secret"), "S");
             EXPECT_EQ(as<AdminSourcesListOptions>(c).tenant_id, uuid(kTenant));
         }},
        {{"admin", "create-tenant", "--name", "Demo", "--sandbox"}, 0, [](const Invocation& c) {
             // A name and --sandbox are enough. With the name alone, the rows below expect a
             // refusal, because a tenant that is not a sandbox needs its HALVO credentials.
             const auto& t = as<AdminCreateTenantOptions>(c);
             EXPECT_TRUE(t.sandbox); EXPECT_FALSE(t.halvo_partner_user); EXPECT_FALSE(t.halvo_base_url);
         }},
        {{"admin", "create-tenant", "--sandbox"}, 2},
        {{"admin", "create-tenant", "--name", "Demo"}, 2},
        {{"admin", "create-tenant", "--name", "Demo", "--halvo-partner-user", "p", "--halvo-partner-password", "pp",
          "--halvo-customer-user", "c"}, 2},
        {{"admin", "create-tenant", "--name", "Demo", "--sandbox", "--halvo-base-url", "X"}, 2},
        {{"admin", "create-tenant", "--name", "Demo", "--sandbox", "--halvo-customer-password", "X"}, 2},
        {{"admin", "create-tenant", "--name", "Demo", "--halvo-partner-user", "p", "--halvo-partner-password", "pp",
          "--halvo-customer-user", "c", "--halvo-customer-password", "cc"}, 0, [](const Invocation& c) {
             // All four credentials are given in place of --sandbox. Leaving out one of them, as
             // an earlier row does with the customer password, is refused, while the base URL may
             // be missing. With --sandbox, a base URL or a customer password is refused.
             const auto& t = as<AdminCreateTenantOptions>(c);
             EXPECT_FALSE(t.sandbox); EXPECT_EQ(t.halvo_customer_password, "cc"); EXPECT_FALSE(t.halvo_base_url);
         }},
        {{"admin", "issue-key", kTenant}, 0, [](const Invocation& c) { EXPECT_FALSE(as<AdminIssueKeyOptions>(c).scopes); }},
        {{"admin", "issue-key", kTenant, "--scopes", "read,write", "--scopes", "webhooks"}, 0, [](const Invocation& c) {
             // Splits at commas and appends repeats, like --events: "read,write" and then
             // "webhooks" make three scopes. Without the option the field holds no value, which
             // differs from an empty list.
             EXPECT_EQ(as<AdminIssueKeyOptions>(c).scopes,
                       (std::vector<std::string>{"read", "write", "webhooks"}));
         }},
        {{"admin", "issue-key", "not-a-uuid"}, 2},
        {{"admin", "set-retention", kTenant, "--days", "30"}, 0, [](const Invocation& c) {
             EXPECT_EQ(as<AdminSetRetentionOptions>(c).days, 30);
         }},
        {{"admin", "set-retention", kTenant, "--keep"}, 0, [](const Invocation& c) {
             // Exactly one of --days and --keep must be given: the rows below refuse both together
             // and neither. So days without a value always comes with keep set.
             const auto& s = as<AdminSetRetentionOptions>(c);
             EXPECT_TRUE(s.keep); EXPECT_FALSE(s.days);
         }},
        {{"admin", "set-retention", kTenant, "--days", "30", "--keep"}, 2},
        {{"admin", "set-retention", kTenant}, 2},
        {{"admin", "set-retention", kTenant, "--days", "2147483648"}, 2},
        {{"admin", "usage", kTenant}, 0, [](const Invocation& c) { EXPECT_FALSE(as<AdminUsageOptions>(c).from); }},
        {{"admin", "usage", kTenant, "--from", "2026-03-01"}, 0, [](const Invocation& c) {
             // Dates are checked against the calendar and not just for their shape: 2026-02-30 in
             // the row below is refused.
             EXPECT_EQ(as<AdminUsageOptions>(c).from, CalendarDate::from_ymd(2026, 3, 1));
         }},
        {{"admin", "usage", kTenant, "--from", "2026-02-30"}, 2},
        {{"admin", "revoke-key", kOther}, 0, [](const Invocation& c) { EXPECT_EQ(as<AdminRevokeKeyOptions>(c).key_id, uuid(kOther)); }},
        // admin sources
        {{"admin", "sources", "add", kTenant, "tirna"}, 0, [](const Invocation& c) {
             // Priority and base URL stay unset when not given, so a handler can tell that from a
             // value someone typed.
             const auto& a = as<AdminSourcesAddOptions>(c);
             EXPECT_EQ(a.source, "tirna"); EXPECT_FALSE(a.disabled); EXPECT_FALSE(a.priority); EXPECT_FALSE(a.base_url);
         }},
        {{"admin", "sources", "add", kTenant, "halvo", "--partner-user", "P"}, 2},
        {{"admin", "sources", "add", kTenant, "halvo", "--customer-user", "C"}, 2},
        {{"admin", "sources", "add", kTenant, "halvo", "--partner-user", "P", "--customer-user", "C"}, 0, nullptr},
        {{"admin", "sources", "set", kTenant, "halvo", "--customer-user", "C"}, 0, nullptr},
        {{"admin", "sources", "set", kTenant, "halvo", "--base-url", ""}, 0, [](const Invocation& c) {
             EXPECT_EQ(as<AdminSourcesSetOptions>(c).base_url, "");
         }},
        {{"admin", "sources", "set", kTenant, "halvo", "--enable", "--disable"}, 2},
        {{"admin", "sources", "set", kTenant, "halvo"}, 0, [](const Invocation& c) {
             // A set that changes nothing still parses. enable and disable are separate switches
             // that exclude each other, and with both false the line asks for neither.
             const auto& s = as<AdminSourcesSetOptions>(c);
             EXPECT_FALSE(s.enable); EXPECT_FALSE(s.disable); EXPECT_FALSE(s.passwords);
         }},
        {{"admin", "sources", "add", kTenant, "halvo", "--priority", "5000"}, 0, [](const Invocation& c) {
             // 5000 fits and the 40000 of the next row does not; the largest signed 16-bit value
             // is 32767.
             EXPECT_EQ(as<AdminSourcesAddOptions>(c).priority, 5000);
         }},
        {{"admin", "sources", "add", kTenant, "halvo", "--priority", "40000"}, 2},
        {{"admin", "sources", "check", kTenant, "HALVO"}, 0, [](const Invocation& c) {
             // The source is kept as typed, upper case included; parsing neither folds the case
             // nor refuses the word.
             EXPECT_EQ(as<AdminSourcesCheckOptions>(c).source, "HALVO");
         }},
        {{"admin", "sources", "check", kTenant}, 2},
    };
    return table;
}

// What a line parses to against the tree a start builds for it (one command, or the whole
// tree), after checking that the whole tree gives the same outcome. Kept alive for the test.
std::variant<Invocation, ParseExit> parsed(const std::vector<std::string>& args) {
    // Trees built for earlier lines are kept until the program ends, because an Invocation points
    // at the command it was parsed from. Each sits behind a unique_ptr, so its address stays the
    // same when the vector grows.
    static std::vector<std::unique_ptr<CommandSpec>> trees;
    // Views into the strings of args, so they are valid only as long as the caller's vector is.
    const std::vector<std::string_view> words(args.begin(), args.end());
    // The fallback: if family_tree returns nothing, the line is parsed against the whole tree both
    // times.
    const CommandSpec* tree = &command_tree();
    if (std::optional<CommandSpec> one = family_tree(words)) {
        // Moves the tree to its lasting place before parsing. Parsing against the local optional
        // would leave pointers to an object that is gone after this block.
        tree = trees.emplace_back(std::make_unique<CommandSpec>(std::move(*one))).get();
        EXPECT_EQ(tree->subcommands.size(), 1u);
    }
    auto outcome = parse_command_line(*tree, "kelvra", args);
    auto whole = parse_command_line(command_tree(), "kelvra", args);
    EXPECT_EQ(outcome.index(), whole.index());
    // The expectation above does not stop the function, so this test is needed: std::get on an
    // outcome of the other kind would throw.
    if (outcome.index() == whole.index()) {
        if (const auto* exit = std::get_if<ParseExit>(&outcome)) {
            const ParseExit& expected = std::get<ParseExit>(whole);
            EXPECT_EQ(exit->code, expected.code);
            EXPECT_EQ(exit->to_stderr, expected.to_stderr);
            // Compares the full text, so help, usage lines and suggestions from a reduced tree
            // must read exactly as those from the whole tree.
            EXPECT_EQ(exit->text, expected.text);
        } else {
            // Path and json are compared but not the options, as std::any has no equality. The
            // options are checked by the rows themselves, on the outcome returned below.
            EXPECT_EQ(std::get<Invocation>(outcome).path, std::get<Invocation>(whole).path);
            EXPECT_EQ(std::get<Invocation>(outcome).json, std::get<Invocation>(whole).json);
        }
    }
    // Returns the result from the tree a start would use, not the one from the whole tree, so the
    // callers' checks run on the former.
    return outcome;
}

TEST(CommandLine, ParsesOrRefusesEachLine) {
    for (const Case& c : cases()) {
        // Adds the command line to any failure in this pass, since the assertions below are the
        // same for the whole table.
        SCOPED_TRACE(joined(c.args));
        auto outcome = parsed(c.args);
        if (c.code == 0) {
            // The text is fetched only if the assertion fails, which is when the outcome does hold
            // a ParseExit. An ASSERT leaves the test function, so one row of the wrong kind keeps
            // the later rows from running.
            ASSERT_TRUE(std::holds_alternative<Invocation>(outcome)) << std::get<ParseExit>(outcome).text;
            if (c.check) c.check(std::get<Invocation>(outcome));
        } else {
            ASSERT_TRUE(std::holds_alternative<ParseExit>(outcome)) << "parsed, but should end with " << c.code;
            const ParseExit& exit = std::get<ParseExit>(outcome);
            EXPECT_EQ(exit.code, c.code);
            EXPECT_TRUE(exit.to_stderr);
            // Searching backwards from position 0 can match only at the very start, so this checks
            // the prefix and not just that the word occurs.
            EXPECT_EQ(exit.text.rfind("error: ", 0), 0u) << exit.text;
            // The name after "Usage:" is the one parsed() passes to the parser.
            EXPECT_NE(exit.text.find("\nUsage: kelvra"), std::string::npos) << exit.text;
        }
    }
}

// Help and version go to standard output with 0; a bare group prints its help as an error.
TEST(CommandLine, HelpVersionAndBareGroups) {
    // Unlike in the table above, code 0 here still means a ParseExit: help and version end the run
    // without an Invocation.
    struct Expect {
        std::vector<std::string> args;
        int code;
        bool to_stderr;
        // Just the beginning of the text is fixed, so a help page may change further down without
        // touching this test.
        std::string starts_with;
    };
    // The stream goes with the code: the rows with 0 expect standard output and those with 2
    // standard error. So "admin sources" alone fails with the group's help, while "admin help
    // sources add" succeeds. The version number is written out here and again below, and both
    // places must follow a change.
    const std::vector<Expect> expectations = {
        {{}, 2, true, "CLI for the HALVO EFB flight planning API\n\nUsage: kelvra [OPTIONS] <COMMAND>\n"},
        {{"--version"}, 0, false, "kelvra 6.10.3\n"},
        {{"-V"}, 0, false, "kelvra 6.10.3\n"},
        {{"--help"}, 0, false, "CLI for the HALVO EFB flight planning API\n"},
        {{"flights", "-h"}, 0, false, "List the hub's flights"},
        {{"help", "flights"}, 0, false, "List the hub's flights"},
        {{"admin", "help", "sources", "add"}, 0, false, "Add a source."},
        {{"--json", "admin"}, 2, true, "Tenant and API key management"},
        {{"admin", "sources"}, 2, true, "A tenant's sources"},
        {{"notes"}, 2, true, "Shift-handover notes on a flight"},
        {{"help", "nonsense"}, 2, true, "error: unrecognized subcommand 'nonsense'"},
    };
    for (const Expect& e : expectations) {
        SCOPED_TRACE(joined(e.args));
        auto outcome = parsed(e.args);
        ASSERT_TRUE(std::holds_alternative<ParseExit>(outcome));
        const ParseExit& exit = std::get<ParseExit>(outcome);
        EXPECT_EQ(exit.code, e.code);
        EXPECT_EQ(exit.to_stderr, e.to_stderr);
        // substr cuts at the end of the text, so output shorter than expected shows as a
        // difference instead of an exception.
        EXPECT_EQ(exit.text.substr(0, e.starts_with.size()), e.starts_with) << exit.text;
    }
    // Calls the parser directly, because parsed() always passes the same program name. The version
    // line must carry the name given here.
    auto named = parse_command_line(command_tree(), "fltctl", {"--version"});
    EXPECT_EQ(std::get<ParseExit>(named).text, "fltctl 6.10.3\n");
}

TEST(CommandLine, ErrorsNameTheProblemAndSuggest) {
    // Goes through parsed(), so the wording is also compared between the two trees. If a line
    // parses after all, std::get throws and the test fails.
    auto text = [](std::vector<std::string> args) { return std::get<ParseExit>(parsed(args)).text; };
    EXPECT_NE(text({"flihgts"}).find("tip: a similar subcommand exists: 'flights'"), std::string::npos);
    EXPECT_NE(text({"flight", "4711", "--detial"}).find("a similar argument exists: '--detail'"), std::string::npos);
    // The message has three parts: the value as typed, the placeholder of the argument and the
    // reason from the conversion.
    EXPECT_NE(text({"flight", "abc"}).find(
                  "invalid value 'abc' for '<ID>': 'abc' is neither a flight UUID nor a HALVO flight number"),
              std::string::npos);
    EXPECT_NE(text({"completions", "pwsh"}).find("[possible values: bash, elvish, fish, powershell, zsh]"),
              std::string::npos);
    // Lists just what is still missing, --to and not --from. The heading is plural even for one
    // argument, unlike the message bind_invocation gives for the same gap.
    EXPECT_NE(text({"flights", "--from", "A"}).find("the following required arguments were not provided:\n  --to <TO>"),
              std::string::npos);
    // A broken relation between options is reported as a missing argument: --poll asks for
    // --follow, so --follow is what gets listed.
    EXPECT_NE(text({"events", "--poll"}).find("required arguments were not provided:\n  --follow"), std::string::npos);
    EXPECT_NE(text({"notes", "add", "4711"}).find("<BODY>"), std::string::npos);
    EXPECT_NE(text({"admin", "set-retention", kTenant, "--days", "1", "--keep"}).find("cannot be used with"),
              std::string::npos);
}

// Hidden things stay hidden: the eff alias, the old option names, the ignored option.
TEST(CommandLine, HiddenNamesAppearInNoHelp) {
    // Parses against the whole tree directly, since it is the help text alone that matters here. A
    // line that does not end in a ParseExit makes std::get throw.
    auto help = [](std::vector<std::string> args) { return std::get<ParseExit>(parse_command_line(command_tree(), "kelvra", args)).text; };
    const std::string top = help({"help"});
    // Hidden does not mean removed: "briefing" still parses as eff in the table above, and so does
    // --weight-unit as another name for --mass-unit.
    EXPECT_EQ(top.find("briefing"), std::string::npos);
    EXPECT_EQ(help({"eff", "--help"}).find("weight-unit"), std::string::npos);
    EXPECT_EQ(help({"notams", "flight", "--help"}).find("max-age"), std::string::npos);
    // The counterpart of the line before: the same option is visible for airports, which shows
    // that the search text would find it if it were listed.
    EXPECT_NE(help({"notams", "airports", "--help"}).find("--max-age <MAX_AGE>"), std::string::npos);
    // The 29 commands in their fixed order, then help.
    const std::vector<std::string> order = {"login", "flights", "search", "history", "status", "flight", "atc",
                                            "weather", "sigmets", "refresh", "exceptions", "package", "wb", "eff",
                                            "tui", "setup", "profile", "notams", "webhooks", "events", "evidence",
                                            "notes", "analytics", "canonical", "airport", "mcp", "admin",
                                            "completions", "man", "help"};
    // Starts at the heading, so that words in the text above the list cannot match. If the heading
    // is missing, the first search below finds nothing and fails.
    std::size_t at = top.find("Commands:\n");
    for (const std::string& name : order) {
        // The newline and two blanks tie the name to the start of an entry, and the blank after it
        // marks its end, so looking for "flight" does not stop at "flights".
        std::size_t next = top.find("\n  " + name + " ", at);
        ASSERT_NE(next, std::string::npos) << name;
        // Moves past the newline of this hit, so the next name has to come later in the text. That
        // is what checks the order and not just the presence.
        at = next + 1;
    }
}

// A start builds only the command its first word names; each command builds alone under its
// own name, and a line whose top level lists or suggests commands gets them all.
TEST(CommandLine, AStartBuildsOnlyTheCommandItRuns) {
    // Takes the names from the tree itself, so a newly added command is covered without a change
    // here.
    for (const CommandSpec& command : command_tree().subcommands) {
        SCOPED_TRACE(command.name);
        // A global option before the name must not hide it, and --help after the name still allows
        // the reduced tree. The same --help before the name does not, as the list below shows.
        const std::vector<std::string_view> words = {"--json", command.name, "--help"};
        const std::optional<CommandSpec> one = family_tree(words);
        // These two never get a reduced tree, and both appear again in the list below. Another
        // command that needs the whole tree has to be named here as well.
        if (command.name == "man" || command.name == "completions") {
            EXPECT_FALSE(one.has_value());
            continue;
        }
        // Stops here if there is no tree, as the lines below dereference it.
        ASSERT_TRUE(one.has_value());
        ASSERT_EQ(one->subcommands.size(), 1u);
        EXPECT_EQ(one->subcommands.front().name, command.name);
        // The top-level options must all be kept in the reduced tree; otherwise --json would work
        // with one tree and not with the other.
        EXPECT_EQ(one->args.size(), command_tree().args.size());
    }
    // Lines with no known command in the deciding place: nothing at all, help or version first, a
    // misspelt name, or a name after "--". The last two rows are the commands excepted above.
    const std::vector<std::vector<std::string_view>> whole = {
        {}, {"--help"}, {"-V"}, {"help", "flights"}, {"flihgts"}, {"--", "flights"}, {"--json", "--help", "flights"},
        {"-h", "flights"}, {"completions", "bash"}, {"man"},
    };
    // An empty result is the signal to use the whole tree, which is how parsed() treats it. A
    // failure prints the number of words to help find the row.
    for (const auto& words : whole) EXPECT_FALSE(family_tree(words).has_value()) << words.size();
}

}  // namespace
}  // namespace kelvra::cli
