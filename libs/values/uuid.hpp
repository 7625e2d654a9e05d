#pragma once
// A 128-bit UUID: the hub's ids for flights, tenants, keys, packages and records.
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelvra {

class Uuid {
public:
    Uuid() = default;  // the nil UUID
    explicit Uuid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    // Accepts the simple (32 hex digits), hyphenated (8-4-4-4-12), braced ({...}) and
    // URN (urn:uuid:..., prefix in any case) forms, hex digits in either case. On failure
    // returns nothing and, when `reason` is given, stores why (the text after
    // "UUID parsing failed: ").
    static std::optional<Uuid> parse(std::string_view text, std::string* reason = nullptr);

    // 36 characters, lower-case hex, hyphenated.
    std::string to_string() const;
    // The same 36 characters into `out`, without a string of its own.
    static constexpr std::size_t text_size = 36;
    void write(char* out) const;

    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
    bool is_nil() const;

    friend auto operator<=>(const Uuid&, const Uuid&) = default;
    friend bool operator==(const Uuid&, const Uuid&) = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace kelvra

template <>
struct std::hash<kelvra::Uuid> {
    std::size_t operator()(const kelvra::Uuid& u) const noexcept;
};
