/*
 * Compares an older and a newer flight list and turns the differences into flashing rows, unseen
 * marks and a pending bell. Detection only reads the two lists; its report's touched keys feed the
 * recent changes, and its change records feed the unseen marks and the bell test. EFF marks take a
 * separate path: they are stamped onto the rows themselves, and the mark a row held before is what
 * shows that it went stale. Both paths yield the same change type, so one merging step can serve
 * them.
 */
#include "tui/flight_changes.hpp"

#include <unordered_map>

#include "models/ops/eff_readiness.hpp"

namespace kelvra {
namespace {

// A flight key holds either a number or a Uuid, and each alternative is hashed in its own way.
// Uuid bytes are folded in one by one with xor then multiply, so their order counts.
struct ChangeKeyHash {
    std::size_t operator()(const FlightKey& key) const {
        if (const auto* n = std::get_if<std::int32_t>(&key)) return std::hash<std::int32_t>{}(*n);
        const auto& bytes = std::get<Uuid>(key).bytes();
        std::size_t h = 1469598103934665603ull;
        for (const auto b : bytes) h = (h ^ b) * 1099511628211ull;
        return h;
    }
};

// Only growth counts: 2 to 5 gives 3, while 5 to 2 gives 0 rather than a negative increase.
std::int64_t rise(std::int64_t before, std::int64_t after) { return after > before ? after - before : 0; }

// In seconds, so six hours.
constexpr std::int64_t kStaleBellWindow = 21600;

bool rings(const FlightChange& c, const UtcTime& now) {
    if (c.bits & change_bit::cancelled) return true;
    // A change without a new plan status carries kNoPlanStatus, which is 4, and so doesn't match
    // here.
    if (c.new_plan_status == 0 || c.new_plan_status == 3) return true;
    if (c.critical_increase > 0) return true;
    // Both ends of the window are included: at 10:00 a stale EFF rings for times from 10:00 to
    // 16:00, but not for 09:59 or 16:01. Without a time it doesn't ring.
    if ((c.bits & change_bit::eff_stale) && c.std_time)
        return !(*c.std_time < now) && !(now.plus_seconds(kStaleBellWindow) < *c.std_time);
    return false;
}

}  // namespace

ChangeReport detect_flight_changes(const std::vector<BoardFlightRow>& old_flights,
                                   const std::vector<BoardFlightRow>& new_flights) {
    std::unordered_map<FlightKey, const BoardFlightRow*, ChangeKeyHash> before;
    before.reserve(old_flights.size());
    // The map points into old_flights instead of copying rows. Rows without a key are skipped, and
    // of two rows with the same key the later one wins.
    for (const auto& f : old_flights)
        if (const auto key = flight_key_of(f)) before[*key] = &f;

    ChangeReport report;
    for (const auto& now : new_flights) {
        const auto key = flight_key_of(now);
        if (!key) continue;
        const auto found = before.find(*key);
        // A new flight reports no increases, even if it already has exceptions; the new_flight bit
        // alone marks it.
        if (found == before.end()) {
            report.touched.push_back(*key);
            report.changes.push_back(FlightChange{0, 0, {}, {}, change_bit::new_flight, kNoPlanStatus, now.std, *key});
            continue;
        }
        const BoardFlightRow& was = *found->second;
        // These five fields decide whether a row counts as changed. A difference in any other
        // field gives neither a flash nor a mark.
        if (was.plan_status == now.plan_status && was.phase == now.phase &&
            was.exceptions_critical == now.exceptions_critical && was.exceptions_warn == now.exceptions_warn &&
            was.std == now.std)
            continue;
        // The key is recorded before the bits are known, so a row can flash without a change
        // record: critical exceptions falling from 3 to 1 leave the bits at 0.
        report.touched.push_back(*key);
        FlightChange c{0, 0, {}, {}, 0, kNoPlanStatus, now.std, *key};
        if (was.plan_status != now.plan_status) {
            // Planned to Released, for example, isn't reported as a plan status change; Released
            // back to Planned is.
            if (now.plan_status == BoardPlanStatus::Modified || now.plan_status == BoardPlanStatus::Recalculated ||
                (was.plan_status == BoardPlanStatus::Released && now.plan_status == BoardPlanStatus::Planned)) {
                c.bits |= change_bit::plan_status;
                c.new_plan_status = static_cast<std::uint8_t>(now.plan_status);
            }
        }
        if (now.phase == "cancelled" && was.phase != "cancelled") c.bits |= change_bit::cancelled;
        c.critical_increase = rise(was.exceptions_critical, now.exceptions_critical);
        c.warning_increase = rise(was.exceptions_warn, now.exceptions_warn);
        if (c.critical_increase > 0 || c.warning_increase > 0) c.bits |= change_bit::more_exceptions;
        // Both times must be present: one that appears or disappears touches the row but isn't a
        // move.
        if (was.std && now.std && !(*was.std == *now.std)) {
            c.bits |= change_bit::std_moved;
            c.std_before = was.std;
            c.std_after = now.std;
        }
        if (c.bits != 0) report.changes.push_back(std::move(c));
    }
    return report;
}

void record_recent_changes(AppState& s, std::vector<FlightKey>&& touched, MonoTime now) {
    if (touched.empty()) return;
    std::unordered_map<FlightKey, bool, ChangeKeyHash> fresh;
    for (const auto& k : touched) fresh.emplace(k, true);
    // Older entries of the touched flights go first, so a flight that changes again restarts its
    // time. Erasing after the append would remove the new entries too.
    std::erase_if(s.marks.recent_changes, [&](const auto& entry) { return fresh.count(entry.first) != 0; });
    for (auto& k : touched) s.marks.recent_changes.emplace_back(std::move(k), now);
    touched.clear();
}

void mark_unseen_and_ring(AppState& s, const std::vector<FlightChange>& changes, const UtcTime& now) {
    for (const auto& c : changes) {
        const auto found = s.marks.unseen.find(c.key);
        if (found == s.marks.unseen.end()) {
            s.marks.unseen.emplace(c.key, UnseenMark{c.critical_increase, c.warning_increase, c.std_before, c.std_after,
                                               c.bits, c.new_plan_status, now});
            continue;
        }
        // Later changes merge into the existing mark, which keeps the time it was first made.
        // Increases add up: 2 and then 1 gives 3.
        UnseenMark& m = found->second;
        m.bits |= c.bits;
        // Without this test, a later change that leaves the plan status alone would wipe the one
        // already noted.
        if (c.new_plan_status != kNoPlanStatus) m.plan_status = c.new_plan_status;
        m.critical_increase += c.critical_increase;
        m.warning_increase += c.warning_increase;
        if (c.std_before) {
            // The first old time is kept with the latest new one: 10:00 to 10:30, then 10:30 to
            // 11:00, becomes 10:00 to 11:00.
            if (!m.std_before) m.std_before = c.std_before;
            m.std_after = c.std_after;
        }
    }
    // Marks are kept even with alerts off; only the bell depends on the setting. One ringing
    // change is enough.
    if (!s.marks.alerts) return;
    for (const auto& c : changes)
        if (rings(c, now)) {
            s.marks.bell_pending = true;
            return;
        }
}

std::optional<EffMark> eff_mark_for(const EffReadyFlight* e) {
    if (!e) return std::nullopt;
    // Staleness counts only with an active package.
    if (e->has_active_package) {
        if (!e->ready) return e->stale ? EffMark::NotReadyStale : EffMark::NotReady;
        return e->stale ? EffMark::ReadyStale : EffMark::Ready;
    }
    return e->ready ? EffMark::ReadyNoPackage : EffMark::NotReady;
}

bool eff_mark_stale(const std::optional<EffMark>& m) {
    return m && (*m == EffMark::NotReadyStale || *m == EffMark::ReadyStale);
}

// An absent mark is neither fresh nor stale.
bool eff_mark_fresh(const std::optional<EffMark>& m) { return m && !eff_mark_stale(m); }

std::vector<FlightChange> stamp_eff_marks(std::vector<BoardFlightRow>& flights,
                                          const std::map<Uuid, EffReadyFlight>& readiness) {
    std::vector<FlightChange> out;
    for (auto& f : flights) {
        // Must be read before the new mark overwrites it, as the transition can't be told
        // afterwards. A flight that stays stale is reported once, not on each call.
        const auto previous = f.eff_mark;
        const EffReadyFlight* entry = nullptr;
        if (f.id && !readiness.empty())
            if (const auto found = readiness.find(*f.id); found != readiness.end()) entry = &found->second;
        f.eff_mark = eff_mark_for(entry);
        if (eff_mark_fresh(previous) && eff_mark_stale(f.eff_mark))
            if (const auto key = flight_key_of(f))
                out.push_back(FlightChange{0, 0, {}, {}, change_bit::eff_stale, kNoPlanStatus, f.std, *key});
    }
    return out;
}

}  // namespace kelvra
