/*
 * Maps exit kinds to their two spellings through one table and renders a Failure in its debug
 * form.
 */
#include "core/failure.hpp"

#include <array>

#include <fmt/format.h>

namespace kelvra {
namespace {

struct KindNames {
    std::string_view kind;
    std::string_view variant;
};

// The position is the exit code minus one, so the order must match FailureKind: HubTooOld is 6 and
// sits at index 5.
constexpr std::array<KindNames, 9> kNames{{
    {"error", "Other"},
    {"usage", "Usage"},
    {"unauthorized", "Unauthorized"},
    {"not_found", "NotFound"},
    {"unreachable", "Unreachable"},
    {"hub_too_old", "HubTooOld"},
    {"unavailable", "Unavailable"},
    {"evidence_invalid", "EvidenceInvalid"},
    {"not_ready", "NotReady"},
}};

}  // namespace

std::string debug_quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\0': out += "\\0"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                    out += fmt::format("\\u{{{:x}}}", static_cast<unsigned char>(c));
                else
                    out += c;
        }
    }
    return out + "\"";
}

std::string_view kind_name(int exit_code) {
    if (exit_code < 1 || exit_code > 9) return kNames[0].kind;
    return kNames[static_cast<std::size_t>(exit_code - 1)].kind;
}

std::string_view variant_name(FailureKind kind) {
    // There is no range check here, so the kind must be one of the declared enumerators.
    return kNames[static_cast<std::size_t>(exit_code_of(kind) - 1)].variant;
}

std::string fmt_failure(const Failure& failure) {
    return fmt::format("Failure {{ kind: {}, message: {} }}", variant_name(failure.kind()),
                       debug_quoted(failure.message()));
}

}  // namespace kelvra
