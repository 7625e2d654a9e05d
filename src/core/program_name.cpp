/*
 * Turns an executable path into a printable name and holds the one name the process uses.
 * program_name_from_path only computes; the name changes when set_program_name stores it.
 */
#include "core/program_name.hpp"

namespace kelvra {
namespace {

constexpr std::size_t kMaxNameLength = 32;

// Built with the default on first use, so a read before any set is still valid.
std::string& stored_name() {
    static std::string name(kDefaultProgramName);
    return name;
}

bool is_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '.' || c == '_' || c == '-';
}

// The last path component without its final extension; ".name" and ".." stay whole.
std::string_view file_stem(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const auto slash = path.rfind('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (file == "." || file == "/") return {};
    if (file == "..") return file;
    const auto dot = file.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return file;
    // Only the last extension goes: "/opt/kelvra.test.bin" gives "kelvra.test".
    return file.substr(0, dot);
}

}  // namespace

std::string program_name_from_path(std::string_view argv0) {
    const std::string_view stem = file_stem(argv0);
    // An empty stem comes from "", "." or "/"; an unsuitable name is replaced whole, never
    // shortened or cleaned.
    if (stem.empty() || stem.size() > kMaxNameLength) return std::string(kDefaultProgramName);
    for (char c : stem)
        if (!is_name_char(c)) return std::string(kDefaultProgramName);
    return std::string(stem);
}

void set_program_name(std::string name) { stored_name() = std::move(name); }

const std::string& program_name() { return stored_name(); }

std::string_view program_version() { return KELVRA_VERSION; }

}  // namespace kelvra
