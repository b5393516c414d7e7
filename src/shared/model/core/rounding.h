#pragma once

#include <cmath>
#include <cstdint>

// Rounding to the nearest integer, ties to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline std::int32_t roundHalfEven(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }
