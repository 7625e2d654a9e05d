// The flight list as a hub answers it: filtered by window and members, paged, and served
// over kept-alive connections.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hub/hub_test_fixture.hpp"

namespace kelvra::test_hub {
namespace {

using nlohmann::json;

// One request and the answer expected of it. The query is sent as written, so escapes such as %2B
// must already be in it.
struct ListCase {
    std::string query;
    std::vector<long long> halvo_ids;  // the rows of the page, in list order
    // These are the numbers the answer reports, not always those asked for: per_page=500 comes
    // back as 200. The total counts the filtered rows of all pages, and total_pages is rounded up,
    // so 6 rows at 4 per page make 2 pages, and 0 rows make 0.
    long long page, per_page, total, total_pages;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ListCase; a
// failing case then shows its query.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.query; }

class FlightList : public HubTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(FlightList, FiltersAndPagesAsTheHubDoes) {
    const auto& c = GetParam();
    auto res = client().Get("/v1/flights?" + c.query, bearer());
    // Without an answer there is nothing to dereference, so this has to stop the test before the
    // status is read.
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    auto answer = json::parse(res->body);
    std::vector<long long> ids;
    for (const auto& row : answer.at("flights")) ids.push_back(row.at("halvo_id"));
    // Comparing vectors checks the order of the rows as well as which ones came.
    EXPECT_EQ(ids, c.halvo_ids);
    // The whole object is compared, so an additional pagination member fails the test too.
    EXPECT_EQ(answer.at("pagination"),
              (json{{"page", c.page}, {"per_page", c.per_page}, {"total", c.total}, {"total_pages", c.total_pages}}));
}

// A page past the end is an empty list with status 200, even for the largest 64-bit page number,
// where (page - 1) * per_page would overflow. In the offset case 08:30+02:00 is 06:30Z. Cases are
// named by position, so one inserted in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Sample, FlightList,
    ::testing::Values(
        ListCase{"page=1&per_page=50", {4711, 4712, 4713, 4714, 4715, 4716}, 1, 50, 6, 1},
        ListCase{"", {4711, 4712, 4713, 4714, 4715, 4716}, 1, 50, 6, 1},
        ListCase{"page=2&per_page=4", {4715, 4716}, 2, 4, 6, 2},
        ListCase{"page=3&per_page=4", {}, 3, 4, 6, 2},
        ListCase{"page=9223372036854775807&per_page=200", {}, 9223372036854775807LL, 200, 6, 1},
        ListCase{"page=1&per_page=500", {4711, 4712, 4713, 4714, 4715, 4716}, 1, 200, 6, 1},
        // Bounds are inclusive; an offset names the same instant as Z.
        ListCase{"page=1&per_page=50&from=2026-06-15T06:30:00Z&to=2026-06-15T11:15:00Z", {4711, 4712, 4715}, 1, 50, 3, 1},
        ListCase{"page=1&per_page=50&from=2026-06-15T08:30:00%2B02:00&to=2026-06-15T08:59Z", {4711}, 1, 50, 1, 1},
        ListCase{"page=1&per_page=50&from=2026-06-16T00:00:00Z", {}, 1, 50, 0, 0},
        ListCase{"page=1&per_page=50&from=2026-06-15&to=2026-06-15T06:00Z", {4713, 4714}, 1, 50, 2, 1},
        ListCase{"page=1&per_page=50&to=2026-06-15T05:10:00.000Z", {4713, 4714}, 1, 50, 2, 1},
        ListCase{"page=1&per_page=1&phase=airborne", {4713}, 1, 1, 1, 1},
        ListCase{"page=1&per_page=50&dep=eddf&dest=LOWW", {4711}, 1, 50, 1, 1},
        ListCase{"page=1&per_page=50&flight_number=ZZ999", {}, 1, 50, 0, 0},
        ListCase{"page=1&per_page=50&dep=", {4711, 4712, 4713, 4714, 4715, 4716}, 1, 50, 6, 1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(HubTest, FlightListRefusesWhatAHubRefuses) {
    // Each query is refused for its own value, while a per_page above the maximum is lowered and
    // answered.
    for (const char* query : {"page=0", "per_page=0", "page=x", "per_page=-1", "from=yesterday",
                              "to=2026-13-01T00:00:00Z", "from=2026-06-15T00:00:00+0200"}) {
        auto res = client().Get(std::string("/v1/flights?") + query, bearer());
        ASSERT_TRUE(res) << query;
        EXPECT_EQ(res->status, 400) << query;
        EXPECT_TRUE(json::parse(res->body).contains("error")) << query;
    }
}

// Reads one answer with a Content-Length body from a blocking socket.
std::string read_answer(int fd) {
    // Holds a single answer, so the caller must read it before sending the next request.
    std::string data;
    char buffer[4096];
    for (;;) {
        std::size_t head_end = data.find("\r\n\r\n");
        if (head_end != std::string::npos) {
            std::size_t at = data.find("Content-Length: ");
            // The header name with its colon and space is 16 characters, and stoul stops at the
            // line end. Without the header the length is 0 and the answer ends with its head.
            std::size_t length = at == std::string::npos ? 0 : std::stoul(data.substr(at + 16));
            // The blank line adds 4 bytes: a head ending at 120 with a length of 300 is complete
            // at 424.
            if (data.size() >= head_end + 4 + length) return data;
        }
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // A closed connection, an error or the receive timeout hands back what has arrived, and
        // the caller's check of the status line judges it.
        if (n <= 0) return data;
        data.append(buffer, static_cast<std::size_t>(n));
    }
}

// A paging run reuses one connection for all its pages, however many.
TEST_F(HubTest, OneConnectionServesManyRequests) {
    // A client library could reconnect unnoticed; with one descriptor every request has to use the
    // same connection.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Five seconds without data make recv fail, so a silent hub cannot hang the test.
    timeval limit{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(hub_.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // With one row per page the 6 flights end at page 6; pages 7 to 12 are empty but still
    // answered with 200.
    for (int page = 1; page <= 12; ++page) {
        std::string request = "GET /v1/flights?per_page=1&page=" + std::to_string(page) +
                              " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + hub_.tenant_keys().at(0) +
                              "\r\n\r\n";
        // With MSG_NOSIGNAL a connection closed by the hub makes send return -1 instead of ending
        // the process with SIGPIPE.
        ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
        std::string answer = read_answer(fd);
        ASSERT_TRUE(answer.starts_with("HTTP/1.1 200")) << page << ": " << answer;
        EXPECT_EQ(answer.find("Connection: close"), std::string::npos) << page;
    }
    ::close(fd);
}

}  // namespace
}  // namespace kelvra::test_hub
