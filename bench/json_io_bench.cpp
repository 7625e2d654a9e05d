// Decoding a 2,000-flight list answer into records against a generic parse of the same text,
// and writing the records back pretty.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "json-io/json_value.hpp"
#include "json-io/record.hpp"

namespace {

using namespace kelvra;

struct ListItem {
    Uuid id;
    std::string flight_number, callsign, dep, dest;
    UtcTime std_time, sta;
    std::optional<UtcTime> eta;
    std::string phase, aircraft_reg, aircraft_type, plan_status;
    UtcTime updated_at;
    std::vector<std::string> sources;
    static const jio::Table& json_table() {
        static constexpr jio::Member members[] = {
            jio::required<&ListItem::id>("id"),
            jio::required<&ListItem::flight_number>("flight_number"),
            jio::required<&ListItem::callsign>("callsign"),
            jio::required<&ListItem::dep>("dep"),
            jio::required<&ListItem::dest>("dest"),
            jio::required<&ListItem::std_time>("std"),
            jio::required<&ListItem::sta>("sta"),
            jio::optional<&ListItem::eta>("eta"),
            jio::required<&ListItem::phase>("phase"),
            jio::required<&ListItem::aircraft_reg>("aircraft_reg"),
            jio::required<&ListItem::aircraft_type>("aircraft_type"),
            jio::required<&ListItem::plan_status>("plan_status"),
            jio::required<&ListItem::updated_at>("updated_at"),
            jio::defaulted<&ListItem::sources>("sources"),
        };
        static constexpr auto table = jio::strict("ListItem", members);
        return table;
    }
};

struct Page {
    std::uint64_t total = 0, limit = 0;
    static const jio::Table& json_table() {
        static constexpr jio::Member members[] = {
            jio::required<&Page::total>("total", jio::usize),
            jio::required<&Page::limit>("limit", jio::usize),
        };
        static constexpr auto table = jio::strict("Page", members);
        return table;
    }
};

struct ListAnswer {
    std::vector<ListItem> flights;
    Page pagination;
    static const jio::Table& json_table() {
        static constexpr jio::Member members[] = {
            jio::required<&ListAnswer::flights>("flights"),
            jio::required<&ListAnswer::pagination>("pagination"),
        };
        static constexpr auto table = jio::strict("ListAnswer", members);
        return table;
    }
};

// A hub-like answer: compact, with members the client does not know.
const std::string& answer_text() {
    static const std::string text = [] {
        std::string s = R"({"flights":[)";
        char buf[1024];
        for (int i = 0; i < 2000; ++i) {
            std::snprintf(buf, sizeof buf,
                R"(%s{"id":"67e55044-10b1-426f-9247-%012x","flight_number":"KV%04d","callsign":"KVL%dA",)"
                R"("dep":"EDDF","dest":"LEPA","std":"2026-03-%02dT06:%02d:00Z","sta":"2026-03-%02dT08:%02d:00+01:00",)"
                R"("eta":%s,"phase":"scheduled","aircraft_reg":"D-AB%02d","aircraft_type":"A320",)"
                R"("plan_status":"released","updated_at":"2026-03-01T05:00:00.123Z",)"
                R"("sources":["halvo","tirna"],"gate":{"terminal":"1","stand":"A%d"},"tags":[1,2.5,true,null]})",
                i ? "," : "", i, i, i, i % 28 + 1, i % 60, i % 28 + 1, i % 60,
                i % 3 ? R"("2026-03-01T08:30:00Z")" : "null", i % 100, i);
            s += buf;
        }
        s += R"(],"pagination":{"total":2000,"limit":2000}})";
        return s;
    }();
    return text;
}

void BM_DecodeRecords(benchmark::State& state) {
    const std::string& text = answer_text();
    for (auto _ : state) {
        auto answer = jio::read_record<ListAnswer>(text);
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeRecords)->Unit(benchmark::kMillisecond);

void BM_NlohmannParse(benchmark::State& state) {
    const std::string& text = answer_text();
    for (auto _ : state) {
        auto value = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

void BM_ReadGenericValue(benchmark::State& state) {
    const std::string& text = answer_text();
    for (auto _ : state) {
        auto value = jio::read_json(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadGenericValue)->Unit(benchmark::kMillisecond);

void BM_WriteRecordsPretty(benchmark::State& state) {
    const auto answer = jio::read_record<ListAnswer>(answer_text());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = jio::write_record(answer, jio::Layout::pretty);
        bytes += out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteRecordsPretty)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
