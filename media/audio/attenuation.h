#pragma once
// Volume percentages as the games give them, turned into attenuation in hundredths of a
// decibel: a level falling linearly in percent is then a linear fall of amplitude.

#include <cmath>
#include <cstdint>

namespace morvanta {

// trunc(2000 * log10(percent / 100)); `floor` for percentages that mean silence (at or
// below zero). Above 100 the result is positive: a gain no device accepts.
inline std::int32_t attenuationFor(int percent, std::int32_t floor) {
  if (percent <= 0) return floor;
  return std::int32_t(std::trunc(2000.0 * std::log10(double(percent) / 100.0)));
}

// The amplitude factor of an attenuation.
inline double gainOf(std::int32_t hundredthsOfDb) {
  return std::pow(10.0, double(hundredthsOfDb) / 2000.0);
}

}  // namespace morvanta
