// What the exceptions commands print, as golden texts, and the member order of their --json records.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/exceptions/exception_texts.hpp"
#include "json-io/json_value.hpp"
#include "support/golden_file.hpp"

// A namespace of its own: the unity batch joins this file with its neighbours' helpers.
namespace kelvra::exception_texts_test {
namespace {

// Builds exception rows from JSON and checks the texts made from them, without a hub or a process.
// The shared helper supplies the members that stay the same, and a test adds those that decide the
// flight label, the time and the acknowledgement. Tables are compared with golden files, short
// lines and the JSON record with literals.
std::string exception_json(const char* id, const char* more) {
    // The extra members land between a comma and the closing brace, so the argument needs at least
    // one member and must not end in a comma.
    return std::string(R"({"id":")") + id +
           R"(","canonical_id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","exception_type":"notam_new","severity":"warn",)"
           R"("detail":null,"std":null,"halvo_id":4711,)" +
           more + "}";
}

TEST(ExceptionTexts, TableFlightLabelsAndPageLine) {
    ExceptionListResponse answer;
    // The rows differ in what they offer as a flight label: a flight number, both airports, and a
    // departure alone. Their times differ too, with no fraction, milliseconds and microseconds.
    answer.exceptions = {
        jio::read_record<FlightExceptionRow>(exception_json(
            "e1a2b3c4-d5e6-4f70-8192-a3b4c5d6e7f8",
            R"("detected_at":"2026-03-01T06:40:12Z","flight_number":"ZZ123","dep":"EDDF","dest":"LOWW")")),
        jio::read_record<FlightExceptionRow>(exception_json("f2b3c4d5-e6f7-4a81-92a3-b4c5d6e7f809",
                                                R"("detected_at":"2026-03-01T06:40:12.250Z","dep":"EDDF","dest":"LOWW",)"
                                                R"("acknowledged_at":"2026-03-01T07:00:00Z","acknowledged_by":"ops")")),
        jio::read_record<FlightExceptionRow>(exception_json("0c1d2e3f-4a5b-4c6d-9e7f-8a9b0c1d2e3f",
                                                R"("detected_at":"2026-03-01T06:40:12.000001Z","dep":"EDDF")")),
    };
    // Puts an escape character into a field from the hub, so the golden file pins how control
    // characters are printed. The hex escape ends at y, which is not a hex digit.
    answer.exceptions[2].exception_type = "x\x1by";
    answer.pagination = {1, 50, 0, 0};
    test::expect_golden("commands/exceptions", "exceptions_list_text.txt", exceptions_list_text(answer, false));

    // The order is page, page size, total and number of pages: 120 rows at 50 a page make 3 pages.
    answer.pagination = {2, 50, 120, 3};
    const std::string text = exceptions_list_text(answer, true);
    // Searches from the end, so that only the closing line is compared and not the table above it.
    EXPECT_EQ(text.substr(text.rfind("Page")), "Page 2 of 3 (120 total)\n");

    // The pagination still claims 120 rows, yet the text depends on the empty list alone and has
    // no page line. The flag says whether acknowledged rows were asked for, which changes the
    // wording.
    answer.exceptions.clear();
    EXPECT_EQ(exceptions_list_text(answer, false), "No exceptions (unacknowledged).\n");
    EXPECT_EQ(exceptions_list_text(answer, true), "No exceptions.\n");
}

TEST(ExceptionTexts, AcknowledgementLineAndJsonOrder) {
    auto row = jio::read_record<FlightExceptionRow>(exception_json(
        "e1a2b3c4-d5e6-4f70-8192-a3b4c5d6e7f8",
        R"("detected_at":"2026-03-01T06:40:12Z","flight_number":"ZZ123","acknowledged_by":"ops-desk")"));
    EXPECT_EQ(exception_ack_text(row), "Acknowledged notam_new exception for ZZ123 (ops-desk)\n");
    // With no name, flight number or airports left, the line falls back to the canonical id and to
    // "unspecified".
    row.acknowledged_by.reset();
    row.flight_number.reset();
    EXPECT_EQ(exception_ack_text(row),
              "Acknowledged notam_new exception for 9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13 (unspecified)\n");
    // Members without a value are written as null and not dropped, and the order is the record's
    // own: halvo_id comes last here although the input had it before detected_at.
    EXPECT_EQ(jio::write_record(row, jio::Layout::compact),
              R"({"id":"e1a2b3c4-d5e6-4f70-8192-a3b4c5d6e7f8","canonical_id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13",)"
              R"("exception_type":"notam_new","severity":"warn","detail":null,"detected_at":"2026-03-01T06:40:12Z",)"
              R"("acknowledged_at":null,"acknowledged_by":null,"flight_number":null,"dep":null,"dest":null,"std":null,)"
              R"("halvo_id":4711})");
}

}  // namespace
}  // namespace kelvra::exception_texts_test
