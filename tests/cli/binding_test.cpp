// The binding of arguments to options: every runnable command of the tree has a handler and
// binds each of its own arguments exactly once, with a field of the argument's type; the
// engine reports what is missing as a usage error.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/binding.hpp"
#include "cli/cli.hpp"
#include "command_tree.hpp"
#include "commands/command.hpp"

namespace kelvra::cli {
namespace {

// Builds parsed-argument trees by hand, with no command line involved, and checks what
// bind_invocation makes of them. The first test collects the path from the root to every runnable
// command, fills each level with one sample value per argument and looks at which ids the leaf
// read. The sample for a kind must hold the type that kind binds to, so a new ValueKind needs a
// case here. The other tests fill Matches level by level to pin down inheritance, type checks on
// fields and error texts.
Value sample(const ArgSpec& a) {
    switch (a.kind) {
    case ValueKind::Flag: return true;
    case ValueKind::Text: return std::string("text");
    case ValueKind::Choice: return std::string(a.choices.front());
    case ValueKind::Path: return std::filesystem::path("p");
    case ValueKind::I16: return std::int16_t{1};
    case ValueKind::I32: return std::int32_t{1};
    case ValueKind::I64: return std::int64_t{1};
    case ValueKind::U32: return std::uint32_t{1};
    case ValueKind::U64: return std::uint64_t{1};
    case ValueKind::Uuid: return *Uuid::parse("6f1c1f3e-1f0e-4f7c-9d55-0c1a2b3c4d5e");
    case ValueKind::FlightRef: return FlightRef(HalvoNumber{"1"});
    case ValueKind::Date: return *CalendarDate::from_ymd(2026, 1, 1);
    }
    return false;
}

Matches filled(const CommandSpec& spec) {
    Matches m(spec);
    for (const ArgSpec& a : spec.args) m.add(a.id, sample(a));
    return m;
}

void collect_leaves(const CommandSpec& cmd, std::vector<const CommandSpec*> chain,
                    std::vector<std::vector<const CommandSpec*>>& out) {
    // The chain is passed by value, so this push stays in the current branch and sibling commands
    // never see each other's entries.
    chain.push_back(&cmd);
    if (!cmd.is_group()) out.push_back(chain);
    for (const CommandSpec& sub : cmd.subcommands) collect_leaves(sub, chain, out);
}

// The matches of a whole path, leaf inside, every argument given.
Matches build(const std::vector<const CommandSpec*>& chain, std::size_t level = 0) {
    // Recurses down the chain: this level is filled first, then the next level is built and stored
    // under its own name. For the chain root, profile, remove that gives three nested Matches.
    Matches m = filled(*chain[level]);
    if (level + 1 < chain.size()) m.set_subcommand(std::string(chain[level + 1]->name), build(chain, level + 1));
    return m;
}

TEST(Binding, EveryCommandBindsEachOwnArgumentOnce) {
    std::vector<std::vector<const CommandSpec*>> leaves;
    collect_leaves(command_tree(), {}, leaves);
    // A fixed count, so adding or removing a runnable command means changing this number too.
    EXPECT_EQ(leaves.size(), 65u);  // every runnable command of the tree
    for (const auto& chain : leaves) {
        std::string path;
        for (std::size_t i = 1; i < chain.size(); ++i) path += " " + std::string(chain[i]->name);
        SCOPED_TRACE(path);
        const CommandSpec& leaf = *chain.back();
        ASSERT_NO_THROW(runner_of(leaf));
        for (const ArgSpec& arg : leaf.args) EXPECT_TRUE(arg.binder) << arg.id << " is bound to nothing";
        Matches top = build(chain);
        Invocation invocation;
        ASSERT_NO_THROW(invocation = bind_invocation(top));
        EXPECT_EQ(invocation.command, &leaf);
        EXPECT_TRUE(invocation.options.has_value());
        std::set<std::string> read(invocation.matches->read_ids().begin(), invocation.matches->read_ids().end());
        // Walks down to the leaf's own matches, so that what the groups read stays out of the
        // count below.
        const Matches* m = invocation.matches.get();
        while (m->spec().is_group()) m = m->subcommand().second;
        // A multiset keeps duplicates: an argument read by two fields counts 2 and fails, which a
        // set would hide.
        std::multiset<std::string> leaf_reads(m->read_ids().begin(), m->read_ids().end());
        for (const ArgSpec& arg : leaf.args) EXPECT_EQ(leaf_reads.count(std::string(arg.id)), 1u) << arg.id;
    }
}

// A group's global option reaches only the commands that bind it, from the level that holds it.
TEST(Binding, InheritedValueComesFromTheGroup) {
    const CommandSpec& tree = command_tree();
    const CommandSpec& profile = *tree.find_subcommand("profile");
    Matches remove(*profile.find_subcommand("remove"));
    remove.add("name", std::string("work"));
    Matches group(profile);
    // The secret sits on the group, not on remove, yet text() below has to find it.
    group.add("admin_secret", std::string("S"));
    group.set_subcommand("remove", remove);
    Matches top(tree);
    top.add("json", true);
    top.set_subcommand("profile", group);
    const Invocation invocation = bind_invocation(top);
    EXPECT_TRUE(invocation.json);
    EXPECT_EQ(invocation.path, (std::vector<std::string>{"profile", "remove"}));
    EXPECT_EQ(invocation.name(), "profile");
    EXPECT_EQ(invocation.text("admin_secret"), "S");
}

// Target fields of four shapes, paired below with options of fitting and unfitting kinds.
struct Plain {
    std::string text;
    std::optional<std::uint32_t> count;
    std::vector<std::string> many;
    bool on = false;
};

TEST(Binding, FieldOfAnotherTypeIsRefusedWhenTheTreeIsBuilt) {
    EXPECT_THROW((void)option("text", "text", "TEXT", ValueKind::U32).to(&Plain::text), std::logic_error);
    EXPECT_THROW((void)flag("count", "count").to(&Plain::count), std::logic_error);
    EXPECT_THROW((void)option("on", "on", "ON", ValueKind::Text).to(&Plain::on), std::logic_error);
    EXPECT_NO_THROW((void)option("many", "many", "MANY", ValueKind::Choice).repeatable().to(&Plain::many));
}

TEST(Binding, ReportWhatIsMissing) {
    const CommandSpec& tree = command_tree();
    // Returns the whole message for exact comparison. An exception other than ReadError escapes
    // and fails the test.
    auto message = [](const Matches& top) {
        try {
            bind_invocation(top);
        } catch (const ReadError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    Matches top(tree);
    // An explicit false counts as given, whereas leaving json out is an error, as the next case
    // shows.
    top.add("json", false);
    EXPECT_EQ(message(top), "a subcommand is required but one was not provided");

    Matches flights(*tree.find_subcommand("flights"));
    flights.add("from", std::string("a"));
    Matches no_json(tree);
    // This tree lacks both json and the leaf's "to"; the message names json, so the outer level is
    // reported first.
    no_json.set_subcommand("flights", flights);
    EXPECT_EQ(message(no_json), "the following required argument was not provided: json");

    // Works on a copy, so top stays without a subcommand for the cases that follow.
    Matches with_flights = top;
    with_flights.set_subcommand("flights", flights);
    EXPECT_EQ(message(with_flights), "the following required argument was not provided: to");

    Matches unknown = top;
    unknown.set_subcommand("frobnicate", Matches(tree));
    EXPECT_EQ(message(unknown), "the subcommand 'frobnicate' wasn't recognized");

    const CommandSpec& admin = *tree.find_subcommand("admin");
    Matches admin_matches(admin);
    // sources is a group inside a group with nothing chosen below it, so the check has to hold at
    // inner levels as well.
    admin_matches.set_subcommand("sources", Matches(*admin.find_subcommand("sources")));
    Matches with_admin = top;
    with_admin.set_subcommand("admin", admin_matches);
    EXPECT_EQ(message(with_admin), "a subcommand is required but one was not provided");
}

}  // namespace
}  // namespace kelvra::cli
