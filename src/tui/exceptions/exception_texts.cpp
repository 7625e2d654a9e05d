/*
 * Turns exception types, details and NOTAM texts from the hub into short display text. Types are
 * looked up in one table, details are parsed as JSON, and a missing or unusable member leads to a
 * plainer wording instead of an error. exception_type_label and notam_e_item_lines return hub text
 * as it came; their callers here pass it through terminal_safe, and a new caller has to do the
 * same before showing it.
 */
#include "tui/exceptions/exception_texts.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/terminal_safe.hpp"
#include "models/ops/exceptions.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/utf8.hpp"
#include "tui/exceptions/exception_order.hpp"
#include "tui/ui/text_wrap.hpp"

namespace kelvra {
namespace {

struct KnownType {
    std::string_view text;
    ExceptionKind kind;
    std::string_view label;
};
// exception_type_rank keeps its own list of these five names. A type added only here gets a label
// but still sorts among the unknown ones.
constexpr KnownType kKnownTypes[] = {
    {"unreleased", ExceptionKind::Unreleased, "UNREL"},  {"recalculated", ExceptionKind::Recalculated, "RCL"},
    {"atc_rejected", ExceptionKind::AtcRejected, "ATC"}, {"fuel_delta", ExceptionKind::FuelDelta, "FUEL"},
    {"notam_new", ExceptionKind::NotamNew, "NTM"},
};

// A malformed detail reads as no detail: the summary falls back to its plain form.
nlohmann::json parse_json(std::string_view text) {
    // The last argument turns exceptions off: bad input gives a discarded value, for which
    // is_object() is false.
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

// The views point into text, which must outlive them. A trailing line feed yields a last empty
// line, and empty text yields one empty line: "a\r\nb\n" gives "a", "b" and "".
std::vector<std::string_view> text_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (true) {
        const auto lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (lf == std::string_view::npos) break;
        text.remove_prefix(lf + 1);
    }
    return lines;
}

// Collapses each run of whitespace to one space and drops it at both ends: "  a \t b " becomes "a
// b".
std::string joined_words(std::string_view text) {
    std::string out;
    std::size_t pos = 0, word_start = 0;
    bool in_word = false;
    while (pos < text.size()) {
        // utf8::next moves pos past the character, so its start is kept; a word ends where the
        // space begins.
        const std::size_t here = pos;
        const char32_t c = utf8::next(text, pos);
        if (utf8::is_space(c)) {
            if (in_word) {
                if (!out.empty()) out += ' ';
                out.append(text.substr(word_start, here - word_start));
            }
            in_word = false;
        } else if (!in_word) {
            in_word = true;
            word_start = here;
        }
    }
    // Text that does not end in whitespace still has its last word open here.
    if (in_word) {
        if (!out.empty()) out += ' ';
        out.append(text.substr(word_start));
    }
    return out;
}

std::string fuel_delta_summary(const nlohmann::json& d) {
    if (!d.is_object()) return "planned fuel changed";
    const auto old_v = d.find("old"), new_v = d.find("new"), pct = d.find("delta_pct");
    // All three numbers are required, and the percentage is taken as sent, not worked out from old
    // and new. Old 12000, new 12600 and 5 give "12000 → 12600 (+5.0%)" after the field name.
    if (old_v == d.end() || new_v == d.end() || pct == d.end() || !old_v->is_number() || !new_v->is_number() ||
        !pct->is_number())
        return "planned fuel changed";
    const auto field = d.find("field");
    const std::string name = field != d.end() && field->is_string() ? field->get<std::string>() : std::string();
    return terminal_safe(fmt::format("{} {:.0f} → {:.0f} ({:+.1f}%)", name, old_v->get<double>(),
                                     new_v->get<double>(), pct->get<double>()));
}

std::string notam_summary(const nlohmann::json& d) {
    std::string head, body;
    if (d.is_object()) {
        // An empty member names nothing, like a missing one.
        std::vector<std::string> names;
        for (const char* key : {"icao", "notam_number"}) {
            const auto it = d.find(key);
            if (it != d.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
                names.push_back(it->get<std::string>());
        }
        head = join_texts(names, " ");
        const auto text = d.find("text");
        if (text != d.end() && text->is_string()) {
            const std::string& t = text->get_ref<const std::string&>();
            body = join_texts(notam_e_item_lines(t), " ");
            // Without an E) item, or with an empty one, the whole text stands in on one line.
            if (body.empty()) body = joined_words(t);
        }
    }
    // The trim removes the two separating spaces when the head or the body is empty.
    return terminal_safe(utf8::trim(head + "  " + body));
}

}  // namespace

ExceptionType parse_exception_type(std::string_view text) {
    for (const auto& k : kKnownTypes)
        if (k.text == text) return ExceptionType{k.kind, {}};
    // Only an unknown type keeps its text; for a known one the kind says it all.
    return ExceptionType{ExceptionKind::Other, std::string(text)};
}

std::string exception_type_label(std::string_view text) {
    for (const auto& k : kKnownTypes)
        if (k.text == text) return std::string(k.label);
    return std::string(text);
}

std::string exception_types_text(const jio::RawJson& types) {
    const nlohmann::json value = parse_json(types.text());
    if (!value.is_object()) return {};
    // The views point at the keys inside value, so value must stay alive and unchanged until the
    // texts are joined.
    std::vector<std::string_view> keys;
    for (const auto& item : value.items()) keys.push_back(item.key());
    // Up to 20 keys go to the insertion sort, 21 or more to the merging one.
    if (keys.size() < 21)
        insert_sort_exceptions(keys);
    else
        sort_exceptions(keys);
    return join_texts(keys, " ", [&](std::string_view key) {
        std::string text = terminal_safe(exception_type_label(key));
        const auto& count = value.at(std::string(key));
        // The count shows only above 1: {"notam_new":3,"unreleased":1} gives "UNREL NTM×3".
        // Unsigned is asked first because is_number_integer() is true for unsigned values too. A
        // negative, fractional or non-numeric count adds nothing.
        if (count.is_number_unsigned() ? count.get<std::uint64_t>() > 1
                                       : count.is_number_integer() && count.get<std::int64_t>() > 1)
            text += "×" + count.dump();
        return text;
    });
}

// Falls back from the flight number to the route, which needs both ends, and then to the first 8
// characters of the id.
std::string exception_flight_label(const FlightExceptionSummary& f) {
    if (f.flight_number && !f.flight_number->empty()) return terminal_safe(*f.flight_number);
    if (f.dep && f.dest) return terminal_safe(*f.dep + "→" + *f.dest);
    return f.canonical_id.to_string().substr(0, 8) + "…";
}

std::string exception_summary(const FlightExceptionRow& row) {
    const ExceptionType type = parse_exception_type(row.exception_type);
    switch (type.kind) {
        case ExceptionKind::Recalculated: return "OFP recalculated in HALVO";
        case ExceptionKind::Unreleased: return "OFP un-released in HALVO";
        case ExceptionKind::AtcRejected: {
            const auto d = parse_json(row.detail.text());
            if (d.is_object()) {
                const auto code = d.find("code");
                // An empty code counts as missing, which avoids empty brackets in the text.
                if (code != d.end() && code->is_string() && !code->get_ref<const std::string&>().empty())
                    return "ATC plan rejected (" + terminal_safe(code->get<std::string>()) + "), re-file";
            }
            return "ATC plan rejected, re-file";
        }
        case ExceptionKind::FuelDelta: return fuel_delta_summary(parse_json(row.detail.text()));
        case ExceptionKind::NotamNew: return notam_summary(parse_json(row.detail.text()));
        case ExceptionKind::Other: break;
    }
    // An unknown type shows its name with the raw detail, so nothing the hub sent is lost.
    return terminal_safe(row.exception_type + " " + std::string(row.detail.text()));
}

// Lines before the first one starting with "E)" are skipped, and from there on every line is kept,
// later items included. "A) X\nE) RWY CLSD\nDUE WIP" gives "RWY CLSD" and "DUE WIP"; without an E)
// line the result is empty.
std::vector<std::string> notam_e_item_lines(std::string_view text) {
    std::vector<std::string> out;
    bool found = false;
    for (const auto line : text_lines(text)) {
        std::string_view piece = utf8::trim(line);
        if (!found) {
            if (piece.substr(0, 2) != "E)") continue;
            found = true;
        }
        while (piece.substr(0, 2) == "E)") piece = utf8::trim(piece.substr(2));
        out.emplace_back(piece);
    }
    return out;
}

std::vector<std::string> safe_text_lines(std::string_view text) {
    std::vector<std::string> out;
    for (const auto line : text_lines(text)) {
        std::string safe = terminal_safe(utf8::trim(line));
        // Tested after terminal_safe, so a line left with nothing but whitespace is dropped as
        // well.
        if (!utf8::trim(safe).empty()) out.push_back(std::move(safe));
    }
    return out;
}

// Each line is wrapped on its own, so the breaks between the given lines remain.
std::vector<std::string> wrapped_lines(const std::vector<std::string>& lines, std::size_t width) {
    std::vector<std::string> out;
    for (const auto& line : lines)
        for (auto& piece : wrap_words(line, width)) out.push_back(std::move(piece));
    return out;
}

// Counts characters, not bytes, so a multi-byte character is not cut in half: 2 characters of
// "→10" are "→1", four bytes. A shorter text comes back whole.
std::string first_chars(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < count && pos < text.size(); ++n) utf8::next(text, pos);
    return std::string(text.substr(0, pos));
}

}  // namespace kelvra
