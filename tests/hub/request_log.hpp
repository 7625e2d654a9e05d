#pragma once
// What the stand-in hub was asked: every request, in arrival order, for tests to inspect.
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvra::test_hub {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string method;
    std::string path;   // as sent: percent escapes kept, query left off
    std::string query;  // the raw text after "?", empty when there was none
    HeaderList headers;
    std::string body;

    // The first header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
    // The query as form-decoded pairs, in the order sent.
    std::vector<std::pair<std::string, std::string>> query_pairs() const;
};

// Safe to use from the server's worker threads and the test thread at once.
class RequestLog {
public:
    void record(RecordedRequest request);
    std::vector<RecordedRequest> all() const;
    // The requests for one method and path (path as sent, without the query).
    std::vector<RecordedRequest> matching(std::string_view method, std::string_view path) const;
    std::size_t size() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace kelvra::test_hub
