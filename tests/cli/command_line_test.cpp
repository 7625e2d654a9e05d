// Command lines and what they must give: the parsed command, or the exit code and where the
// text goes. One table for the conventions, the edge cases and every relation of the tree.
#include <gtest/gtest.h>

#include <functional>

#include "cli/command_line.hpp"

namespace kelvra::cli {
namespace {

const char* const kTenant = "6f1c1f3e-1f0e-4f7c-9d55-0c1a2b3c4d5e";
const char* const kOther = "0E5C2A34-9A6B-4C1D-8E2F-3A4B5C6D7E8F";

FlightRef halvo(const char* digits) { return FlightRef(HalvoNumber{digits}); }
Uuid uuid(const char* text) { return *Uuid::parse(text); }

template <class T> const T& as(const Cli& cli) { return std::get<T>(cli.command); }
template <class T, class V> const T& sub(const V& group) { return std::get<T>(group); }

struct Case {
    std::vector<std::string> args;
    int code;                                      // 0 with a check: parsed; else the exit code
    std::function<void(const Cli&)> check = {};
};

std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        // Top level, conventions and value parsing.
        {{"--json"}, 2},
        {{"flights", "--version"}, 2},
        {{"--json", "flight", "4711"}, 0, [](const Cli& c) { EXPECT_TRUE(c.json); EXPECT_EQ(as<cmd::Flight>(c).id, halvo("4711")); }},
        {{"flight", "4711", "--json"}, 0, [](const Cli& c) { EXPECT_TRUE(c.json); }},
        {{"flight", "4711"}, 0, [](const Cli& c) { EXPECT_FALSE(c.json); EXPECT_FALSE(as<cmd::Flight>(c).detail); }},
        {{"--json", "flight", "4711", "--json"}, 2},
        {{"briefing", "4711"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Eff>(c).id, halvo("4711")); }},
        {{"FLIGHTS"}, 2},
        {{"flight", "0"}, 2},
        {{"flight", "abc"}, 2},
        {{"flight", "2147483647"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Flight>(c).id, halvo("2147483647")); }},
        {{"flight", "2147483648"}, 2},
        {{"flight", "-5"}, 2},
        {{"flight", "--", "-5"}, 2},
        {{"flight", kTenant}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Flight>(c).id, FlightRef(uuid(kTenant))); }},
        {{"history", "--from", "a", "--to", "b"}, 0, [](const Cli& c) {
             const auto& h = as<cmd::History>(c);
             EXPECT_EQ(h.page, 1u); EXPECT_EQ(h.per_page, 50u);
             EXPECT_FALSE(h.status); EXPECT_FALSE(h.dep); EXPECT_FALSE(h.dest);
         }},
        {{"history", "--from", "a", "--to", "b", "--page", "010"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::History>(c).page, 10u); }},
        {{"history", "--from", "a", "--to", "b", "--page=+5"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::History>(c).page, 5u); }},
        {{"history", "--from", "a", "--to", "b", "--page", "0", "--per-page", "4294967295"}, 0, [](const Cli& c) {
             EXPECT_EQ(as<cmd::History>(c).page, 0u); EXPECT_EQ(as<cmd::History>(c).per_page, 4294967295u);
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
        {{"login"}, 0, [](const Cli& c) { as<cmd::Login>(c); }},
        {{"login", "--from", "x"}, 2},
        {{"flights", "--from", " A", "--to", "B"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Flights>(c).from, " A"); }},
        {{"flights", "--from", "A"}, 2},
        {{"search", "ZZ123"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Search>(c).flight_number, "ZZ123"); }},
        {{"sigmets", "EGTT,EDGG"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Sigmets>(c).fir, "EGTT,EDGG"); }},
        {{"sigmets", "EGTT", "EDGG"}, 2},
        {{"flight", "--detail", "4711"}, 0, [](const Cli& c) { EXPECT_TRUE(as<cmd::Flight>(c).detail); }},
        {{"weather", "4711", "--sigmets"}, 0, [](const Cli& c) { EXPECT_TRUE(as<cmd::Weather>(c).sigmets); }},
        {{"airport", "epwa"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Airport>(c).icao, "epwa"); }},
        {{"airport"}, 2},
        // exceptions
        {{"exceptions", "list"}, 0, [](const Cli& c) {
             const auto& l = sub<exceptions::List>(as<cmd::Exceptions>(c).command);
             EXPECT_FALSE(l.all); EXPECT_EQ(l.page, 1u); EXPECT_EQ(l.per_page, 50u);
         }},
        {{"exceptions", "list", "--all", "--page", "3", "--per-page", "10"}, 0, [](const Cli& c) {
             const auto& l = sub<exceptions::List>(as<cmd::Exceptions>(c).command);
             EXPECT_TRUE(l.all); EXPECT_EQ(l.page, 3u); EXPECT_EQ(l.per_page, 10u);
         }},
        {{"exceptions", "ack", kOther, "--by", "B. Tallis"}, 0, [](const Cli& c) {
             const auto& a = sub<exceptions::Ack>(as<cmd::Exceptions>(c).command);
             EXPECT_EQ(a.id, uuid(kOther)); EXPECT_EQ(a.by, "B. Tallis");
         }},
        {{"exceptions", "ack", "4711"}, 2},
        {{"exceptions", "ack"}, 2},
        {{"exceptions", "--json"}, 2},
        {{"exceptions", "frobnicate"}, 2},
        {{"exceptions", "ack", kTenant, "--all"}, 2},
        // package and its relations
        {{"package", "build", "4711"}, 2},
        {{"package", "generate", "4711"}, 0, [](const Cli& c) {
             const auto& g = sub<package::Generate>(as<cmd::Package>(c).command);
             EXPECT_EQ(g.id, halvo("4711")); EXPECT_FALSE(g.ready); EXPECT_FALSE(g.wait); EXPECT_FALSE(g.no_wait);
             EXPECT_TRUE(g.overrides.empty());
         }},
        {{"package", "generate", "--ready"}, 0, [](const Cli& c) {
             const auto& g = sub<package::Generate>(as<cmd::Package>(c).command);
             EXPECT_FALSE(g.id); EXPECT_TRUE(g.ready);
         }},
        {{"package", "generate"}, 2},
        {{"package", "generate", "1234", "--ready"}, 2},
        {{"package", "generate", "4711", "--override", "R7", "--override", "R10", "--reason", "fuel"}, 0, [](const Cli& c) {
             const auto& g = sub<package::Generate>(as<cmd::Package>(c).command);
             EXPECT_EQ(g.overrides, (std::vector<std::string>{"R7", "R10"})); EXPECT_EQ(g.reason, "fuel");
         }},
        {{"package", "generate", "4711", "--override", "R7,R10", "--reason", "x", "--by", "ops"}, 0, [](const Cli& c) {
             EXPECT_EQ(sub<package::Generate>(as<cmd::Package>(c).command).overrides, std::vector<std::string>{"R7,R10"});
         }},
        {{"package", "generate", "4711", "--override", "R7"}, 2},
        {{"package", "generate", "4711", "--reason", "x"}, 2},
        {{"package", "generate", "4711", "--by", "ops"}, 2},
        {{"package", "generate", "--ready", "--from", "X", "--to", "Y", "--wait"}, 0, [](const Cli& c) {
             const auto& g = sub<package::Generate>(as<cmd::Package>(c).command);
             EXPECT_TRUE(g.wait); EXPECT_EQ(g.from, "X"); EXPECT_EQ(g.to, "Y");
         }},
        {{"package", "generate", "4711", "--wait"}, 2},
        {{"package", "generate", "4711", "--from", "2026-03-01"}, 2},
        {{"package", "generate", "4711", "--to", "2026-03-01"}, 2},
        {{"package", "generate", "--ready", "--no-wait"}, 2},
        {{"package", "generate", "--ready", "--override", "R7", "--reason", "x"}, 2},
        {{"package", "generate", "1234", "--no-wait", "--format", "arinc633-5"}, 0, [](const Cli& c) {
             EXPECT_TRUE(sub<package::Generate>(as<cmd::Package>(c).command).no_wait);
         }},
        {{"package", "download", "4711"}, 0, [](const Cli& c) {
             const auto& d = sub<package::Download>(as<cmd::Package>(c).command);
             EXPECT_FALSE(d.package); EXPECT_FALSE(d.output);
         }},
        {{"package", "download", "1234", kTenant, "-o", "out/"}, 0, [](const Cli& c) {
             const auto& d = sub<package::Download>(as<cmd::Package>(c).command);
             EXPECT_EQ(d.package, uuid(kTenant)); EXPECT_EQ(d.output, Path("out/"));
         }},
        {{"package", "download", "4711", "not-a-uuid"}, 2},
        {{"package", "ready"}, 0, [](const Cli& c) { EXPECT_FALSE(sub<package::Ready>(as<cmd::Package>(c).command).from); }},
        // wb, eff, tui, setup
        {{"eff", "4711", "--weight-unit", "LBS"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Eff>(c).mass_unit, "LBS"); }},
        {{"eff", "4711", "--mass-unit", "t"}, 2},
        {{"eff", "4711", "--mass-unit", "kg", "--weight-unit", "lb"}, 2},
        {{"wb", "4711", "--mass-unit", "t"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Wb>(c).mass_unit, "t"); }},
        {{"wb", "4711", "--mass-unit", "KG"}, 2},
        {{"eff", "4711", "-o", "p.eff"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Eff>(c).output, Path("p.eff")); }},
        {{"eff", "4711", "--output", "p.eff"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Eff>(c).output, Path("p.eff")); }},
        {{"eff", "4711", "-op.eff"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Eff>(c).output, Path("p.eff")); }},
        {{"tui", "--from", "2026-01-01"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Tui>(c).from, "2026-01-01"); EXPECT_FALSE(as<cmd::Tui>(c).to); }},
        {{"setup", "--sandbox"}, 0, [](const Cli& c) {
             EXPECT_TRUE(as<cmd::Setup>(c).sandbox); EXPECT_FALSE(as<cmd::Setup>(c).name); EXPECT_FALSE(as<cmd::Setup>(c).admin_secret);
         }},
        {{"setup", "--name"}, 2},
        // profile
        {{"profile", "list"}, 0, [](const Cli& c) { EXPECT_FALSE(as<cmd::Profile>(c).admin_secret); sub<profile::List>(as<cmd::Profile>(c).command); }},
        {{"profile", "list", "extra"}, 2},
        {{"profile", "remove", "work", "--admin-secret", "S"}, 0, [](const Cli& c) {
             EXPECT_EQ(as<cmd::Profile>(c).admin_secret, "S"); EXPECT_EQ(sub<profile::Remove>(as<cmd::Profile>(c).command).name, "work");
         }},
        {{"profile", "--admin-secret", "S", "remove", "work"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Profile>(c).admin_secret, "S"); }},
        {{"profile", "remove"}, 2},
        {{"profile", "add", "work", "--base-url", "X"}, 0, [](const Cli& c) {
             const auto& a = sub<profile::Add>(as<cmd::Profile>(c).command);
             EXPECT_EQ(a.base_url, "X"); EXPECT_FALSE(a.api_key); EXPECT_FALSE(a.web_app_url);
         }},
        // notams and the live filter
        {{"notams", "firs", "--fir", "EDGG"}, 0, [](const Cli& c) {
             const auto& f = sub<notams::Firs>(as<cmd::Notams>(c).command);
             EXPECT_EQ(f.from_fl, 0); EXPECT_EQ(f.to_fl, 999); EXPECT_FALSE(f.max_age);
             EXPECT_FALSE(f.filter.valid_time || f.filter.category || f.filter.severity || f.filter.text);
         }},
        {{"notams", "firs", "--fir", "X", "--from-fl", "-20", "--to-fl", "-30"}, 2},
        {{"notams", "firs", "--fir", "X", "--from-fl=-20", "--to-fl=-30"}, 0, [](const Cli& c) {
             EXPECT_EQ(sub<notams::Firs>(as<cmd::Notams>(c).command).to_fl, -30);
         }},
        {{"notams", "airports", "--icao", "OMAA,VTBS", "--max-age", "86400"}, 0, [](const Cli& c) {
             const auto& a = sub<notams::Airports>(as<cmd::Notams>(c).command);
             EXPECT_EQ(a.icao, "OMAA,VTBS"); EXPECT_EQ(a.max_age, 86400u);
         }},
        {{"notams", "airports", "--icao", "OMAA", "--max-age", "86401"}, 2},
        {{"notams", "flight", "4711", "--max-age", "99999", "--relevant"}, 0, [](const Cli& c) {
             const auto& f = sub<notams::Flight>(as<cmd::Notams>(c).command);
             EXPECT_EQ(f.max_age, 99999u); EXPECT_TRUE(f.relevant); EXPECT_FALSE(f.briefed);
         }},
        {{"notams", "airports", "--icao", "A", "--category", "airspace", "--severity", "any", "--text", "rwy"}, 0, [](const Cli& c) {
             const auto& f = sub<notams::Airports>(as<cmd::Notams>(c).command).filter;
             EXPECT_EQ(f.category, "airspace"); EXPECT_EQ(f.severity, "any"); EXPECT_EQ(f.text, "rwy");
         }},
        {{"notams", "airports", "--icao", "A", "--category", "Airspace"}, 2},
        {{"notams", "airports", "--icao", "A", "--severity", "both"}, 2},
        {{"notams", "flight", "4711", "--category", "route"}, 2},
        {{"notams", "airports"}, 2},
        // webhooks and events
        {{"webhooks", "add", "https://h", "--events", "one,two", "--events", "three"}, 0, [](const Cli& c) {
             EXPECT_EQ(sub<webhooks::Add>(as<cmd::Webhooks>(c).command).events, (std::vector<std::string>{"one", "two", "three"}));
         }},
        {{"webhooks", "add", "https://h"}, 0, [](const Cli& c) { EXPECT_FALSE(sub<webhooks::Add>(as<cmd::Webhooks>(c).command).events); }},
        {{"webhooks", "remove", "4711"}, 2},
        {{"events"}, 0, [](const Cli& c) {
             const auto& e = as<cmd::Events>(c);
             EXPECT_EQ(e.since, 0); EXPECT_EQ(e.limit, 100u); EXPECT_FALSE(e.event_type);
             EXPECT_FALSE(e.follow); EXPECT_FALSE(e.poll); EXPECT_EQ(e.interval, 5u);
         }},
        {{"events", "--poll"}, 2},
        {{"events", "--follow", "--poll", "--interval", "30"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Events>(c).interval, 30u); }},
        {{"events", "--limit", "5000"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Events>(c).limit, 5000u); }},
        {{"events", "--limit", "4294967296"}, 2},
        {{"events", "--interval=-1"}, 2},
        {{"events", "--since=-5"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Events>(c).since, -5); }},
        {{"events", "--since", "-5"}, 2},
        {{"events", "--since=-9223372036854775808"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Events>(c).since, INT64_MIN); }},
        {{"events", "--since=-9223372036854775809"}, 2},
        {{"events", "--type", "flight.released"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Events>(c).event_type, "flight.released"); }},
        {{"events", "--event-type", "x"}, 2},
        // evidence, notes, analytics, canonical
        {{"evidence", "list"}, 0, [](const Cli& c) {
             const auto& l = sub<evidence::List>(as<cmd::Evidence>(c).command);
             EXPECT_EQ(l.since, 0); EXPECT_EQ(l.limit, 100u); EXPECT_FALSE(l.all); EXPECT_FALSE(l.flight); EXPECT_FALSE(l.halvo_id);
         }},
        {{"evidence", "list", "--limit", "501", "--type", "a.b,c.d"}, 0, [](const Cli& c) {
             EXPECT_EQ(sub<evidence::List>(as<cmd::Evidence>(c).command).event_type, "a.b,c.d");
         }},
        {{"evidence", "export"}, 2},
        {{"evidence", "export", "--flight", "4711"}, 2},
        {{"evidence", "hold", "0042"}, 0, [](const Cli& c) {
             const auto& h = sub<evidence::Hold>(as<cmd::Evidence>(c).command);
             EXPECT_EQ(h.id, halvo("42")); EXPECT_FALSE(h.reason);
         }},
        {{"evidence", "hold", "+42"}, 2},
        {{"evidence", "hold", std::string(" ") + kTenant + " "}, 0, [](const Cli& c) {
             EXPECT_EQ(sub<evidence::Hold>(as<cmd::Evidence>(c).command).id, FlightRef(uuid(kTenant)));
         }},
        {{"notes", "frob"}, 2},
        {{"notes", "add", "4711", "fuel checked twice"}, 0, [](const Cli& c) {
             const auto& a = sub<notes::Add>(as<cmd::Notes>(c).command);
             EXPECT_EQ(a.body, "fuel checked twice"); EXPECT_FALSE(a.author);
         }},
        {{"notes", "add", "4711"}, 2},
        {{"analytics", "fuel", "--from", "a"}, 2},
        {{"analytics", "fuel", "--from", "a", "--to", "b"}, 0, [](const Cli& c) {
             const auto& f = sub<analytics::Fuel>(as<cmd::Analytics>(c).command);
             EXPECT_EQ(f.window.top, 50u); EXPECT_FALSE(f.window.dep); EXPECT_FALSE(f.aircraft);
         }},
        {{"analytics", "routes", "--from", "a", "--to", "b", "--top", "0"}, 0, [](const Cli& c) {
             EXPECT_EQ(sub<analytics::Routes>(as<cmd::Analytics>(c).command).window.top, 0u);
         }},
        {{"analytics", "routes", "--from", "a", "--to", "b", "--top", "18446744073709551615"}, 0, nullptr},
        {{"analytics", "routes", "--from", "a", "--to", "b", "--top", "18446744073709551616"}, 2},
        {{"analytics", "routes", "--from", "a", "--to", "b", "--top=-1"}, 2},
        {{"analytics", "routes", "--from", "a", "--to", "b", "--top", "ten"}, 2},
        {{"analytics", "tui"}, 0, [](const Cli& c) { EXPECT_FALSE(sub<analytics::Tui>(as<cmd::Analytics>(c).command).from); }},
        {{"analytics", "tui", "--dep", "X"}, 2},
        {{"analytics", "delays", "--from", "a", "--to", "b", "--aircraft", "Q7Z123"}, 2},
        {{"canonical", "flight", "123"}, 0, [](const Cli& c) { EXPECT_EQ(sub<canonical::Flight>(as<cmd::Canonical>(c).command).id, "123"); }},
        {{"canonical", "list"}, 0, [](const Cli& c) {
             const auto& l = sub<canonical::List>(as<cmd::Canonical>(c).command);
             EXPECT_EQ(l.page, 1u); EXPECT_EQ(l.per_page, 50u); EXPECT_FALSE(l.phase);
         }},
        {{"canonical", "list", "--per-page=-1"}, 2},
        {{"canonical", "flight"}, 2},
        // mcp, completions, man
        {{"mcp"}, 0, [](const Cli& c) {
             const auto& m = as<cmd::Mcp>(c);
             EXPECT_FALSE(m.profile); EXPECT_FALSE(m.client); EXPECT_FALSE(m.verbose); EXPECT_FALSE(m.print_config);
         }},
        {{"mcp", "--client", "claude-code"}, 2},
        {{"mcp", "--print-config", "--client", "claude-code"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Mcp>(c).client, "claude-code"); }},
        {{"mcp", "--print-config", "--client", "Claude-Code"}, 2},
        {{"mcp", "--print-config"}, 0, [](const Cli& c) { EXPECT_TRUE(as<cmd::Mcp>(c).print_config); }},
        {{"completions", "powershell"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Completions>(c).shell, CompletionShell::Powershell); }},
        {{"completions", "elvish"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Completions>(c).shell, CompletionShell::Elvish); }},
        {{"completions", "ZSH"}, 2},
        {{"completions", "pwsh"}, 2},
        {{"completions"}, 2},
        {{"man"}, 0, [](const Cli& c) { EXPECT_FALSE(as<cmd::Man>(c).out_dir); }},
        {{"man", "--out-dir", "pages"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Man>(c).out_dir, Path("pages")); }},
        // admin
        {{"admin", "list", "--admin-secret", "S"}, 0, [](const Cli& c) { EXPECT_EQ(as<cmd::Admin>(c).admin_secret, "S"); }},
        {{"admin", "--admin-secret", "S", "list"}, 0, [](const Cli& c) { sub<admin::List>(as<cmd::Admin>(c).command); }},
        {{"admin", "--admin-secret", "S"}, 2},
        {{"admin", "sources", "list", kTenant, "--admin-secret", "S"}, 0, [](const Cli& c) {
             EXPECT_EQ(as<cmd::Admin>(c).admin_secret, "S");
             const auto& s = sub<admin::Sources>(as<cmd::Admin>(c).command);
             EXPECT_EQ(sub<sources::List>(s.command).tenant_id, uuid(kTenant));
         }},
        {{"admin", "create-tenant", "--name", "Demo", "--sandbox"}, 0, [](const Cli& c) {
             const auto& t = sub<admin::CreateTenant>(as<cmd::Admin>(c).command);
             EXPECT_TRUE(t.sandbox); EXPECT_FALSE(t.halvo_partner_user); EXPECT_FALSE(t.halvo_base_url);
         }},
        {{"admin", "create-tenant", "--sandbox"}, 2},
        {{"admin", "create-tenant", "--name", "Demo"}, 2},
        {{"admin", "create-tenant", "--name", "Demo", "--halvo-partner-user", "p", "--halvo-partner-password", "pp",
          "--halvo-customer-user", "c"}, 2},
        {{"admin", "create-tenant", "--name", "Demo", "--sandbox", "--halvo-base-url", "X"}, 2},
        {{"admin", "create-tenant", "--name", "Demo", "--sandbox", "--halvo-customer-password", "X"}, 2},
        {{"admin", "create-tenant", "--name", "Demo", "--halvo-partner-user", "p", "--halvo-partner-password", "pp",
          "--halvo-customer-user", "c", "--halvo-customer-password", "cc"}, 0, [](const Cli& c) {
             const auto& t = sub<admin::CreateTenant>(as<cmd::Admin>(c).command);
             EXPECT_FALSE(t.sandbox); EXPECT_EQ(t.halvo_customer_password, "cc"); EXPECT_FALSE(t.halvo_base_url);
         }},
        {{"admin", "issue-key", kTenant}, 0, [](const Cli& c) { EXPECT_FALSE(sub<admin::IssueKey>(as<cmd::Admin>(c).command).scopes); }},
        {{"admin", "issue-key", kTenant, "--scopes", "read,write", "--scopes", "webhooks"}, 0, [](const Cli& c) {
             EXPECT_EQ(sub<admin::IssueKey>(as<cmd::Admin>(c).command).scopes,
                       (std::vector<std::string>{"read", "write", "webhooks"}));
         }},
        {{"admin", "issue-key", "not-a-uuid"}, 2},
        {{"admin", "set-retention", kTenant, "--days", "30"}, 0, [](const Cli& c) {
             EXPECT_EQ(sub<admin::SetRetention>(as<cmd::Admin>(c).command).days, 30);
         }},
        {{"admin", "set-retention", kTenant, "--keep"}, 0, [](const Cli& c) {
             const auto& s = sub<admin::SetRetention>(as<cmd::Admin>(c).command);
             EXPECT_TRUE(s.keep); EXPECT_FALSE(s.days);
         }},
        {{"admin", "set-retention", kTenant, "--days", "30", "--keep"}, 2},
        {{"admin", "set-retention", kTenant}, 2},
        {{"admin", "set-retention", kTenant, "--days", "2147483648"}, 2},
        {{"admin", "usage", kTenant}, 0, [](const Cli& c) { EXPECT_FALSE(sub<admin::Usage>(as<cmd::Admin>(c).command).from); }},
        {{"admin", "usage", kTenant, "--from", "2026-03-01"}, 0, [](const Cli& c) {
             EXPECT_EQ(sub<admin::Usage>(as<cmd::Admin>(c).command).from, CalendarDate::from_ymd(2026, 3, 1));
         }},
        {{"admin", "usage", kTenant, "--from", "2026-02-30"}, 2},
        {{"admin", "revoke-key", kOther}, 0, [](const Cli& c) { EXPECT_EQ(sub<admin::RevokeKey>(as<cmd::Admin>(c).command).key_id, uuid(kOther)); }},
        // admin sources
        {{"admin", "sources", "add", kTenant, "tirna"}, 0, [](const Cli& c) {
             const auto& a = sub<sources::Add>(sub<admin::Sources>(as<cmd::Admin>(c).command).command);
             EXPECT_EQ(a.source, "tirna"); EXPECT_FALSE(a.disabled); EXPECT_FALSE(a.priority); EXPECT_FALSE(a.base_url);
         }},
        {{"admin", "sources", "add", kTenant, "halvo", "--partner-user", "P"}, 2},
        {{"admin", "sources", "add", kTenant, "halvo", "--customer-user", "C"}, 2},
        {{"admin", "sources", "add", kTenant, "halvo", "--partner-user", "P", "--customer-user", "C"}, 0, nullptr},
        {{"admin", "sources", "set", kTenant, "halvo", "--customer-user", "C"}, 0, nullptr},
        {{"admin", "sources", "set", kTenant, "halvo", "--base-url", ""}, 0, [](const Cli& c) {
             EXPECT_EQ(sub<sources::Set>(sub<admin::Sources>(as<cmd::Admin>(c).command).command).base_url, "");
         }},
        {{"admin", "sources", "set", kTenant, "halvo", "--enable", "--disable"}, 2},
        {{"admin", "sources", "set", kTenant, "halvo"}, 0, [](const Cli& c) {
             const auto& s = sub<sources::Set>(sub<admin::Sources>(as<cmd::Admin>(c).command).command);
             EXPECT_FALSE(s.enable); EXPECT_FALSE(s.disable); EXPECT_FALSE(s.passwords);
         }},
        {{"admin", "sources", "add", kTenant, "halvo", "--priority", "5000"}, 0, [](const Cli& c) {
             EXPECT_EQ(sub<sources::Add>(sub<admin::Sources>(as<cmd::Admin>(c).command).command).priority, 5000);
         }},
        {{"admin", "sources", "add", kTenant, "halvo", "--priority", "40000"}, 2},
        {{"admin", "sources", "check", kTenant, "HALVO"}, 0, [](const Cli& c) {
             EXPECT_EQ(sub<sources::Check>(sub<admin::Sources>(as<cmd::Admin>(c).command).command).source, "HALVO");
         }},
        {{"admin", "sources", "check", kTenant}, 2},
    };
    return table;
}

TEST(CommandLine, ParsesOrRefusesEachLine) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(joined(c.args));
        auto outcome = parse_command_line("kelvra", c.args);
        if (c.code == 0) {
            ASSERT_TRUE(std::holds_alternative<Cli>(outcome)) << std::get<ParseExit>(outcome).text;
            if (c.check) c.check(std::get<Cli>(outcome));
        } else {
            ASSERT_TRUE(std::holds_alternative<ParseExit>(outcome)) << "parsed, but should end with " << c.code;
            const ParseExit& exit = std::get<ParseExit>(outcome);
            EXPECT_EQ(exit.code, c.code);
            EXPECT_TRUE(exit.to_stderr);
            EXPECT_EQ(exit.text.rfind("error: ", 0), 0u) << exit.text;
            EXPECT_NE(exit.text.find("\nUsage: kelvra"), std::string::npos) << exit.text;
        }
    }
}

// Help and version go to standard output with 0; a bare group prints its help as an error.
TEST(CommandLine, HelpVersionAndBareGroups) {
    struct Expect {
        std::vector<std::string> args;
        int code;
        bool to_stderr;
        std::string starts_with;
    };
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
        auto outcome = parse_command_line("kelvra", e.args);
        ASSERT_TRUE(std::holds_alternative<ParseExit>(outcome));
        const ParseExit& exit = std::get<ParseExit>(outcome);
        EXPECT_EQ(exit.code, e.code);
        EXPECT_EQ(exit.to_stderr, e.to_stderr);
        EXPECT_EQ(exit.text.substr(0, e.starts_with.size()), e.starts_with) << exit.text;
    }
    auto named = parse_command_line("fltctl", {"--version"});
    EXPECT_EQ(std::get<ParseExit>(named).text, "fltctl 6.10.3\n");
}

TEST(CommandLine, ErrorsNameTheProblemAndSuggest) {
    auto text = [](std::vector<std::string> args) { return std::get<ParseExit>(parse_command_line("kelvra", args)).text; };
    EXPECT_NE(text({"flihgts"}).find("tip: a similar subcommand exists: 'flights'"), std::string::npos);
    EXPECT_NE(text({"flight", "4711", "--detial"}).find("a similar argument exists: '--detail'"), std::string::npos);
    EXPECT_NE(text({"flight", "abc"}).find(
                  "invalid value 'abc' for '<ID>': 'abc' is neither a flight UUID nor a HALVO flight number"),
              std::string::npos);
    EXPECT_NE(text({"completions", "pwsh"}).find("[possible values: bash, elvish, fish, powershell, zsh]"),
              std::string::npos);
    EXPECT_NE(text({"flights", "--from", "A"}).find("the following required arguments were not provided:\n  --to <TO>"),
              std::string::npos);
    EXPECT_NE(text({"events", "--poll"}).find("required arguments were not provided:\n  --follow"), std::string::npos);
    EXPECT_NE(text({"notes", "add", "4711"}).find("<BODY>"), std::string::npos);
    EXPECT_NE(text({"admin", "set-retention", kTenant, "--days", "1", "--keep"}).find("cannot be used with"),
              std::string::npos);
}

// Hidden things stay hidden: the eff alias, the old option names, the ignored option.
TEST(CommandLine, HiddenNamesAppearInNoHelp) {
    auto help = [](std::vector<std::string> args) { return std::get<ParseExit>(parse_command_line("kelvra", args)).text; };
    const std::string top = help({"help"});
    EXPECT_EQ(top.find("briefing"), std::string::npos);
    EXPECT_EQ(help({"eff", "--help"}).find("weight-unit"), std::string::npos);
    EXPECT_EQ(help({"notams", "flight", "--help"}).find("max-age"), std::string::npos);
    EXPECT_NE(help({"notams", "airports", "--help"}).find("--max-age <MAX_AGE>"), std::string::npos);
    // The 29 commands in their fixed order, then help.
    const std::vector<std::string> order = {"login", "flights", "search", "history", "status", "flight", "atc",
                                            "weather", "sigmets", "refresh", "exceptions", "package", "wb", "eff",
                                            "tui", "setup", "profile", "notams", "webhooks", "events", "evidence",
                                            "notes", "analytics", "canonical", "airport", "mcp", "admin",
                                            "completions", "man", "help"};
    std::size_t at = top.find("Commands:\n");
    for (const std::string& name : order) {
        std::size_t next = top.find("\n  " + name + " ", at);
        ASSERT_NE(next, std::string::npos) << name;
        at = next + 1;
    }
}

}  // namespace
}  // namespace kelvra::cli
