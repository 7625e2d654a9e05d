// Webhooks (list, add, remove) and the stored events they deliver.
#include "cli/command_tree.hpp"

namespace kelvra::cli {
namespace {
using K = ValueKind;
}

// URL and ID are required positionals of different kinds: the URL is passed on as text, while the
// id must parse as a UUID. Removal goes by that id, not by the label.
CommandSpec define_webhooks_command() {
    return {.name = "webhooks",
            .about = "Manage this tenant's webhooks (list, add, remove)",
            .subcommands = {
                {.name = "list", .about = "List webhooks with their state and event subscription"},
                {.name = "add",
                 .about = "Register a webhook; the signing secret is printed once",
                 .args = {positional("url", "URL", K::Text, "https URL that receives the events").required(),
                          option("label", "label", "LABEL", K::Text),
                          option("events", "events", "EVENTS", K::Text,
                                 "Comma-separated event types (default: all events)")
                              .repeatable(true)}},
                {.name = "remove",
                 .about = "Delete a webhook by id (permanent)",
                 .args = {positional("id", "ID", K::Uuid).required()}},
            }};
}

// The three numeric options have defaults, so read_events_command can require them. Each kind
// fixes the integer type that parse_value produces: I64 for the cursor, U32 for the page size, U64
// for the interval. Changing a kind here means changing the type requested there. --poll only
// makes sense while following, hence its needs on follow.
CommandSpec define_events_command() {
    return {.name = "events",
            .about = "Read stored webhook events from a cursor; --follow keeps polling for new ones",
            .args = {
                option("since", "since", "SINCE", K::I64,
                       "Only events with an id greater than this cursor (default: from the start)")
                    .with_default("0"),
                option("limit", "limit", "LIMIT", K::U32,
                       "Events to show per page, 1-1000 (default 100); prints the --since value to continue from")
                    .with_default("100"),
                option("event_type", "type", "EVENT_TYPE", K::Text,
                       "Comma-separated event types, e.g. flight.released,flight.cancelled"),
                flag("follow", "follow",
                     "Keep showing new events as they happen until interrupted (Ctrl-C): pushed by the hub's "
                     "event stream, or polled from a hub without one"),
                flag("poll", "poll", "With --follow: poll instead of using the event stream").needs({"follow"}),
                option("interval", "interval", "INTERVAL", K::U64,
                       "Seconds between polls while following without the stream, and between attempts to "
                       "reconnect it (default 5)")
                    .with_default("5"),
            }};
}

// Follows the names in define_webhooks_command. After the last comparison only unknown_subcommand
// is left, and it must not return.
WebhooksCommand read_webhooks_command(const Matches& m) {
    auto [name, sub] = m.subcommand();
    if (name == "list") return webhooks::List{};
    if (name == "add") {
        webhooks::Add a;
        a.url = sub->require<std::string>("url");
        a.label = sub->get<std::string>("label");
        // Kept as get_all delivers it, without an empty-list fallback, so that "no --events
        // given", which stands for all events, remains distinct from a list.
        a.events = sub->get_all<std::string>("events");
        return a;
    }
    if (name == "remove") return webhooks::Remove{sub->require<Uuid>("id")};
    unknown_subcommand(name);
}

// A leaf command, so everything comes from m itself. Without any options the result is since 0,
// limit 100 and interval 5, with follow and poll false.
cmd::Events read_events_command(const Matches& m) {
    cmd::Events e;
    e.since = m.require<std::int64_t>("since");
    e.limit = m.require<std::uint32_t>("limit");
    // The id is event_type although the flag is --type. It is read as one string:
    // "flight.released,flight.cancelled" is not split here, and the receiver gets it with its
    // comma.
    e.event_type = m.get<std::string>("event_type");
    e.follow = m.flag("follow");
    e.poll = m.flag("poll");
    e.interval = m.require<std::uint64_t>("interval");
    return e;
}

}  // namespace kelvra::cli
