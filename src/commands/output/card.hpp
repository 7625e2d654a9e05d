#pragma once
// Field/value cards of the one-shot commands.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui-kit/field_table.hpp"

namespace kelvra {

class Io;

// The (label, value) pairs of one card, in the order they are added.
class Card {
public:
    // A value the command formatted itself (a number, a time, a fixed word).
    Card& add(std::string label, std::string value);
    // Hub text on one line (hub_line); kAbsent when absent or blank.
    Card& add_line(std::string label, const std::optional<std::string>& hub_text);
    // Hub text on one line, left out when absent.
    Card& add_line_if(std::string label, const std::optional<std::string>& hub_text);
    // A value added only when there is one.
    Card& add_if(std::string label, std::optional<std::string> value);
    // Hub text shown as received: its line breaks make the row several lines high.
    Card& add_as_received(std::string label, std::string_view hub_text);

    bool empty() const { return rows_.empty(); }
    const std::vector<FieldRow>& rows() const { return rows_; }
    std::vector<FieldRow> take() && { return std::move(rows_); }

private:
    std::vector<FieldRow> rows_;
};

// The card's printed text (the field table's, with every label and value made
// terminal-safe): nothing for a card without pairs; untitled "{table}\n"; titled
// "{title}\n{table}\n\n", so a title that begins with a line feed leaves an empty line.
std::string render_card(std::string_view title, const Card& card);

// render_card on standard output in one piece; a closed pipe is success, any other write
// error is thrown.
void print_card(Io& io, std::string_view title, const Card& card);

}  // namespace kelvra
