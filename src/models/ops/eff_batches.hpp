#pragma once
// Batch builds of EFF packages: the accepted batch and its progress, flight by flight.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json-io/record.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// A flight of the batch with a package: built by it, or current already (skipped).
struct EffBatchPackage {
    Uuid canonical_id;
    Uuid package_id;
    static const jio::Table& json_table();
};

// A flight not built because it is not ready.
struct EffBatchRefused {
    Uuid canonical_id;
    std::vector<std::string> rules;
    static const jio::Table& json_table();
};

// A flight whose build started and failed.
struct EffBatchFailed {
    Uuid canonical_id;
    std::string error;
    static const jio::Table& json_table();
};

// The answer that starts a batch: counts only.
struct EffBatchAccepted {
    Uuid batch_id;
    std::uint64_t queued = 0;
    std::uint64_t skipped = 0;
    std::uint64_t refused = 0;
    static const jio::Table& json_table();
};

// The state of a batch; nothing checks that the lists and counts agree.
struct EffBatchProgress {
    Uuid batch_id;
    bool done = false;
    std::uint64_t queued = 0;
    std::uint64_t running = 0;
    std::vector<EffBatchPackage> built;
    std::vector<EffBatchPackage> skipped;
    std::vector<EffBatchRefused> refused;
    std::vector<EffBatchFailed> failed;
    static const jio::Table& json_table();
};

// Writes `key` and the list as an array of objects into an object the caller has open.
void serialize_batch_packages_field(jio::Writer& w, std::string_view key,
                                    const std::vector<EffBatchPackage>& packages);

}  // namespace kelvra
