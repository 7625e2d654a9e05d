/*
 * Holds the fixed table of documents an assistant can read, pairing each URI with its descriptive
 * texts and a Markdown text embedded in the program.
 */
#include "mcp/catalog.hpp"

namespace kelvra::mcp {

// Embedded from src/mcp/resources at build time.
extern const std::string_view kReadinessRulesMarkdown;
extern const std::string_view kGlossaryMarkdown;

std::span<const ResourceSpec> resource_table() {
    // Static because the returned span points into this array and must outlive the call. The span
    // takes its length from the array, so a new entry needs no count changed elsewhere.
    static const ResourceSpec resources[] = {
        {"kelvra://readiness-rules", "readiness-rules", "EFF package readiness rules",
         "The readiness rules R1-R15 that decide whether the hub builds a flight's EFF package: each rule's exact "
         "pass condition, the data it reads, its regulatory basis and whether a dispatcher may override it. Read it "
         "to explain an eff_readiness answer.",
         kReadinessRulesMarkdown},
        {"kelvra://glossary", "glossary", "kelvra hub glossary",
         "Short definitions of the words the tools answer with: hub flight id and HALVO number, plan status and "
         "phase, exception types, NOTAM severity and phases, EFF readiness and stale packages, the analytics kinds.",
         kGlossaryMarkdown},
    };
    return resources;
}

}  // namespace kelvra::mcp
