#include "json-io/record.hpp"

#include <bitset>
#include <stdexcept>

namespace kelvra::jio {
namespace {

// Enough for the widest record, flattened members included (checked when a table is built).
constexpr std::size_t max_members = 128;
using Seen = std::bitset<max_members>;

// Members usually arrive in declared order: try the one after the last match first.
int find_member(const ErasedTable& t, std::string_view key, int hint) {
    const auto n = static_cast<int>(t.members.size());
    if (hint >= 0 && hint < n && t.members[static_cast<std::size_t>(hint)].name == key) return hint;
    for (int i = 0; i < n; ++i)
        if (t.members[static_cast<std::size_t>(i)].name == key) return i;
    return -1;
}

void read_object_form(Reader& r, void* record, const ErasedTable& t) {
    Seen seen;
    int hint = 0;
    std::string_view key;
    while (r.next_key(key)) {
        const int i = find_member(t, key, hint);
        if (i < 0) {
            r.skip_value();
            continue;
        }
        const auto& m = t.members[static_cast<std::size_t>(i)];
        if (seen.test(static_cast<std::size_t>(i))) {
            r.fail_at_key("duplicate field `" + m.name + "`");
        }
        seen.set(static_cast<std::size_t>(i));
        m.ops->read(r, record);
        hint = i + 1;
    }
    for (std::size_t i = 0; i < t.members.size(); ++i) {
        if (seen.test(i)) continue;
        const auto& m = t.members[i];
        if (m.must_be_present) r.fail("missing field `" + m.name + "`");
        if (m.has_default) m.ops->set_default(record);
    }
}

void read_array_form(Reader& r, void* record, const ErasedTable& t) {
    for (std::size_t i = 0; i < t.members.size(); ++i) {
        if (r.has_element()) {
            t.members[i].ops->read(r, record);
            continue;
        }
        // The array ended ("]" consumed): the rest take their defaults or fail.
        for (std::size_t j = i; j < t.members.size(); ++j) {
            const auto& m = t.members[j];
            if (m.needs_element)
                r.fail("invalid length " + std::to_string(j) + ", expected " + t.length_text);
            if (m.has_default) m.ops->set_default(record);
        }
        return;
    }
    r.end_fixed_array();
}

}  // namespace

void finish_table(ErasedTable& t, Family family, std::string_view name) {
    if (t.members.size() > max_members)
        throw std::logic_error("record table too wide: " + std::string(name));
    t.family = family;
    t.type_name = "struct " + std::string(name);
    const auto n = t.members.size();
    t.length_text = t.type_name + " with " + std::to_string(n) + (n == 1 ? " element" : " elements");
    for (auto& m : t.members) {
        // Flattened members keep what their own record decided.
        if (m.ops == nullptr) throw std::logic_error("record member without operations");
        if (m.decided) continue;
        m.decided = true;
        if (family == Family::lenient) continue;
        m.must_be_present = m.presence == Presence::required;
        m.needs_element = m.presence == Presence::required || m.presence == Presence::optional;
    }
}

void read_erased(Reader& r, void* record, const ErasedTable& t) {
    switch (r.peek()) {
        case Next::object:
            r.begin_object(t.type_name);
            read_object_form(r, record, t);
            return;
        case Next::array:
            if (t.object_only) break;
            r.begin_array(t.type_name);
            read_array_form(r, record, t);
            return;
        default: break;
    }
    r.fail_invalid_type(t.type_name);
}

void write_erased(Writer& w, const void* record, const ErasedTable& t) {
    w.begin_object();
    for (const auto& m : t.members) {
        if (m.flags.has(omit_when_absent) || (w.mode() == Mode::body && !m.flags.has(null_when_absent))) {
            if (m.ops->absent(record)) continue;
        }
        w.key(m.name);
        m.ops->write(w, record);
    }
    w.end_object();
}

}  // namespace kelvra::jio
