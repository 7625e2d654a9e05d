// Decoding the hub's 2,000-flight list answer into its records (FlightListResponse) against a
// generic parse of the same text (and, where installed, an on-demand walk of a simdjson-class
// parser that reads every value the records hold), and writing the records back pretty.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#ifdef KELVRA_BENCH_SIMDJSON
#include <simdjson.h>
#endif

#include "json-io/json_value.hpp"
#include "json-io/record.hpp"
#include "models/flight/flight_list_response.hpp"

namespace {

using namespace kelvra;

// A hub-like answer: compact, with members the client does not know.
const std::string& answer_text() {
    // Built on the first call and then kept, so the benchmarks all read the same bytes. They call
    // this before their timing loops, which keeps the building out of the measured time.
    static const std::string text = [] {
        std::string s = R"({"flights":[)";
        // snprintf cuts off a record that does not fit here, which would leave broken JSON, so
        // this size has to grow with the format below.
        char buf[1024];
        for (int i = 0; i < 2000; ++i) {
            // The values vary with i but stay the same from run to run. For i = 59 the id ends in
            // 00000000003b, the day is 59 % 28 + 1 = 4, the minute is 59, the registration is
            // D-ABCD because 59 % 3 is not 0, released is true, and both exception counts are 3.
            // Only i = 0 gets no leading comma.
            std::snprintf(buf, sizeof buf,
                R"(%s{"id":"67e55044-10b1-426f-9247-%012x","dep":"EDDF","dest":"LEPA",)"
                R"("std":"2026-03-%02dT06:%02d:00Z","sta":"2026-03-%02dT08:%02d:00+01:00",)"
                R"("flight_number":"KV%04d","aircraft_reg":%s,"released":%s,"phase":"scheduled",)"
                R"("aircraft_type":"A320","halvo_id":%d,"plan_status":"released",)"
                R"("exceptions_critical":%d,"exceptions_warn":%d,)"
                R"("gate":{"terminal":"1","stand":"A%d"},"tags":[1,2.5,true,null]})",
                i ? "," : "", i, i % 28 + 1, i % 60, i % 28 + 1, i % 60, i,
                i % 3 ? R"("D-ABCD")" : "null", i % 2 ? "true" : "false", 100000 + i, i % 4, i % 7, i);
            s += buf;
        }
        s += R"(],"pagination":{"page":1,"per_page":2000,"total":2000,"total_pages":1}})";
        return s;
    }();
    return text;
}

void BM_DecodeRecords(benchmark::State& state) {
    const std::string& text = answer_text();
    for (auto _ : state) {
        auto answer = jio::read_record<FlightListResponse>(text);
        // Keeps the compiler from dropping a decode whose result is not used otherwise.
        benchmark::DoNotOptimize(answer);
    }
    // Counts the input bytes of all iterations, so the rate can be compared directly with the
    // other readers of this text.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeRecords)->Unit(benchmark::kMillisecond);

void BM_NlohmannParse(benchmark::State& state) {
    const std::string& text = answer_text();
    for (auto _ : state) {
        // Builds a tree of every member, including gate and tags.
        auto value = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

#ifdef KELVRA_BENCH_SIMDJSON
// The same members the records read, found by name and taken as their kinds (texts, whole
// numbers, booleans, null for the optional ones); members the records do not know, and the
// page counters, are skipped. UUIDs and times stay texts: the walk does less than the decode.
void BM_SimdjsonOnDemandWalk(benchmark::State& state) {
    // The optional kinds accept null and otherwise read like their plain kinds.
    enum class Take { text, optional_text, boolean, optional_integer, integer };
    struct Known {
        std::string_view name;
        Take take;
    };
    static constexpr Known known[] = {
        {"id", Take::text},
        {"dep", Take::optional_text},
        {"dest", Take::optional_text},
        {"std", Take::optional_text},
        {"sta", Take::optional_text},
        {"flight_number", Take::optional_text},
        {"aircraft_reg", Take::optional_text},
        {"released", Take::boolean},
        {"phase", Take::text},
        {"aircraft_type", Take::optional_text},
        {"halvo_id", Take::optional_integer},
        {"plan_status", Take::optional_text},
        {"exceptions_critical", Take::integer},
        {"exceptions_warn", Take::integer},
    };
    // simdjson reads past the end of its input and needs padding there. This padded copy is made
    // once, outside the timed loop.
    const simdjson::padded_string text(answer_text());
    // One parser serves all iterations, so its internal buffers are reused instead of being
    // allocated for each document.
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        // Each value read adds to this sum, so that no read can be optimised away.
        std::size_t seen = 0;
        auto doc = parser.iterate(text);
        // On-demand parsing moves forward through the text and converts a value only when it is
        // asked for. Each member is therefore handled as it comes, and the order of the names in
        // the table does not matter.
        for (auto member : doc.get_object()) {
            if (member.unescaped_key().value() != "flights") continue;  // the walk skips it
            for (auto flight : member.value().get_array()) {
                for (auto field : flight.get_object()) {
                    const std::string_view key = field.unescaped_key().value();
                    // A linear search through the table runs for every field of every flight, and
                    // its cost is part of the measured time.
                    const Known* k = std::find_if(std::begin(known), std::end(known),
                                                  [&](const Known& c) { return c.name == key; });
                    if (k == std::end(known)) continue;  // skipped, as the records skip it
                    auto value = field.value();
                    // A null in an optional member leaves the switch without adding anything; any
                    // other value falls through to the plain read. For flight 0 aircraft_reg is
                    // null and adds 0, for flight 1 it is D-ABCD and adds 6.
                    switch (k->take) {
                        case Take::optional_text:
                            if (value.is_null()) break;
                            [[fallthrough]];
                        case Take::text: seen += value.get_string().value().size(); break;
                        case Take::boolean: seen += value.get_bool().value() ? 1 : 0; break;
                        case Take::optional_integer:
                            if (value.is_null()) break;
                            [[fallthrough]];
                        case Take::integer: seen += static_cast<std::size_t>(value.get_int64().value()); break;
                    }
                }
            }
        }
        benchmark::DoNotOptimize(seen);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer_text().size()));
}
BENCHMARK(BM_SimdjsonOnDemandWalk)->Unit(benchmark::kMillisecond);
#endif

void BM_ReadGenericValue(benchmark::State& state) {
    const std::string& text = answer_text();
    for (auto _ : state) {
        // Names no record type, so the difference to BM_DecodeRecords shows what decoding into
        // records costs or saves.
        auto value = jio::read_json(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadGenericValue)->Unit(benchmark::kMillisecond);

void BM_WriteRecordsPretty(benchmark::State& state) {
    // Decoded once before the loop, so only the writing is timed.
    const auto answer = jio::read_record<FlightListResponse>(answer_text());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = jio::write_record(answer, jio::Layout::pretty);
        // The rate is taken from the bytes written, because the pretty text need not be as long as
        // the answer it was read from.
        bytes += out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteRecordsPretty)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
