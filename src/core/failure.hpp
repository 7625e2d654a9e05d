#pragma once
// The error that carries an explicit exit kind, and the kinds themselves.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvra {

// Numbered like the exit codes they end the run with.
enum class FailureKind : std::uint8_t {
    Other = 1,
    Usage = 2,
    Unauthorized = 3,
    NotFound = 4,
    Unreachable = 5,
    HubTooOld = 6,
    Unavailable = 7,
    EvidenceInvalid = 8,
    NotReady = 9,
};

inline int exit_code_of(FailureKind kind) { return static_cast<int>(kind); }

// "error", "usage", ... "not_ready" for exit codes 1 to 9; "error" for any other code.
std::string_view kind_name(int exit_code);

// The variant name ("Usage", "NotReady").
std::string_view variant_name(FailureKind kind);

// Raised by a handler when the run must end with a particular exit code; `message` is
// the whole text shown to the user. May be wrapped in context like any other error.
class Failure : public std::runtime_error {
public:
    Failure(FailureKind kind, std::string message)
        : std::runtime_error(message), kind_(kind), message_(std::move(message)) {}

    FailureKind kind() const { return kind_; }
    const std::string& message() const { return message_; }

private:
    FailureKind kind_;
    std::string message_;
};

// Debug form: Failure { kind: Usage, message: "..." }.
std::string fmt_failure(const Failure& failure);

// The text in double quotes with quotes, backslashes and control characters escaped
// ("a\"b\n").
std::string debug_quoted(std::string_view text);

}  // namespace kelvra
