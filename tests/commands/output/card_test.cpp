// Cards: which pairs appear, "—" for absent values, multi-line values, printing.
#include <gtest/gtest.h>

#include "commands/output/card.hpp"
#include "support/golden_file.hpp"
#include "support/memory_io.hpp"

namespace kelvra {
namespace {

// Shared by the golden and the printing test, so changing a pair here changes the golden file too.
// The values cover tabs and outer spaces, blank text, absent values, line feeds, an escape
// sequence and a label in wide characters.
Card flight_card() {
    Card card;
    card.add("Flight", "KLV 123")
        .add_line("Registration", std::string("  D-AB\tCD "))
        .add_line("Aircraft", std::nullopt)
        .add_line("Captain", std::string(" \n "))
        .add_line_if("Gate", std::nullopt)
        .add_line_if("Stand", std::string("B\n12"))
        .add_if("Alternate", std::nullopt)
        .add_if("Route", std::string("EGLL → LFPG"))
        .add_as_received("Remarks", "Hub text\r\nas received\x1b[31m\n  indented")
        .add("乗員", "4");
    return card;
}

TEST(Card, TitledCardGolden) {
    test::expect_golden("commands/output", "flight_card.txt", render_card("\nFlight KLV 123", flight_card()));
}

TEST(Card, PrintedAsOnePieceWithItsTemplate) {
    const Card card = flight_card();
    // Ties the printed form to render_card, so the golden file vouches for both.
    EXPECT_EQ(test::stdout_of([&](Io& io) { print_card(io, "Flight", card); }), render_card("Flight", card));
    // With an empty title there is no heading and no blank line: the text starts at the frame's
    // corner.
    const std::string untitled = render_card("", card);
    EXPECT_TRUE(untitled.starts_with("╭")) << untitled;
    EXPECT_TRUE(untitled.ends_with("╯\n")) << untitled;
}

TEST(Card, AllPairsAbsentPrintsNothing) {
    Card card;
    // Both _if adders drop an absent value, so the card stays empty and print_card leaves out even
    // the title.
    card.add_line_if("Gate", std::nullopt).add_if("Alternate", std::nullopt);
    EXPECT_TRUE(card.empty());
    EXPECT_EQ(test::stdout_of([&](Io& io) { print_card(io, "Schedule", card); }), "");
}

}  // namespace
}  // namespace kelvra
