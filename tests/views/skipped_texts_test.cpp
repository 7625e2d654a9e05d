// What is said of list elements that could not be read: the names, the warning and line,
// and the note that names a few and counts the rest.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "views/skipped_texts.hpp"

namespace kelvra {
namespace {

std::exception_ptr cause(const std::string& text) { return std::make_exception_ptr(std::runtime_error(text)); }

TEST(SkippedTexts, NamesWarningAndLine) {
    EXPECT_EQ(skipped_event(SkippedElement{2, 7, cause("bad")}).name, "event 7");
    EXPECT_EQ(skipped_event(SkippedElement{2, std::nullopt, cause("bad")}).name, "one event");
    StatusChangeList list;
    list.changes.resize(3);
    list.skipped = {{1, std::nullopt, cause("a")}, {4, std::nullopt, cause("b")}};
    const auto changes = skipped_status_changes(list);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].name, "status change 1 of 5");
    EXPECT_EQ(changes[1].name, "status change 4 of 5");
    EXPECT_EQ(changes[1].why, "b");
    // Hub text cannot start a line of its own on a terminal.
    const Skipped forged{"event 7\nerror: x", "bad\r\nwarning: y"};
    EXPECT_EQ(skipped_warning(forged),
              "warning: event 7 error: x could not be read and was skipped: bad  warning: y\n");
    EXPECT_EQ(skipped_line(Skipped{"event 7", "bad"}), "event 7 could not be read and was skipped: bad");
}

TEST(SkippedTexts, TheNoteNamesFiveAndCountsTheRest) {
    EXPECT_EQ(skipped_note({}), std::nullopt);
    EXPECT_EQ(skipped_note({{"event 7", "bad"}}), "Skipped what could not be read: event 7 (bad).");
    std::vector<Skipped> many;
    for (int i = 1; i <= 7; ++i) many.push_back({"event " + std::to_string(i), "bad"});
    EXPECT_EQ(skipped_note(many), "Skipped what could not be read: event 1 (bad); event 2 (bad); event 3 (bad); "
                                  "event 4 (bad); event 5 (bad); and 2 more.");
    many.resize(5);
    EXPECT_EQ(skipped_note(many), "Skipped what could not be read: event 1 (bad); event 2 (bad); event 3 (bad); "
                                  "event 4 (bad); event 5 (bad).");
    // A long cause is cut; the longest kept whole.
    const std::string longest(200, 'x');
    EXPECT_EQ(skipped_note({{"event 7", longest}}), "Skipped what could not be read: event 7 (" + longest + ").");
    EXPECT_EQ(skipped_note({{"event 7", longest + "yz"}}),
              "Skipped what could not be read: event 7 (" + longest + "…).");
}

}  // namespace
}  // namespace kelvra
