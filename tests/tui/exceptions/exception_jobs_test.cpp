// The exception board's jobs against the stand-in hub: what they ask and what they send back.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "client/hub_client.hpp"
#include "support/hub_runner.hpp"
#include "tui/exception_fixture.hpp"
#include "tui/exceptions/exception_loaders.hpp"
#include "tui/fake_effects.hpp"
#include "tui/messages.hpp"

namespace kelvra {
namespace {

using test::at;

// One page of `count` links from seq `first`, saying whether more follow.
std::string evidence_page(int first, int count, bool more) {
    // Doubled braces are fmt's escape for literal JSON braces. The comma goes before each link but
    // the first, which keeps the array valid.
    std::string events;
    for (int i = 0; i < count; ++i)
        events += fmt::format(R"({}{{"seq":{},"at":"2026-06-15T05:00:00Z","type":"exception.updated",)"
                              R"("canonical_id":null,"halvo_id":null,"subject_id":null,"actor_key_id":null,)"
                              R"("actor_label":"halvo sync","claimed_name":null,"data":{{}},"prev_hash":"a","hash":"b"}})",
                              i ? "," : "", first + i);
    // next_since is the last seq on the page: 500 links from seq 1 give 500, and the following
    // page starts at 501.
    return fmt::format(R"({{"events":[{}],"next_since":{},"has_more":{}}})", events, first + count - 1, more);
}

class ExceptionJobs : public ::testing::Test {
protected:
    void SetUp() override {
        s.effects = &fx;
        fx.utc = at("2026-06-15T07:00:00Z");
        s.client = std::make_shared<const HubClient>(HubClient::new_tenant(hub_.url(), hub_.tenant_key()));
        s.exceptions.open = true;
    }
    // Runs the started jobs and applies what they sent.
    void settle() {
        // Answers are drained after the jobs have run. A job that an answer starts, such as the
        // detail after a new list, waits for the next settle.
        fx.run_jobs();
        for (auto& m : s.ui_receiver.drain()) apply_message(s, std::move(m));
    }
    void serve_history(int links, std::optional<int> failing_page = std::nullopt) {
        int since = 0;
        // Up to five pages are served, one more than the history may read, so the limit being
        // tested is the loader's and not the hub's running out. For 1700 links the pages hold 500,
        // 500, 500 and 200, and the last says that no more follow.
        for (int page = 0; page < 5 && since < links; ++page) {
            test_hub::Override o;
            // Each override answers one since value, so a wrong continuation would not get the
            // page meant for it.
            o.query = {{"since", std::to_string(since)}};
            const int count = std::min(500, links - since);
            o.body = evidence_page(since + 1, count, since + count < links);
            // Pages count from 0, so failing_page 1 is the request with since=500.
            if (failing_page == page) o.status = 500;
            hub_->set_override("GET", "/v1/evidence", o);
            since += count;
        }
    }
    // Members are destroyed in reverse order, so s goes before fx, which it points to.
    test::RunningHub hub_;
    test::FakeEffects fx;
    AppState s;
};

TEST_F(ExceptionJobs, HistoryReadsAtMostFourPagesOf500) {
    struct Case {
        int links;
        std::size_t requests, events;
    };
    // 1700 links end within the fourth page; 2600 are cut at 4 * 500 = 2000; 3 fit in a single
    // short page.
    for (const auto& c : {Case{1700, 4, 1700}, Case{2600, 4, 2000}, Case{3, 1, 3}}) {
        // Pages and requests of the previous case would otherwise be served or counted again.
        hub_->clear_overrides();
        hub_->requests().clear();
        serve_history(c.links);
        test::load_exception_flights_into(s, {test::exception_flight(1)});
        test::load_exception_detail_into(s, {test::exception_row(1)});
        // The same exception is used in every case, and a history already awaited is not asked for
        // again, so the slot is emptied.
        s.exceptions.history = {};
        s.exceptions.history_view = true;
        ASSERT_TRUE(load_exception_history(s));
        settle();
        const auto asked = hub_->requests().matching("GET", "/v1/evidence");
        ASSERT_EQ(asked.size(), c.requests) << c.links;
        EXPECT_EQ(asked[0].query, "since=0&limit=500&subject_id=" + test::flight_uuid(1001).to_string());
        // Three pages of 500 come before the fourth request, so it continues from 1500.
        if (c.requests == 4) {
            EXPECT_EQ(asked[3].query.substr(0, 11), "since=1500&");
        }
        ASSERT_EQ(s.exceptions.history.state, SlotState::Loaded) << s.exceptions.history.error;
        ASSERT_TRUE(s.exceptions.history.value);
        ASSERT_EQ(s.exceptions.history.value->size(), c.events);
        // Links are numbered from 1, so the last seq equals the count when the pages were joined
        // in order.
        EXPECT_EQ(s.exceptions.history.value->back().seq, static_cast<std::int64_t>(c.events));
    }
}

TEST_F(ExceptionJobs, AFailedPageFailsTheWholeHistory) {
    // The first 500 links arrive and the second page fails; what was already read is discarded
    // instead of being shown as a whole history.
    serve_history(1200, 1);
    test::load_exception_flights_into(s, {test::exception_flight(1)});
    test::load_exception_detail_into(s, {test::exception_row(1)});
    s.exceptions.history_view = true;
    ASSERT_TRUE(load_exception_history(s));
    settle();
    EXPECT_EQ(s.exceptions.history.state, SlotState::Failed);
    EXPECT_FALSE(s.exceptions.history.value);
}

TEST_F(ExceptionJobs, FlightsAskTheBoardsWindowAndOpenOnes) {
    struct Case {
        Horizon horizon;
        bool show_all;
        const char* query;
    };
    // Times follow from the clock at 07:00: Today spans the whole UTC day, and Next6h runs from
    // two hours back, 05:00, to six hours ahead, 13:00. All sends no times. unacknowledged is the
    // opposite of show_all, and colons are percent-encoded.
    const Case cases[] = {
        {Horizon::All, false, "unacknowledged=true&per_page=200"},
        {Horizon::Today, false,
         "unacknowledged=true&per_page=200&std_from=2026-06-15T00%3A00%3A00Z&std_to=2026-06-15T23%3A59%3A59Z"},
        // Last, so that the detail settled below is the one this view's loader tagged.
        {Horizon::Next6h, true,
         "unacknowledged=false&per_page=200&std_from=2026-06-15T05%3A00%3A00Z&std_to=2026-06-15T13%3A00%3A00Z"},
    };
    for (const auto& c : cases) {
        hub_->requests().clear();
        s.exceptions.horizon = c.horizon;
        s.exceptions.show_all = c.show_all;
        load_exception_flights(s);
        // Applies the list and thereby queues a detail job, which runs in the following settle.
        settle();
        const auto asked = hub_->requests().matching("GET", "/v1/dispatch/exceptions/flights");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].query, c.query);
        ASSERT_EQ(s.exceptions.flights.state, SlotState::Loaded);
        EXPECT_EQ(s.exceptions.flights.value->at(0).flight_number, "ZZ201");
        EXPECT_EQ(s.exceptions.detail.awaited, FlightTarget{*Uuid::parse("4f8a2b63-9c1d-4e7f-b5a0-3d6e8c2f1b35")});
    }
    settle();  // the detail the new list asked for
    ASSERT_EQ(s.exceptions.detail.state, SlotState::Loaded);
    ASSERT_TRUE(s.exceptions.detail.value);
    EXPECT_EQ(s.exceptions.detail.value->at(0).exception_type, "atc_rejected");
}

TEST_F(ExceptionJobs, AcknowledgementSendsTheProfileName) {
    test::load_exception_flights_into(s, {test::exception_flight(1)});
    s.profile_name = "ops";
    // Started directly, without the two presses the board asks for, so that the request itself is
    // tested.
    spawn_ack_flight_job(fx, s.client, s.ui_sender, test::flight_uuid(1), s.profile_name);
    settle();
    const auto posts = hub_->requests().matching("POST", "/v1/dispatch/exceptions/flights/" +
                                                             test::flight_uuid(1).to_string() + "/acknowledge");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, R"({"acknowledged_by":"ops"})");
    // The count is the hub's answer and not the summary's total, which is 1 for this flight.
    EXPECT_EQ(s.exceptions.status, "Acknowledged 0 exception(s)");
}

}  // namespace
}  // namespace kelvra
