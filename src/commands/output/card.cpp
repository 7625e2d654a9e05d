/*
 * Collects label and value pairs for a card and renders them as a field table. Card does not apply
 * terminal_safe to its rows; render_card does so on a copy, so code that reads rows() or take()
 * directly has to see to that itself.
 */
#include "commands/output/card.hpp"

#include <utility>

#include "commands/output/hub_text.hpp"
#include "core/io.hpp"
#include "core/terminal_safe.hpp"

namespace kelvra {

Card& Card::add(std::string label, std::string value) {
    rows_.push_back({std::move(label), std::move(value)});
    return *this;
}

Card& Card::add_line(std::string label, const std::optional<std::string>& hub_text) {
    return add(std::move(label), line_or_absent(hub_text));
}

// Present but blank text still adds a row; only an absent value is left out.
Card& Card::add_line_if(std::string label, const std::optional<std::string>& hub_text) {
    if (hub_text) add(std::move(label), hub_line(*hub_text));
    return *this;
}

Card& Card::add_if(std::string label, std::optional<std::string> value) {
    if (value) add(std::move(label), std::move(*value));
    return *this;
}

Card& Card::add_as_received(std::string label, std::string_view hub_text) {
    return add(std::move(label), as_received(hub_text));
}

std::string render_card(std::string_view title, const Card& card) {
    std::vector<FieldRow> safe;
    safe.reserve(card.rows().size());
    for (const auto& row : card.rows())
        safe.push_back({terminal_safe(row.name), terminal_safe(row.value)});
    return render_field_table(terminal_safe(title), safe);
}

void print_card(Io& io, std::string_view title, const Card& card) {
    // A card without rows yields no text, so not even its title is written.
    const std::string text = render_card(title, card);
    if (!text.empty()) io.out(text);
}

}  // namespace kelvra
