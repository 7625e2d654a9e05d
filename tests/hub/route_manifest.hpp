#pragma once
// The fixture routes of the stand-in hub, read from routes.json in the fixtures folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hub/list_paging.hpp"
#include "hub/request_log.hpp"

namespace kelvra::test_hub {

// Which credential a route asks for, as the hub does: admin routes want X-Admin-Secret,
// every other /v1 route a tenant's bearer key.
enum class Credential { Tenant, Admin, None };

Credential credential_for_path(std::string_view path);

// Path pattern: literal segments, and "{name}" for any one non-empty segment.
class PathPattern {
public:
    PathPattern() = default;
    explicit PathPattern(std::string_view pattern);
    // With `any_case`, literal segments match in any ASCII case (ICAO codes).
    bool matches(const std::vector<std::string>& segments, bool any_case = false) const;
    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::vector<std::string> segments_;
};

// The dispatch exceptions answered from the hub's own exception state (see exception_desk.hpp).
struct DeskAnswer {
    enum class Kind { List, Flights, Acknowledge, AcknowledgeFlight };
    Kind kind = Kind::List;
    std::string at;  // the acknowledgement time an acknowledging answer records
};

// What a route sends back.
struct Answer {
    int status = 200;
    HeaderList headers;
    std::string body;
    bool gzip = false;  // compressed when the client accepts gzip
    std::optional<ListPaging> list;  // filter and page `body` by the request's query
    // `period` follows the query's from/to; the rows are kept only when that window meets
    // the fixture's own period.
    bool analytics_window = false;
    // The rows' exceptions_critical/exceptions_warn are the flight's open exceptions now.
    bool open_exception_counts = false;
    std::optional<DeskAnswer> desk;
};

struct Route {
    std::string method;
    PathPattern path;
    // Pairs that must all be in the request's query (form-decoded); other pairs are ignored.
    std::vector<std::pair<std::string, std::string>> query;
    Credential credential = Credential::Tenant;
    bool any_case = false;  // literal path segments and query values match in any ASCII case
    Answer answer;
};

struct Manifest {
    std::vector<std::string> tenant_keys;
    std::string admin_secret;
    std::string exceptions;  // the body of the dispatch exceptions the desk starts from
    std::vector<Route> routes;
};

// Reads routes.json and every body file it names; throws std::runtime_error naming the fault.
Manifest load_manifest(const std::filesystem::path& fixtures_dir);

struct RouteMatch {
    const Route* route = nullptr;  // the first route whose method, path and query match
    bool path_known = false;       // some route has this method and path, whatever the query
};

RouteMatch find_route(const std::vector<Route>& routes, std::string_view method,
                      const std::vector<std::string>& segments,
                      const std::vector<std::pair<std::string, std::string>>& query);

}  // namespace kelvra::test_hub
