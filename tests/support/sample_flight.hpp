#pragma once
// The sample data's flights as the fixtures hold them: 4711 (ZZ123, EDDF-LOWW, 2026-06-15)
// and the two others the tests follow.
namespace kelvra::test {

inline constexpr const char* kFlight4711 = "9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13";
inline constexpr const char* kFlight4712 = "1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24";
inline constexpr const char* kFlight4716 = "8d4f1a26-5e3b-4a7c-b9f8-6e2d4c1a7f68";

}  // namespace kelvra::test
