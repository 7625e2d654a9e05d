#include "views/skipped_texts.hpp"

#include <fmt/format.h>

#include "client/event_stream.hpp"
#include "core/error_chain.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/truncation.hpp"

namespace kelvra {
namespace {

constexpr std::size_t kNamedInNote = 5;
constexpr std::size_t kNoteCauseChars = 200;

}  // namespace

Skipped skipped_event(const std::optional<std::string>& id, const std::exception_ptr& cause) {
    return {id ? "event " + *id : std::string("one event"), error_chain_message(cause)};
}

std::optional<SkippedStreamEvent> skipped_stream_event(const std::exception_ptr& error) {
    const auto unreadable = find_error_link<UnreadableEvent>(error);
    if (!unreadable) return std::nullopt;
    // Named by the cause below the stream's own context, as a page's element is.
    const auto cause = error_cause(error);
    return SkippedStreamEvent{skipped_event(unreadable->id(), cause ? cause : error), unreadable->resume_id()};
}

Skipped skipped_event(const SkippedElement& element) {
    return skipped_event(element.id ? std::optional(std::to_string(*element.id)) : std::nullopt, element.cause);
}

Skipped skipped_status_change(const SkippedElement& element, std::size_t count) {
    return {fmt::format("status change {} of {}", element.place, count), error_chain_message(element.cause)};
}

std::vector<Skipped> skipped_status_changes(const StatusChangeList& list) {
    const std::size_t count = list.changes.size() + list.skipped.size();
    std::vector<Skipped> out;
    out.reserve(list.skipped.size());
    for (const auto& element : list.skipped) out.push_back(skipped_status_change(element, count));
    return out;
}

std::string skipped_warning(const Skipped& skipped) { return "warning: " + skipped_line(skipped) + "\n"; }

std::string skipped_line(const Skipped& skipped) {
    return terminal_safe_line(skipped.name) + " could not be read and was skipped: " + terminal_safe_line(skipped.why);
}

std::optional<std::string> skipped_note(const std::vector<Skipped>& skipped) {
    if (skipped.empty()) return std::nullopt;
    std::string note = "Skipped what could not be read: ";
    for (std::size_t i = 0; i < skipped.size() && i < kNamedInNote; ++i) {
        if (i > 0) note += "; ";
        note += skipped[i].name + " (" + truncate_chars(skipped[i].why, kNoteCauseChars) + ")";
    }
    if (skipped.size() > kNamedInNote) note += fmt::format("; and {} more", skipped.size() - kNamedInNote);
    return note + ".";
}

}  // namespace kelvra
