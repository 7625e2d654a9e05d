#pragma once
// The sample data's flight 4711 (ZZ123, EDDF-LOWW, 2026-06-15), as the fixtures hold it.
namespace kelvra::test {

inline constexpr const char* kFlight4711 = "9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13";

}  // namespace kelvra::test
