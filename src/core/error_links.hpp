#pragma once
// The typed links of an error chain that the error report classifies. Layers add
// context with std::throw_with_nested(Context("...")); the client raises the others.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace kelvra {

// A context text wrapped around a deeper cause.
class Context : public std::runtime_error {
public:
    explicit Context(const std::string& text) : std::runtime_error(text) {}
};

// A hub answer that is neither 2xx, a redirect nor the hub-too-old case.
// Shown as "API returned 404 Not Found: <detail>".
class ApiError : public std::runtime_error {
public:
    ApiError(std::uint16_t status, std::string detail);

    std::uint16_t status() const { return status_; }
    const std::string& detail() const { return detail_; }

private:
    std::uint16_t status_;
    std::string detail_;
};

// The hub is older than this program needs (a 404 with an empty body); the message
// is built by whoever detects it.
class UnknownEndpoint : public std::runtime_error {
public:
    explicit UnknownEndpoint(const std::string& message) : std::runtime_error(message) {}
};

// Connect: no connection could be made. Timeout: a time limit ran out (client or
// protocol layer). Other: any other transport failure, such as a broken answer.
enum class HttpErrorKind { Connect, Timeout, Other };

// A failure of the HTTP transport itself, with the request URL when known.
class HttpError : public std::runtime_error {
public:
    HttpError(HttpErrorKind kind, const std::string& message,
              std::optional<std::string> url = std::nullopt)
        : std::runtime_error(message), kind_(kind), url_(std::move(url)) {}

    HttpErrorKind kind() const { return kind_; }
    const std::optional<std::string>& url() const { return url_; }

private:
    HttpErrorKind kind_;
    std::optional<std::string> url_;
};

// "404 Not Found"; a code without a registered phrase gets "<unknown status code>".
std::string http_status_text(std::uint16_t status);

}  // namespace kelvra
