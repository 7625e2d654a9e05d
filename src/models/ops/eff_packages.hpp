#pragma once
// EFF packages: a build's result, stored packages, their documents and build jobs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json-io/record.hpp"
#include "models/ops/eff_readiness.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// The package a build has just produced.
struct GeneratedPackage {
    Uuid package_id;
    std::string file_name;
    std::string format;  // "arinc633-5", ...
    std::uint64_t size_bytes = 0;
    std::string dat_checkcode;
    std::vector<std::string> warnings;
    std::vector<OverriddenRule> overridden;  // empty when absent
    std::string download_url;
    static const jio::Table& json_table();
};

// One stored package of a flight. `package_state` is kept as sent ("active", "superseded", ...).
struct EffPackageSummary {
    Uuid id;
    Uuid canonical_id;
    std::string package_state;
    UtcTime package_state_updated_at;
    std::optional<std::string> transport_state;
    std::int32_t arinc_supplement = 0;
    std::string operational_step;
    std::optional<std::string> file_name;
    std::optional<std::string> content_type;
    UtcTime created_at;
    bool source_briefing_pdf = true;  // true when absent
    static const jio::Table& json_table();
};

// One document of a package.
struct EffDocumentSummary {
    Uuid id;
    std::string document_id;  // path-like name inside the package
    std::string title;
    std::string mime_type;
    bool mandatory = false;
    std::string status;
    std::optional<std::int64_t> content_length_bytes;
    static const jio::Table& json_table();
};

// The hub's 202 answer when a build goes on in the background.
struct EffGenerateAccepted {
    Uuid job_id;
    std::string status_url;  // never used: jobs are followed by id
    static const jio::Table& json_table();
};

// One build job; `state` "built", "failed" and "refused" end it.
struct EffJobStatus {
    Uuid job_id;
    Uuid canonical_id;
    std::string state;
    std::optional<GeneratedPackage> package;
    std::optional<ReadinessReport> readiness;
    std::optional<std::string> error;
    static const jio::Table& json_table();
};

}  // namespace kelvra
