#pragma once
// The stand-in hub's dispatch exceptions: the rows of a fixture, and the acknowledgements made
// during the hub's run, so a list or board read after an acknowledgement shows it.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "hub/list_paging.hpp"
#include "hub/route_manifest.hpp"

namespace kelvra::test_hub {

class ExceptionDesk {
public:
    // `rows` is an exceptions list answer (`{"exceptions": [...]}`); empty: no exceptions.
    explicit ExceptionDesk(const std::string& rows);

    // `segments` are the request path's; `body` the request body (the acknowledger).
    PagedAnswer answer(const DeskAnswer& desk, const std::vector<std::string>& segments,
                       const std::vector<std::pair<std::string, std::string>>& query, const std::string& body);

    // A flight list answer whose rows carry the open exception counts of this moment.
    std::string with_open_counts(const std::string& flights) const;

private:
    PagedAnswer list(const std::vector<std::pair<std::string, std::string>>& query) const;
    PagedAnswer flights(const std::vector<std::pair<std::string, std::string>>& query) const;
    PagedAnswer acknowledge(const std::string& id, const std::string& at, const std::string& body);
    PagedAnswer acknowledge_flight(const std::string& canonical_id, const std::string& at, const std::string& body);

    mutable std::mutex mutex_;
    nlohmann::ordered_json rows_;  // the fixture's rows with the acknowledgements applied
};

}  // namespace kelvra::test_hub
