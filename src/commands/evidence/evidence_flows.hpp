#pragma once
// What the `evidence` commands do, apart from where their output goes. Lines go through a
// printer that reports a reader that closed the pipe; each flow throws the error that
// ends the command, if any.
#include <cstdint>
#include <functional>

#include "core/note_sink.hpp"
#include <optional>
#include <string>
#include <string_view>

#include "client/hub_client.hpp"
#include "core/flight_ref.hpp"
#include "core/io.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// Writes one line and its line feed; false when the reader has closed the pipe.
using LinePrinter = std::function<bool(std::string_view line)>;

// print_line on the run's Io.
LinePrinter line_printer(Io& io);

struct EvidenceListRequest {
    std::optional<Uuid> flight;
    std::optional<std::int64_t> halvo_id;
    std::optional<Uuid> exception;
    std::optional<std::string> event_type;
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::int64_t since = 0;
    std::int64_t limit = 100;  // checked to 1..500 before any request
    bool all = false;
};

void list_evidence_flow(const HubClient& client, bool json, const EvidenceListRequest& request,
                        const LinePrinter& print);

// Reads the anchor file first (failing under "reading the anchor file {path}").
void verify_evidence_flow(const HubClient& client, bool json, const std::optional<std::string>& anchors_path,
                          const LinePrinter& print);

// The export to `out` (replaced whole, through a temporary file) or through `write_out`
// in one piece; with `out`, the "wrote ..." note goes to `note`.
void export_evidence_flow(const HubClient& client, const Uuid& flight, const std::optional<std::string>& out,
                          const std::function<void(std::string_view)>& write_out,
                          const std::function<void(std::string_view)>& note);

// With a reason the hold is set (PUT), without it only shown (GET).
void hold_flight_flow(const HubClient& client, bool json, const FlightRef& id, const std::optional<std::string>& reason,
                      const std::optional<std::string>& by, const LinePrinter& print,
                      const NoteSink& notes);
void release_hold_flow(const HubClient& client, bool json, const FlightRef& id, const std::optional<std::string>& by,
                       const LinePrinter& print,
                       const NoteSink& notes);

}  // namespace kelvra
