#pragma once
// Reading records and output-schema documents for the shaping tests, and the check that a
// result has exactly the members its schema announces.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "json-io/record.hpp"
#include "mcp/shape_support.hpp"
#include "support/hub_runner.hpp"

namespace kelvra::test {

// A record from one of the stand-in hub's fixture files ("flights/4711-ofp.json").
template <class T>
T fixture_record(const std::string& name) {
    return jio::read_record<T>(sample_fixture_text(name));
}

// The result breaks nothing its schema says, and has no member the schema does not declare
// (`note` may ride along on the top level): the one checker of shape_support.
inline void expect_fits_schema(const nlohmann::json& value, const nlohmann::json& schema) {
    for (const std::string& fault : schema_breaks(schema, value)) ADD_FAILURE() << fault;
}

}  // namespace kelvra::test
