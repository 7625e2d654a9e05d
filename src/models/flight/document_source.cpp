#include "models/flight/document_source.hpp"

namespace kelvra {

using namespace jio;

const Table<DocumentSource>& DocumentSource::json_table() {
    static const auto table = lenient<DocumentSource>("DocumentSource", {
        required("name", &DocumentSource::name),
        required("id", &DocumentSource::id),
        optional("revision", &DocumentSource::revision),
        optional("version", &DocumentSource::version),
    });
    return table;
}

}  // namespace kelvra
