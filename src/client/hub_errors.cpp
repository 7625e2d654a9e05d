/*
 * Turns what the hub answered into errors a user can read, and judges whether the hub is too old.
 * Error bodies pass through a streaming JSON search for a top-level "error" string, and the raw
 * body stands in when that search gives nothing. Details have their white space collapsed before
 * they are cut, so the limit counts only text that is shown. The functions keep no state between
 * calls.
 */
#include "client/hub_errors.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "client/url_parts.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/truncation.hpp"
#include "text-fmt/url_redaction.hpp"
#include "text-fmt/utf8.hpp"
#include "text-fmt/whitespace.hpp"

namespace kelvra {
namespace {

constexpr std::size_t kDetailLimit = 300;
constexpr std::size_t kLocationLimit = 200;
// The 128th nested object or array makes open return false, which aborts the parse; the body is
// then treated as if it were not JSON.
constexpr int kMaxDepth = 127;

// Finds the top-level "error" string of an object body without building the document;
// the parser is iterative, so a hostile nesting depth costs no stack.
class ErrorMemberFinder : public nlohmann::json::json_sax_t {
public:
    std::optional<std::string> error;

    bool null() override { return value(std::nullopt); }
    bool boolean(bool) override { return value(std::nullopt); }
    bool number_integer(number_integer_t) override { return value(std::nullopt); }
    bool number_unsigned(number_unsigned_t) override { return value(std::nullopt); }
    bool number_float(number_float_t, const string_t&) override { return value(std::nullopt); }
    bool string(string_t& s) override { return value(s); }
    bool binary(binary_t&) override { return value(std::nullopt); }
    bool start_object(std::size_t) override { return open(true); }
    // Keys of nested objects are ignored, so in {"a":{"error":"x"},"error":"y"} only "y" is found.
    bool key(string_t& k) override {
        if (depth_ == 1) key_is_error_ = k == "error";
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
        return false;
    }

private:
    // Every value ends up here, strings with their text and the rest with nothing. A later "error"
    // that is not a string therefore clears an earlier one: {"error":"x","error":5} finds none.
    bool value(const std::optional<std::string>& text) {
        // A later "error" replaces an earlier one, as in a map.
        if (depth_ == 1 && top_is_object_ && key_is_error_) error = text;
        if (depth_ == 1) key_is_error_ = false;
        return true;
    }
    // An object or array directly inside the top level is itself the value of the current key, so
    // it is reported as a value without text before the depth grows.
    bool open(bool object) {
        if (depth_ == 0) top_is_object_ = object;
        if (depth_ == 1) value(std::nullopt);
        return ++depth_ <= kMaxDepth;
    }
    bool close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    bool top_is_object_ = false;
    bool key_is_error_ = false;
};

std::optional<std::string> error_member(std::string_view body) {
    ErrorMemberFinder finder;
    bool ok = false;
    try {
        // The last argument demands that the input end with the document, so {"error":"x"}
        // followed by other text fails.
        ok = nlohmann::json::sax_parse(body, &finder, nlohmann::json::input_format_t::json, true);
    } catch (const nlohmann::json::exception&) {
        ok = false;
    }
    // A member found before the parse broke is dropped too, and the caller shows the whole body
    // instead.
    if (!ok) return std::nullopt;
    return finder.error;
}

bool is_visible_ascii_or_tab(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) {
        auto c = static_cast<unsigned char>(ch);
        return (c >= 32 && c <= 126) || c == '\t';
    });
}

std::optional<std::uint32_t> version_part(std::string_view part) {
    // from_chars takes no plus sign, so one is removed here; a second one, as in "++3", still
    // fails.
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    if (part.empty()) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be digits that fit 32 bits: "61-rc" stops early and 4294967296
    // overflows, and both are refused.
    if (ec != std::errc{} || end != part.data() + part.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<HubVersion> parse_hub_version(std::string_view text) {
    std::string_view rest = utf8::trim(text);
    std::uint32_t numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        const auto dot = rest.find('.');
        const auto part = version_part(rest.substr(0, dot));
        if (!part) return std::nullopt;
        numbers[i] = *part;
        if (dot == std::string_view::npos) {
            if (i < 2) return std::nullopt;
            break;
        }
        rest.remove_prefix(dot + 1);
    }
    return HubVersion{numbers[0], numbers[1], numbers[2]};
}

bool hub_version_too_old(std::string_view version) {
    const auto parsed = parse_hub_version(version);
    // The patch is zeroed so that only major and minor decide: 3.60.9 compares as 3.60.0 and is
    // too old, while 3.61.5 compares as 3.61.0 and is not.
    return parsed && HubVersion{parsed->major, parsed->minor, 0} < kMinHubVersion;
}

std::string lossy_utf8(std::string_view bytes) { return utf8::lossy(bytes); }

ApiError api_error_from_response(std::uint16_t status, std::string_view body) {
    const auto error = error_member(body);
    // An "error" member that is an empty string still wins over the body and leaves the detail
    // empty.
    const std::string detail = truncate_chars(collapse_ws(error ? *error : body), kDetailLimit);
    return ApiError(status, detail);
}

ApiError api_error_for_unread_body(std::uint16_t status, std::string_view reason) {
    const std::string detail = "its body could not be read: " + terminal_safe_line(reason);
    return ApiError(status, truncate_chars(collapse_ws(detail), kDetailLimit));
}

std::string hub_too_old_message(std::string_view origin, std::string_view what) {
    return fmt::format(
        "the hub at {} is older than this kelvra needs (hub {}.{} or later): {}. Update the hub, or use "
        "a kelvra of the hub's version.",
        origin, kMinHubVersion.major, kMinHubVersion.minor, what);
}

std::optional<UnknownEndpoint> check_hub_too_old(std::uint16_t status, std::string_view url,
                                                 std::string_view body) {
    if (status != 404) return std::nullopt;
    // A 404 with any text in its body is left to the caller as an ordinary answer; only a blank
    // one is read as a route the hub does not have.
    if (!utf8::trim(body).empty()) return std::nullopt;
    const auto parts = parse_url(url);
    const std::string origin = parts ? fmt::format("{}://{}", parts->scheme, parts->host) : "";
    const std::string path = parts ? parts->path : "";
    return UnknownEndpoint(hub_too_old_message(origin, fmt::format("it has no {}", path)));
}

std::string redirect_refusal_message(std::uint16_t status, const std::optional<std::string>& location) {
    std::string suffix;
    // A Location with any other byte is left out whole, and the message then names no target.
    if (location && is_visible_ascii_or_tab(*location)) {
        // Visible ASCII only, so 200 bytes are 200 characters; redacted before it is cut, so
        // that a cut cannot take away the "@" that ends a password.
        const std::string shown = redact_url(*location);
        suffix = " to " + collapse_ws(std::string_view(shown).substr(0, kLocationLimit));
    }
    return fmt::format(
        "API answered {}, a redirect{}: kelvra does not follow redirects, so the API key stays with the "
        "configured server. Check the profile's base URL (for example https:// instead of http://).",
        http_status_text(status), suffix);
}

}  // namespace kelvra
