/*
 * Lists the JSON names of a document's origin in one constant table: `name` and `id` are required,
 * `revision` and `version` may be empty.
 */
#include "models/flight/document_source.hpp"

namespace kelvra {

using namespace jio;

const Table& DocumentSource::json_table() {
    static constexpr Member members[] = {
        required<&DocumentSource::name>("name"),
        required<&DocumentSource::id>("id"),
        optional<&DocumentSource::revision>("revision"),
        optional<&DocumentSource::version>("version"),
    };
    static constexpr auto table = lenient("DocumentSource", members);
    return table;
}

}  // namespace kelvra
