/*
 * Reads and writes records through a constant member table, on an untyped record pointer that the
 * table's projections turn into member pointers. read_erased chooses the object, flattened or
 * array reader from the next token and the table; all three hand present values to read_member.
 * The two object readers note which members were seen, so that a repeated key fails and missing
 * members are settled after the last key. Writing walks the same table in declared order.
 */
#include "json-io/record.hpp"

#include <bit>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <string>

namespace kelvra::jio {
namespace {

constexpr std::size_t max_members = max_record_members;
using Seen = std::bitset<max_members>;


bool must_be_present(const Member& m, Family family) {
    return family == Family::strict && m.presence == Presence::required;
}
// Stricter than must_be_present: an optional key may be left out of an object, but in an array its
// place has to be held, by null if need be, because elements are matched by position.
bool needs_element(const Member& m, Family family) {
    return family == Family::strict &&
           (m.presence == Presence::required || m.presence == Presence::optional);
}

// The same reads as the kinds' own (value_kinds.hpp), kept in line for the usual types.
void read_member(Reader& r, void* record, const Member& m) {
    void* value = m.at(record);
    switch (m.ops->direct) {
        case Direct::string: static_cast<std::string*>(value)->assign(r.read_string_view("a string")); return;
        case Direct::optional_string: {
            auto& v = *static_cast<std::optional<std::string>*>(value);
            if (r.take_null()) {
                v.reset();
                return;
            }
            const std::string_view text = r.read_string_view("a string");
            if (v)
                v->assign(text);
            else
                v.emplace(text);
            return;
        }
        case Direct::boolean: *static_cast<bool*>(value) = r.read_bool("a boolean"); return;
        case Direct::i64:
            *static_cast<std::int64_t*>(value) = r.read_signed(INT64_MIN, INT64_MAX, "i64");
            return;
        case Direct::optional_i64: {
            auto& v = *static_cast<std::optional<std::int64_t>*>(value);
            if (r.take_null())
                v.reset();
            else
                v = r.read_signed(INT64_MIN, INT64_MAX, "i64");
            return;
        }
        case Direct::none: break;
    }
    // Also the path of usize members: usize_ops sets direct to none so that its own read, which
    // says "usize" in messages, is not bypassed.
    m.ops->read(r, value);
}

// A missing member: its default, or the failure of a member that must be present.
void settle_missing(Reader& r, void* record, const Member& m, Family family) {
    if (must_be_present(m, family)) r.fail("missing field `" + std::string(m.name) + "`");
    // Without set_default the member keeps what the record already held; read_record starts from
    // T{}, so that is the struct's initializer.
    if (m.set_default != nullptr) m.set_default(m.at(record));
}

[[noreturn]] void fail_duplicate(Reader& r, const Member& m) {
    r.fail_at_key("duplicate field `" + std::string(m.name) + "`");
}

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && same_text(a.data(), b.data(), a.size());
}

// Members usually arrive in declared order: try the one after the last match first, then
// the name's slots.
int find_member(const Table& t, std::string_view key, int hint) {
    const auto& ms = t.members;
    const auto n = static_cast<int>(ms.size());
    if (hint < n && same_name(ms[static_cast<std::size_t>(hint)].name, key)) return hint;
    if (!t.hashed) {
        for (int i = 0; i < n; ++i)
            if (same_name(ms[static_cast<std::size_t>(i)].name, key)) return i;
        return -1;
    }
    // Ends because a hashed table has fewer than 64 members, hence an empty slot. "id" gives 2*37
    // + 105*5 + 100*3 + 100 = 999, and 999 % 64 = 39, so probing starts at slot 39 and wraps from
    // 63 to 0.
    for (std::size_t slot = member_slot(key);; slot = (slot + 1) % member_slot_count) {
        const int entry = t.slots[slot];
        if (entry == 0) return -1;
        if (same_name(ms[static_cast<std::size_t>(entry - 1)].name, key)) return entry - 1;
    }
}

void read_object_form(Reader& r, void* record, const Table& t) {
    // Two words hold 128 bits, the limit strict() and lenient() assert; raising max_record_members
    // means widening this, Table::settle and the loop over words below.
    std::uint64_t seen[2] = {0, 0};  // by member index
    int hint = 0;
    std::string_view key;
    const auto n = static_cast<int>(t.members.size());
    bool matched;
    while (r.next_key(key, hint < n && t.plain_names ? t.members[static_cast<std::size_t>(hint)].name : std::string_view{},
                      matched)) {
        const int i = matched ? hint : find_member(t, key, hint);
        if (i < 0) {
            // The value has to be consumed before the next key can be read. hint stays put, so an
            // unknown key does not lose the place in the declared order.
            r.skip_value();
            continue;
        }
        const auto slot = static_cast<std::size_t>(i);
        const Member& m = t.members[slot];
        const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
        if ((seen[slot / 64] & bit) != 0) fail_duplicate(r, m);
        seen[slot / 64] |= bit;
        read_member(r, record, m);
        hint = i + 1;
    }
    // Only the members with something to do when missing are looked at, in order.
    for (std::size_t word = 0; word < 2; ++word) {
        // With settle 1011 and seen 0010 in binary, missing is 1001: member 0 is settled, its bit
        // having been cleared, then member 3.
        std::uint64_t missing = t.settle[word] & ~seen[word];
        while (missing != 0) {
            const auto b = static_cast<std::size_t>(std::countr_zero(missing));
            missing &= missing - 1;
            settle_missing(r, record, t.members[word * 64 + b], t.family);
        }
    }
}

// With flattened members: each member's slot counts through the inner tables in order, and
// each keeps the family of the table that declares it.
struct Found {
    const Member* member = nullptr;
    void* record = nullptr;
    std::size_t slot = 0;
};

bool find_flat(const Table& t, void* record, std::string_view key, std::size_t& slot, Found& out) {
    for (const auto& m : t.members) {
        if (m.presence == Presence::flatten) {
            // slot goes by reference so that a failed search still counts the inner members: after
            // one plain member and a flattened table of two, the next outer member is slot 3.
            // settle_flat has to count in the same way.
            if (find_flat(m.inner(), m.at(record), key, slot, out)) return true;
            continue;
        }
        if (m.name == key) {
            out = {&m, record, slot};
            return true;
        }
        ++slot;
    }
    return false;
}

void settle_flat(Reader& r, const Table& t, void* record, const Seen& seen, std::size_t& slot) {
    for (const auto& m : t.members) {
        if (m.presence == Presence::flatten) {
            settle_flat(r, m.inner(), m.at(record), seen, slot);
            continue;
        }
        if (!seen.test(slot)) settle_missing(r, record, m, t.family);
        ++slot;
    }
}

void read_flattened_object(Reader& r, void* record, const Table& t) {
    Seen seen;
    std::string_view key;
    while (r.next_key(key)) {
        std::size_t slot = 0;
        Found f;
        if (!find_flat(t, record, key, slot, f)) {
            r.skip_value();
            continue;
        }
        // The compile-time limit covers one table's own members; flattened tables can add up to
        // more, so the slot is checked before it indexes the bitset.
        if (f.slot >= max_members) r.fail("record table too wide");
        if (seen.test(f.slot)) fail_duplicate(r, *f.member);
        seen.set(f.slot);
        read_member(r, f.record, *f.member);
    }
    std::size_t slot = 0;
    settle_flat(r, t, record, seen, slot);
}

void read_array_form(Reader& r, void* record, const Table& t) {
    const auto& ms = t.members;
    for (std::size_t i = 0; i < ms.size(); ++i) {
        if (r.has_element()) {
            read_member(r, record, ms[i]);
            continue;
        }
        // The array ended ("]" consumed): the rest take their defaults or fail.
        for (std::size_t j = i; j < ms.size(); ++j) {
            const auto& m = ms[j];
            // The length reported is the index of the first member that needed an element, not the
            // array's own: one element for a required, a defaulted and a required member gives
            // "invalid length 2".
            if (needs_element(m, t.family)) {
                r.fail("invalid length " + std::to_string(j) + ", expected " + length_text(t));
            }
            if (m.set_default != nullptr) m.set_default(m.at(record));
        }
        return;
    }
    r.end_fixed_array();
}

void write_members(Writer& w, const void* record, const Table& t) {
    void* rec = const_cast<void*>(record);  // projections only; nothing is changed
    for (const auto& m : t.members) {
        // Tested first because a flattened member has no ops. The recursion opens no object of its
        // own, so the inner names land beside the outer ones.
        if (m.presence == Presence::flatten) {
            write_members(w, m.at(rec), m.inner());
            continue;
        }
        const void* value = m.at(rec);
        // omit_when_absent drops an absent value in any mode and outranks null_when_absent;
        // Mode::omit_absent drops it unless null_when_absent is set. Otherwise the optional's
        // write puts null.
        if (m.ops->absent != nullptr &&
            (m.flags.has(omit_when_absent) || (w.mode() == Mode::omit_absent && !m.flags.has(null_when_absent))) &&
            m.ops->absent(value))
            continue;
        if (t.plain_names)
            w.plain_key(m.name);
        else
            w.key(m.name);
        m.ops->write(w, value);
    }
}

}  // namespace

void read_erased(Reader& r, void* record, const Table& t) {
    switch (r.peek()) {
        case Next::object:
            r.begin_object({});
            if (t.object_only)
                read_flattened_object(r, record, t);
            else
                read_object_form(r, record, t);
            return;
        case Next::array:
            // An array is then reported as the wrong type; read_array_form would hand the
            // flattened member to read_member, which needs the ops it lacks.
            if (t.object_only) break;
            r.begin_array({});
            read_array_form(r, record, t);
            return;
        default: break;
    }
    r.fail_invalid_type(type_name(t));
}

std::string type_name(const Table& t) { return "struct " + std::string(t.name); }

std::string length_text(const Table& t) {
    const auto n = t.members.size();
    return type_name(t) + " with " + std::to_string(n) + (n == 1 ? " element" : " elements");
}

std::size_t member_count(const Table& t) {
    std::size_t n = 0;
    // A flattened member counts as its inner members, not as itself: three entries, one of them
    // flattening a table of four, give 2 + 4 = 6.
    for (const auto& m : t.members) n += m.presence == Presence::flatten ? member_count(m.inner()) : 1;
    return n;
}

void write_erased(Writer& w, const void* record, const Table& t) {
    w.begin_object();
    write_members(w, record, t);
    w.end_object();
}

}  // namespace kelvra::jio
