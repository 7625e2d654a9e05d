#include "json-io/record.hpp"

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
bool needs_element(const Member& m, Family family) {
    return family == Family::strict &&
           (m.presence == Presence::required || m.presence == Presence::optional);
}

void read_member(Reader& r, void* record, const Member& m) { m.ops->read(r, m.at(record)); }

// A missing member: its default, or the failure of a member that must be present.
void settle_missing(Reader& r, void* record, const Member& m, Family family) {
    if (must_be_present(m, family)) r.fail("missing field `" + std::string(m.name) + "`");
    if (m.set_default != nullptr) m.set_default(m.at(record));
}

[[noreturn]] void fail_duplicate(Reader& r, const Member& m) {
    r.fail_at_key("duplicate field `" + std::string(m.name) + "`");
}

// Names are short: compared here rather than through a library call per member.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    std::size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) return false;
    }
    for (; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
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
    for (std::size_t slot = member_slot(key);; slot = (slot + 1) % member_slot_count) {
        const int entry = t.slots[slot];
        if (entry == 0) return -1;
        if (same_name(ms[static_cast<std::size_t>(entry - 1)].name, key)) return entry - 1;
    }
}

void read_object_form(Reader& r, void* record, const Table& t) {
    Seen seen;
    int hint = 0;
    std::string_view key;
    while (r.next_key(key)) {
        const int i = find_member(t, key, hint);
        if (i < 0) {
            r.skip_value();
            continue;
        }
        const auto slot = static_cast<std::size_t>(i);
        const Member& m = t.members[slot];
        if (seen.test(slot)) fail_duplicate(r, m);
        seen.set(slot);
        read_member(r, record, m);
        hint = i + 1;
    }
    for (std::size_t i = 0; i < t.members.size(); ++i)
        if (!seen.test(i)) settle_missing(r, record, t.members[i], t.family);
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
        if (m.presence == Presence::flatten) {
            write_members(w, m.at(rec), m.inner());
            continue;
        }
        const void* value = m.at(rec);
        if (m.ops->absent != nullptr &&
            (m.flags.has(omit_when_absent) || (w.mode() == Mode::body && !m.flags.has(null_when_absent))) &&
            m.ops->absent(value))
            continue;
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
    for (const auto& m : t.members) n += m.presence == Presence::flatten ? member_count(m.inner()) : 1;
    return n;
}

void write_erased(Writer& w, const void* record, const Table& t) {
    w.begin_object();
    write_members(w, record, t);
    w.end_object();
}

}  // namespace kelvra::jio
