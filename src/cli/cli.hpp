#pragma once
// The parsed command line: the global --json flag and the one command of this run.
// Each struct's fields are read under their own names as argument ids.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/flight_ref.hpp"
#include "values/calendar_date.hpp"
#include "values/uuid.hpp"

namespace kelvra::cli {

using Path = std::filesystem::path;

namespace exceptions {
struct List { bool all = false; std::uint32_t page = 1; std::uint32_t per_page = 50; };
struct Ack { Uuid id; std::optional<std::string> by; };
}  // namespace exceptions
using ExceptionsCommand = std::variant<exceptions::List, exceptions::Ack>;

namespace package {
struct Check { FlightRef id; };
struct Ready { std::optional<std::string> from, to; };
struct Generate {
    std::optional<FlightRef> id;
    std::optional<std::string> format;
    std::vector<std::string> overrides;
    std::optional<std::string> reason, by;
    bool ready = false;
    std::optional<std::string> from, to;
    bool wait = false;
    bool no_wait = false;
};
struct List { FlightRef id; };
struct Download { FlightRef id; std::optional<Uuid> package; std::optional<Path> output; };
}  // namespace package
using PackageCommand =
    std::variant<package::Check, package::Ready, package::Generate, package::List, package::Download>;

namespace profile {
struct List {};
struct Add {
    std::string name;
    std::optional<std::string> api_key, base_url, web_app_url;
};
struct Use { std::string name; };
struct Remove { std::string name; };
struct Whoami {};
}  // namespace profile
using ProfileCommand = std::variant<profile::List, profile::Add, profile::Use, profile::Remove, profile::Whoami>;

struct LiveNotamFilter {
    std::optional<std::string> valid_time, category, severity, text;
};

namespace notams {
struct Flight { FlightRef id; bool relevant = false; bool briefed = false; std::optional<std::uint32_t> max_age; };
struct Airports { std::string icao; std::optional<std::uint32_t> max_age; LiveNotamFilter filter; };
struct Firs {
    std::string fir;
    std::int32_t from_fl = 0;
    std::int32_t to_fl = 999;
    std::optional<std::uint32_t> max_age;
    LiveNotamFilter filter;
};
}  // namespace notams
using NotamsCommand = std::variant<notams::Flight, notams::Airports, notams::Firs>;

namespace webhooks {
struct List {};
struct Add { std::string url; std::optional<std::string> label; std::optional<std::vector<std::string>> events; };
struct Remove { Uuid id; };
}  // namespace webhooks
using WebhooksCommand = std::variant<webhooks::List, webhooks::Add, webhooks::Remove>;

namespace evidence {
struct List {
    std::optional<Uuid> flight;
    std::optional<std::int64_t> halvo_id;
    std::optional<Uuid> exception;
    std::optional<std::string> event_type, from, to;
    std::int64_t since = 0;
    std::uint32_t limit = 100;
    bool all = false;
};
struct Verify { std::optional<std::string> anchors; };
struct Export { Uuid flight; std::optional<std::string> out; };
struct Hold { FlightRef id; std::optional<std::string> reason, by; };
struct Release { FlightRef id; std::optional<std::string> by; };
}  // namespace evidence
using EvidenceCommand =
    std::variant<evidence::List, evidence::Verify, evidence::Export, evidence::Hold, evidence::Release>;

namespace notes {
struct List { FlightRef id; };
struct Add { FlightRef id; std::string body; std::optional<std::string> author; };
}  // namespace notes
using NotesCommand = std::variant<notes::List, notes::Add>;

struct TimeWindow {
    std::string from, to;
    std::optional<std::string> dep, dest;
    std::uint64_t top = 50;
};

namespace analytics {
struct Fuel { TimeWindow window; std::optional<std::string> aircraft; };
struct Delays { TimeWindow window; };
struct Routes { TimeWindow window; };
struct Tui { std::optional<std::string> from, to; };
}  // namespace analytics
using AnalyticsCommand = std::variant<analytics::Fuel, analytics::Delays, analytics::Routes, analytics::Tui>;

namespace canonical {
struct List {
    std::optional<std::string> from, to, dep, dest, phase;
    std::uint32_t page = 1;
    std::uint32_t per_page = 50;
};
struct Flight { std::string id; };
struct Phase { std::string id; };
struct Route { std::string id; };
struct Notams { std::string id; };
}  // namespace canonical
using CanonicalCommand =
    std::variant<canonical::List, canonical::Flight, canonical::Phase, canonical::Route, canonical::Notams>;

namespace sources {
struct List { Uuid tenant_id; };
struct Add {
    Uuid tenant_id;
    std::string source;
    std::optional<std::string> base_url, partner_user, customer_user;
    std::optional<std::int16_t> priority;
    bool disabled = false;
};
struct Set {
    Uuid tenant_id;
    std::string source;
    std::optional<std::string> base_url, partner_user, customer_user;
    bool passwords = false;
    std::optional<std::int16_t> priority;
    bool enable = false;
    bool disable = false;
};
struct Remove { Uuid tenant_id; std::string source; };
struct Check { Uuid tenant_id; std::string source; };
}  // namespace sources
using SourcesCommand = std::variant<sources::List, sources::Add, sources::Set, sources::Remove, sources::Check>;

namespace admin {
struct List {};
struct CreateTenant {
    std::string name;
    bool sandbox = false;
    std::optional<std::string> halvo_base_url, halvo_partner_user, halvo_partner_password,
        halvo_customer_user, halvo_customer_password;
};
struct IssueKey {
    Uuid tenant_id;
    std::optional<std::string> label;
    std::optional<std::vector<std::string>> scopes;
    std::optional<std::string> expires_at;
};
struct RevokeKey { Uuid key_id; };
struct Usage { Uuid tenant_id; std::optional<CalendarDate> from, to; };
struct RemoveTenant { Uuid tenant_id; };
struct SetRetention { Uuid tenant_id; std::optional<std::int32_t> days; bool keep = false; };
struct Sources { SourcesCommand command; };
}  // namespace admin
using AdminCommand = std::variant<admin::List, admin::CreateTenant, admin::IssueKey, admin::RevokeKey,
                                  admin::Usage, admin::RemoveTenant, admin::SetRetention, admin::Sources>;

enum class CompletionShell { Bash, Elvish, Fish, Powershell, Zsh };

// The 29 commands, in the order of the help list.
namespace cmd {
struct Login {};
struct Flights { std::string from, to; };
struct Search { std::string flight_number; };
struct History {
    std::string from, to;
    std::optional<std::string> status, dep, dest;
    std::uint32_t page = 1;
    std::uint32_t per_page = 50;
};
struct Status { FlightRef id; };
struct Flight { FlightRef id; bool detail = false; };
struct Atc { FlightRef id; };
struct Weather { FlightRef id; bool sigmets = false; };
struct Sigmets { std::string fir; };
struct Refresh { FlightRef id; };
struct Exceptions { ExceptionsCommand command; };
struct Package { PackageCommand command; };
struct Wb { FlightRef id; std::optional<std::string> mass_unit; };
struct Eff {
    FlightRef id;
    std::optional<Path> output;
    std::optional<std::string> format, mass_unit;
};
struct Tui { std::optional<std::string> from, to; };
struct Setup { std::optional<std::string> admin_secret; bool sandbox = false; std::optional<std::string> name; };
struct Profile { std::optional<std::string> admin_secret; ProfileCommand command; };
struct Notams { NotamsCommand command; };
struct Webhooks { WebhooksCommand command; };
struct Events {
    std::int64_t since = 0;
    std::uint32_t limit = 100;
    std::optional<std::string> event_type;
    bool follow = false;
    bool poll = false;
    std::uint64_t interval = 5;
};
struct Evidence { EvidenceCommand command; };
struct Notes { NotesCommand command; };
struct Analytics { AnalyticsCommand command; };
struct Canonical { CanonicalCommand command; };
struct Airport { std::string icao; };
struct Mcp {
    std::optional<std::string> profile;
    bool verbose = false;
    bool print_config = false;
    std::optional<std::string> client;
};
struct Admin { std::optional<std::string> admin_secret; AdminCommand command; };
struct Completions { CompletionShell shell = CompletionShell::Bash; };
struct Man { std::optional<Path> out_dir; };
}  // namespace cmd

using Command = std::variant<cmd::Login, cmd::Flights, cmd::Search, cmd::History, cmd::Status, cmd::Flight,
                             cmd::Atc, cmd::Weather, cmd::Sigmets, cmd::Refresh, cmd::Exceptions,
                             cmd::Package, cmd::Wb, cmd::Eff, cmd::Tui, cmd::Setup, cmd::Profile,
                             cmd::Notams, cmd::Webhooks, cmd::Events, cmd::Evidence, cmd::Notes,
                             cmd::Analytics, cmd::Canonical, cmd::Airport, cmd::Mcp, cmd::Admin,
                             cmd::Completions, cmd::Man>;

struct Cli {
    bool json = false;
    Command command;
};

// The command's name as typed ("flights", "admin"), in the order of `Command`.
std::string_view command_name(const Command& command);

}  // namespace kelvra::cli
