/*
 * Turns JSON route files into one ordered table and picks the route for a request from it.
 * load_manifest reads routes.json and then the files of routes.d, building each route with its
 * credential and answer, and sorts the result. find_route takes the first match, so it depends on
 * that order. Faulty input throws during loading, with the file and route index put in front of
 * the message.
 */
#include "hub/route_manifest.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "hub/url_text.hpp"

namespace kelvra::test_hub {

namespace {

using nlohmann::json;

std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    // An empty file sets the fail bit of the stream, but the text is still the empty string.
    text << in.rdbuf();
    return text.str();
}

Credential parse_credential(const std::string& text, std::string_view path) {
    // A route without "auth" gets the credential its path implies.
    if (text.empty()) return credential_for_path(path);
    if (text == "tenant") return Credential::Tenant;
    if (text == "admin") return Credential::Admin;
    if (text == "none") return Credential::None;
    throw std::runtime_error("unknown auth \"" + text + "\" (tenant, admin or none)");
}

Answer parse_answer(const json& entry, const std::filesystem::path& fixtures_dir) {
    Answer answer;
    answer.status = entry.value("status", 200);
    answer.gzip = entry.value("gzip", false);
    bool has_type = false;
    if (entry.contains("headers")) {
        for (const auto& [name, value] : entry.at("headers").items()) {
            // Header values must be JSON strings; a bare number throws here.
            answer.headers.emplace_back(name, value.get<std::string>());
            has_type = has_type || equals_ignoring_case(name, "Content-Type");
        }
    }
    // None of the three is allowed as well and leaves the body empty.
    int bodies = static_cast<int>(entry.contains("body")) + static_cast<int>(entry.contains("json")) +
                 static_cast<int>(entry.contains("text"));
    if (bodies > 1) throw std::runtime_error("give only one of body, json and text");
    bool json_body = false;
    if (entry.contains("body")) {
        auto file = entry.at("body").get<std::string>();
        // The name is relative to the fixtures folder, also for a route file inside routes.d.
        answer.body = read_file(fixtures_dir / file);
        json_body = file.ends_with(".json");
    } else if (entry.contains("json")) {
        // The value is written out anew, compact and with sorted keys, so the bytes can differ
        // from those in the route file.
        answer.body = entry.at("json").dump();
        json_body = true;
    } else if (entry.contains("text")) {
        answer.body = entry.at("text").get<std::string>();
    }
    // A Content-Type given in the route wins, in whatever case it is spelled; a "text" body gets
    // none by default.
    if (json_body && !has_type) answer.headers.emplace_back("Content-Type", "application/json");
    if (entry.contains("list")) {
        const json& list = entry.at("list");
        ListPaging paging;
        paging.member = list.at("member").get<std::string>();
        paging.window = list.value("window", std::string{});
        paging.filters = list.value("filters", std::vector<std::string>{});
        if (list.contains("any_of")) {
            for (const auto& [key, member] : list.at("any_of").items())
                paging.any_of.emplace_back(key, member.get<std::string>());
        }
        paging.cursor = list.value("cursor", std::string{});
        // Paging is on unless the route turns it off.
        paging.pages = list.value("pages", true);
        // Fails at start rather than at the first request.
        if (!json::parse(answer.body).at(paging.member).is_array())
            throw std::runtime_error("list member \"" + paging.member + "\" is not an array");
        answer.list = std::move(paging);
    }
    answer.analytics_window = entry.value("analytics_window", false);
    answer.open_exception_counts = entry.value("open_exception_counts", false);
    if (entry.contains("desk")) {
        const json& desk = entry.at("desk");
        const auto kind = desk.at("answer").get<std::string>();
        DeskAnswer answer_kind;
        if (kind == "list") {
            answer_kind.kind = DeskAnswer::Kind::List;
        } else if (kind == "flights") {
            answer_kind.kind = DeskAnswer::Kind::Flights;
        } else if (kind == "acknowledge") {
            answer_kind.kind = DeskAnswer::Kind::Acknowledge;
        } else if (kind == "acknowledge_flight") {
            answer_kind.kind = DeskAnswer::Kind::AcknowledgeFlight;
        } else {
            // A misspelt kind stops the loading instead of falling back to the default, List.
            throw std::runtime_error("unknown desk answer \"" + kind + "\"");
        }
        answer_kind.at = desk.value("at", std::string{});
        answer.desk = answer_kind;
    }
    return answer;
}

Route parse_route(const json& entry, const std::filesystem::path& fixtures_dir) {
    Route route;
    // Compared exactly later on. The hub looks up HEAD requests as GET, so a GET route serves
    // both.
    route.method = entry.at("method").get<std::string>();
    auto path = entry.at("path").get<std::string>();
    route.path = PathPattern(path);
    if (entry.contains("query")) {
        // A JSON object keeps one value per key, so a route cannot ask for the same key twice.
        for (const auto& [key, value] : entry.at("query").items()) {
            route.query.emplace_back(key, value.get<std::string>());
        }
    }
    route.credential = parse_credential(entry.value("auth", std::string{}), path);
    route.any_case = entry.value("any_case", false);
    route.answer = parse_answer(entry, fixtures_dir);
    return route;
}

bool query_matches(const Route& route, const std::vector<std::pair<std::string, std::string>>& query) {
    // Each wanted pair needs one equal pair in the request, so phase=airborne is met by
    // phase=landed&phase=airborne, and a route without pairs accepts any query. Keys stay
    // case-sensitive even with any_case.
    return std::all_of(route.query.begin(), route.query.end(), [&](const auto& wanted) {
        return std::any_of(query.begin(), query.end(), [&](const auto& pair) {
            return pair.first == wanted.first &&
                   (route.any_case ? equals_ignoring_case(pair.second, wanted.second) : pair.second == wanted.second);
        });
    });
}

}  // namespace

Credential credential_for_path(std::string_view path) {
    // The slash in the prefix matters: /v1/administrators is a tenant path. The hub also calls
    // this for requests that have no matching route.
    return path.starts_with("/v1/admin/") || path == "/v1/admin" ? Credential::Admin : Credential::Tenant;
}

// The hub splits request paths with the same function, so both sides are cut alike.
PathPattern::PathPattern(std::string_view pattern) : text_(pattern), segments_(path_segments(pattern)) {}

bool PathPattern::matches(const std::vector<std::string>& segments, bool any_case) const {
    // A wildcard stands for exactly one segment, so the counts must agree.
    if (segments.size() != segments_.size()) return false;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::string& want = segments_[i];
        // The size is tested first because front() and back() are undefined on an empty string.
        bool wildcard = want.size() >= 2 && want.front() == '{' && want.back() == '}';
        if (wildcard) {
            if (segments[i].empty()) return false;
        } else if (any_case ? !equals_ignoring_case(segments[i], want) : segments[i] != want) {
            return false;
        }
    }
    return true;
}

namespace {

std::size_t wildcard_count(const Route& route) {
    std::size_t n = 0;
    for (const auto& segment : path_segments(route.path.text())) {
        // This test must stay the same as the one in PathPattern::matches, or the ranking would
        // disagree with the matching.
        n += segment.size() >= 2 && segment.front() == '{' && segment.back() == '}';
    }
    return n;
}

void read_routes_file(const std::filesystem::path& file, const std::filesystem::path& fixtures_dir,
                      Manifest& manifest, bool main_file) {
    std::size_t index = 0;
    try {
        json document = json::parse(read_file(file));
        // Keys, admin secret and exceptions are read from routes.json alone; in other files they
        // are ignored.
        if (main_file) {
            manifest.tenant_keys = document.value("tenant_keys", std::vector<std::string>{});
            manifest.admin_secret = document.value("admin_secret", std::string{});
            if (document.contains("exceptions"))
                manifest.exceptions = read_file(fixtures_dir / document.at("exceptions").get<std::string>());
        }
        for (const auto& entry : document.at("routes")) {
            manifest.routes.push_back(parse_route(entry, fixtures_dir));
            // Advances only after a route is stored, so a fault in the second entry is reported as
            // route 1.
            ++index;
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ", route " + std::to_string(index) + ": " + e.what());
    }
}

}  // namespace

Manifest load_manifest(const std::filesystem::path& fixtures_dir) {
    Manifest manifest;
    read_routes_file(fixtures_dir / "routes.json", fixtures_dir, manifest, true);
    // Each area keeps its routes in a file of its own, so additions never collide.
    std::vector<std::filesystem::path> extra;
    // With an error code a missing routes.d gives an empty range instead of throwing, so the
    // folder is optional.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(fixtures_dir / "routes.d", ec)) {
        if (entry.path().extension() == ".json") extra.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes file order, and with it the choice between
    // equal routes, repeatable.
    std::sort(extra.begin(), extra.end());
    for (const auto& file : extra) read_routes_file(file, fixtures_dir, manifest, false);
    // A literal path wins over a pattern whatever file it came from, and a route that asks for
    // query pairs over one that takes any query; within one rank, file order.
    const auto rank = [](const Route& r) { return std::pair(wildcard_count(r), r.query.empty()); };
    // Since false sorts before true, the order is (0, false), (0, true), (1, false): a literal
    // path without a query still precedes a wildcard path with one. The sort must be stable to
    // keep file order within a rank.
    std::stable_sort(manifest.routes.begin(), manifest.routes.end(),
                     [&](const Route& a, const Route& b) { return rank(a) < rank(b); });
    return manifest;
}

RouteMatch find_route(const std::vector<Route>& routes, std::string_view method,
                      const std::vector<std::string>& segments,
                      const std::vector<std::pair<std::string, std::string>>& query) {
    RouteMatch match;
    for (const auto& route : routes) {
        if (route.method != method || !route.path.matches(segments, route.any_case)) continue;
        // Lets the hub tell an unknown path, a 404 without a body, from a known one whose query no
        // fixture answers, a 404 with an error text.
        match.path_known = true;
        if (query_matches(route, query)) {
            // Points into the caller's vector, so it is valid only while that vector is left
            // unchanged.
            match.route = &route;
            return match;
        }
    }
    return match;
}

}  // namespace kelvra::test_hub
