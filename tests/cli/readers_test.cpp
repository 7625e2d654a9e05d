// Every reader reads exactly the ids its definitions declare, each with the declared type
// (a wrong type or an undeclared id throws std::logic_error inside the reader).
#include <gtest/gtest.h>

#include <set>

#include "cli/command_tree.hpp"

namespace kelvra::cli {
namespace {

// Walks the command tree to each runnable command, builds matches that fill every declared
// argument on the way there, runs read_command on them and compares the ids read with the ids
// declared at each level. The matches record what was read, so the comparison must use the same
// object and come after the read. A second test leaves out one piece at a time and checks the
// error text.
Value sample(const ArgSpec& a) {
    switch (a.kind) {
    case ValueKind::Flag: return true;
    case ValueKind::Text: return std::string("text");
    case ValueKind::Choice: return std::string(a.choices.front());
    case ValueKind::Path: return Path("p");
    // The type is spelled out because a bare 1 would be an int, not the declared width.
    case ValueKind::I16: return std::int16_t{1};
    case ValueKind::I32: return std::int32_t{1};
    case ValueKind::I64: return std::int64_t{1};
    case ValueKind::U32: return std::uint32_t{1};
    case ValueKind::U64: return std::uint64_t{1};
    case ValueKind::Uuid: return *Uuid::parse("6f1c1f3e-1f0e-4f7c-9d55-0c1a2b3c4d5e");
    case ValueKind::FlightRef: return FlightRef(HalvoNumber{"1"});
    case ValueKind::Date: return *CalendarDate::from_ymd(2026, 1, 1);
    }
    // Reached only by a kind that has no case above.
    return false;
}

// Fills one level only; build() nests the levels.
Matches filled(const CommandSpec& spec) {
    Matches m(spec);
    for (const ArgSpec& a : spec.args) m.add(a.id, sample(a));
    return m;
}

// A set, so the comparison ignores the order in which a reader asks for its ids.
std::set<std::string> declared(const CommandSpec& spec) {
    std::set<std::string> ids;
    for (const ArgSpec& a : spec.args) ids.emplace(a.id);
    return ids;
}

// The chain is taken by value: each call extends its own copy, so siblings never see each other's
// entries. Groups are walked through but not collected themselves.
void collect_leaves(const CommandSpec& cmd, std::vector<const CommandSpec*> chain,
                    std::vector<std::vector<const CommandSpec*>>& out) {
    chain.push_back(&cmd);
    if (!cmd.is_group()) out.push_back(chain);
    for (const CommandSpec& sub : cmd.subcommands) collect_leaves(sub, chain, out);
}

// Builds the matches of a whole path, leaf inside, every argument given.
Matches build(const std::vector<const CommandSpec*>& chain, std::size_t level = 0) {
    Matches m = filled(*chain[level]);
    // For the chain root, admin, sources, list, level 0 holds admin, which holds sources, which
    // holds list; the last level gets no subcommand and ends the recursion.
    if (level + 1 < chain.size()) m.set_subcommand(std::string(chain[level + 1]->name), build(chain, level + 1));
    return m;
}

TEST(Readers, ReadEveryDeclaredIdWithItsType) {
    std::vector<std::vector<const CommandSpec*>> leaves;
    collect_leaves(command_tree(), {}, leaves);
    // Pins the count, since a walk that missed commands would otherwise pass unnoticed.
    EXPECT_EQ(leaves.size(), 65u);  // every runnable command of the tree
    for (const auto& chain : leaves) {
        std::string path;
        // Starts at 1 to skip the root, giving for example " admin sources list".
        for (std::size_t i = 1; i < chain.size(); ++i) path += " " + std::string(chain[i]->name);
        SCOPED_TRACE(path);
        Matches top = build(chain);
        // Fatal on a throw, because the ids read up to then would be incomplete.
        ASSERT_NO_THROW(read_command(top));
        const Matches* m = &top;
        for (std::size_t level = 0; level < chain.size(); ++level) {
            std::set<std::string> read(m->read_ids().begin(), m->read_ids().end());
            // Equality also catches an argument that is declared but never read.
            EXPECT_EQ(read, declared(*chain[level])) << "at " << chain[level]->name;
            if (level + 1 < chain.size()) m = m->subcommand().second;
        }
    }
}

TEST(Readers, ReportWhatIsMissing) {
    const CommandSpec& tree = command_tree();
    auto message = [](const Matches& top) {
        try {
            read_command(top);
        } catch (const ReadError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    Matches top(tree);
    // A flag given as false still counts as provided, so the error moves on to the subcommand.
    top.add("json", false);
    EXPECT_EQ(message(top), "a subcommand is required but one was not provided");

    // Both json and the subcommand are absent here; json is reported first.
    Matches no_json(tree);
    EXPECT_EQ(message(no_json), "the following required argument was not provided: json");

    Matches flights(*tree.find_subcommand("flights"));
    flights.add("from", std::string("a"));
    // Copies top for its json, so that only the missing "to" is left to report.
    Matches with_flights = top;
    with_flights.set_subcommand("flights", flights);
    EXPECT_EQ(message(with_flights), "the following required argument was not provided: to");

    Matches unknown = top;
    unknown.set_subcommand("frobnicate", Matches(tree));
    EXPECT_EQ(message(unknown), "the subcommand 'frobnicate' wasn't recognized");

    const CommandSpec& admin = *tree.find_subcommand("admin");
    Matches admin_matches(admin);
    // The gap now sits two levels down: admin has its subcommand, sources has none.
    admin_matches.set_subcommand("sources", Matches(*admin.find_subcommand("sources")));
    Matches with_admin = top;
    with_admin.set_subcommand("admin", admin_matches);
    EXPECT_EQ(message(with_admin), "a subcommand is required but one was not provided");
}

}  // namespace
}  // namespace kelvra::cli
