/*
 * Fetches a flight's weight and balance and lays it out as five cards followed by the load sheet,
 * or prints the record as JSON. A small builder, WbCard, pairs a card with the two units, so that
 * each row is one call and a missing value simply adds no row. The mass unit from the options goes
 * into the hub request; wb_text converts nothing and labels the masses with the unit named in the
 * answer.
 */
#include "commands/flight/wb.hpp"

#include <string>

#include "client/endpoints/document_endpoints.hpp"
#include "commands/flight/required_flight.hpp"
#include "commands/flight_arg.hpp"
#include "commands/output/card.hpp"
#include "commands/output/hub_text.hpp"
#include "commands/output/json_output.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/case_mapping.hpp"
#include "text-fmt/number_text.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra {
namespace {

// Every row of the cards is added only when its member is present.
struct WbCard {
    Card card;
    // Views, not copies: they point at the two strings local to wb_text, which must outlive every
    // card made from them.
    std::string_view mass_unit, cg_unit;

    // The shared path for optional values: `format` is called with the contained value, and not at
    // all when there is none, so formatters need not handle absence.
    template <class V, class F>
    void add(const char* label, const std::optional<V>& value, F format) {
        if (value) card.add(label, format(*value));
    }
    // Masses are shown through whole_text, followed by a blank and the unit of the answer.
    void mass(const char* label, const std::optional<double>& value) {
        add(label, value, [&](double v) { return whole_text(v) + " " + std::string(mass_unit); });
    }
    void cg(const char* label, const std::optional<double>& value) {
        add(label, value, [&](double v) { return mass_cell_text(cg_unit, v); });
    }
    void count(const char* label, const std::optional<std::int32_t>& value) {
        add(label, value, [](std::int32_t v) { return integer_text(v); });
    }
    // Leaves the check for a missing value to the card's own add_line_if instead of going through
    // `add`.
    void text(const char* label, const std::optional<std::string>& value) { card.add_line_if(label, value); }
    void time(const char* label, const std::optional<UtcTime>& value) {
        add(label, value, [](const UtcTime& v) { return format_utc_minute(v); });
    }
};

}  // namespace

std::string wb_text(const WeightAndBalance& wb) {
    // Without a mass unit, the absent marker takes its place behind every mass, so a number is not
    // mistaken for kilograms. A missing centre-of-gravity unit becomes an empty string instead.
    const std::string mass_unit = wb.mass_unit ? *wb.mass_unit : std::string(kAbsent);
    const std::string cg_unit = wb.cg_unit ? hub_line(*wb.cg_unit) : std::string();
    // Each call gives a new empty card that shares the same two unit strings.
    const auto card = [&] { return WbCard{{}, mass_unit, cg_unit}; };

    auto header = card();
    header.time("STD", wb.scheduled_departure);
    header.text("Aircraft", wb.registration);
    // Added without a check, unlike the other rows, so the header card has at least this one row
    // even when the answer holds nothing else.
    header.card.add("Mass unit", mass_unit);
    if (wb.edition) header.card.add("Edition", integer_text(*wb.edition));
    header.text("Checked by", wb.checked_by);
    // The issue time is the revision time of the source record; there is no separate member for it
    // here.
    header.time("Issued", wb.source.revision);

    auto masses = card();
    masses.mass("Dry operating", wb.dry_operating.mass);
    // This value is text in the model, whereas the zero-fuel and take-off ones are numbers. It
    // therefore goes through `text` and gets no unit appended.
    masses.text("Dry operating CG", wb.dry_operating.cg);
    masses.mass("Zero fuel", wb.zero_fuel.mass);
    masses.cg("Zero fuel CG", wb.zero_fuel.cg);
    masses.mass("Take-off", wb.takeoff.mass);
    masses.cg("Take-off CG", wb.takeoff.cg);

    auto fuel = card();
    fuel.mass("On board", wb.fuel.on_board);
    fuel.mass("Taxi", wb.fuel.taxi);
    fuel.mass("Trip", wb.fuel.trip);
    // Density goes through `add` directly because it is not a mass: it needs four decimals and
    // must not get the mass unit.
    fuel.add("Density", wb.fuel.density, [](double v) { return four_decimals_text(v); });

    auto payload = card();
    payload.count("Passengers", wb.payload.passengers);
    payload.mass("Passenger mass", wb.payload.passenger_mass);
    payload.mass("Cargo", wb.payload.cargo_mass);
    payload.mass("Traffic load", wb.payload.traffic_load);

    auto crew = card();
    crew.count("Cockpit", wb.crew.cockpit);
    crew.count("Cabin total", wb.crew.cabin);
    crew.count("Cabin male", wb.crew.cabin_male);
    crew.count("Cabin female", wb.crew.cabin_female);

    const std::string title =
        "Weight & Balance — " + uppercase_simple(terminal_safe(wb.source.name)) + " flight " + hub_line(wb.source.id);
    std::string text = render_card(title, header.card) + render_card("Masses", masses.card) +
                       render_card("Fuel", fuel.card) + render_card("Payload", payload.card) +
                       render_card("Crew", crew.card);
    // An empty load sheet counts as a missing one, so the heading is never printed with nothing
    // under it.
    if (wb.loadsheet_text && !wb.loadsheet_text->empty())
        text += "Load sheet\n" + without_controls(*wb.loadsheet_text) + "\n";
    return text;
}

cli::CommandSpec wb_command() {
    using O = WbOptions;
    using K = cli::ValueKind;
    using cli::option;
    // The list of allowed units is checked while parsing. When the option is not given,
    // `mass_unit` stays empty and is passed on that way, which leaves the default to the hub.
    return leaf_command<O>(
        {.name = "wb",
         .about = "Show a flight's weight and balance",
         .args = {flight_id_arg().to(&O::id),
                  option("mass_unit", "mass-unit", "MASS_UNIT", K::Text,
                         "Mass unit for weight values: kg (default), t, or lb (ARINC 633 notation)")
                      .one_of({"kg", "t", "lb"})
                      .to(&O::mass_unit)}},
        Need::tenant_key, &run_wb);
}

void run_wb(const WbOptions& options, Io& io, const Session& session) {
    const HubClient& hub = session.hub();
    const WeightAndBalance wb = get_weight_and_balance(hub, required_flight_id(hub, options.id, io), options.mass_unit);
    if (session.json)
        print_json(io, wb);
    else
        io.out(wb_text(wb));
}

}  // namespace kelvra
