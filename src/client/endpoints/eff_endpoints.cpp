/*
 * Reads a flight's EFF packages and readiness and the list of ready flights, and downloads a
 * package file. The JSON calls leave status and decoding to the shared recipe, while the download
 * sends its own request, checks the status and takes the raw bytes. Its local file name comes from
 * the answer's content-disposition header through a chain of small filters, with the package id as
 * fallback.
 */
#include "client/endpoints/eff_endpoints.hpp"

#include <cstddef>
#include <exception>
#include <utility>

#include "client/request_recipe.hpp"
#include "core/error_links.hpp"

namespace kelvra {
namespace {

std::string packages_path(const Uuid& flight_id) {
    return "/v1/flights/" + flight_id.to_string() + "/eff/packages";
}

// ASCII ranges are spelled out, so the result does not depend on the locale and each byte of a
// multi-byte UTF-8 character is left out.
bool is_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

bool is_alnum(char c) { return is_name_char(c) && c != '-' && c != '.' && c != '_'; }

// Allows tab and 0x20 to 0x7E. A single other byte makes package_file_name ignore the whole
// header, not just that byte.
bool is_printable_header(std::string_view value) {
    for (char c : value) {
        const auto b = static_cast<unsigned char>(c);
        if (b != '\t' && (b < 0x20 || b > 0x7E)) return false;
    }
    return true;
}

// The text between the first "filename=" and the next one (or the end).
std::optional<std::string_view> file_name_parameter(std::string_view value) {
    constexpr std::string_view kKey = "filename=";
    const auto start = value.find(kKey);
    if (start == std::string_view::npos) return std::nullopt;
    std::string_view rest = value.substr(start + kKey.size());
    // Without a second key, find gives npos and substr keeps the whole rest.
    return rest.substr(0, rest.find(kKey));
}

}  // namespace

EffPackageSummary get_latest_package(const HubClient& client, const Uuid& flight_id) {
    return get_json<EffPackageSummary>(client, packages_path(flight_id) + "/latest");
}

std::vector<EffPackageSummary> list_packages(const HubClient& client, const Uuid& flight_id) {
    return get_json<std::vector<EffPackageSummary>>(client, packages_path(flight_id));
}

ReadinessReport get_readiness(const HubClient& client, const Uuid& flight_id) {
    return get_json<ReadinessReport>(client, "/v1/flights/" + flight_id.to_string() + "/eff/readiness");
}

EffReadyList list_eff_ready(const HubClient& client, const std::optional<std::string>& from,
                            const std::optional<std::string>& to) {
    HubRequest request;
    request.path = "/v1/flights/eff-ready";
    if (from) request.query.emplace_back("from", *from);
    if (to) request.query.emplace_back("to", *to);
    return send_request<EffReadyList>(client, request);
}

// For example, attachment; filename="a b.eff" is cut to "a b.eff", loses its quotes and then the
// space, and gives ab.eff.
std::string package_file_name(const std::optional<std::string>& content_disposition, const Uuid& package_id) {
    std::string name;
    if (content_disposition && is_printable_header(*content_disposition)) {
        if (auto piece = file_name_parameter(*content_disposition)) {
            std::string_view text = *piece;
            while (!text.empty() && text.front() == '"') text.remove_prefix(1);
            while (!text.empty() && text.back() == '"') text.remove_suffix(1);
            for (char c : text) {
                if (!is_name_char(c)) continue;
                name += c;
                // The limit counts kept characters before the leading dots go, so the final name
                // can be shorter than 100.
                if (name.size() == 100) break;
            }
            // Done after filtering, because removing other characters can bring a dot to the
            // front: "/.a" becomes ".a" and then "a". For a name of dots alone the search gives
            // npos and erase empties it, which leads to the fallback.
            name.erase(0, name.find_first_not_of('.'));
        }
    }
    for (char c : name)
        if (is_alnum(c)) return name;
    return "package_" + package_id.to_string() + ".eff";
}

DownloadedPackage download_package(const HubClient& client, const Uuid& flight_id, const Uuid& package_id) {
    HubRequest request;
    request.path = packages_path(flight_id) + "/" + package_id.to_string() + "/download";
    request.answer_body = AnswerBody::package;
    auto answer = client.send(request);
    // Checked before the body is read, so the text of an error answer is not returned as a
    // package.
    if (!is_success(answer->status())) throw_answer_error(*answer);
    DownloadedPackage package;
    package.file_name = package_file_name(answer->header("content-disposition"), package_id);
    try {
        package.bytes = answer->read_all();
        // A package is never empty: a 204, or a 200 without a byte, is a broken answer too,
        // and must not replace the user's file with nothing.
        if (package.bytes.empty())
            throw HttpError(HttpErrorKind::Other, "the answer holds no bytes, and a package is never empty",
                            answer->display_url());
    } catch (...) {
        std::throw_with_nested(Context("reading the EFF package"));
    }
    return package;
}

}  // namespace kelvra
