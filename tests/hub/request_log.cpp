/*
 * Collects requests from server threads and lets a test look them up. One mutex guards the list
 * and lookups return copies, so what a test holds stays the same while recording goes on.
 */
#include "hub/request_log.hpp"

#include "hub/url_text.hpp"

namespace kelvra::test_hub {

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        // A repeated header later in the list is not reached.
        if (equals_ignoring_case(key, name)) return value;
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> RecordedRequest::query_pairs() const {
    return parse_query(query);
}

void RequestLog::record(RecordedRequest request) {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
}

std::vector<RecordedRequest> RequestLog::all() const {
    std::lock_guard lock(mutex_);
    // The copy is complete before the lock is released.
    return requests_;
}

std::vector<RecordedRequest> RequestLog::matching(std::string_view method, std::string_view path) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> found;
    for (const auto& request : requests_) {
        // Both comparisons are exact: "get" does not find "GET".
        if (request.method == method && request.path == path) found.push_back(request);
    }
    return found;
}

std::size_t RequestLog::size() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void RequestLog::clear() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

}  // namespace kelvra::test_hub
