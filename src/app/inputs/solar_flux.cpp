// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/inputs/solar_flux.hpp"

#include "app/inputs/number_text.hpp"
#include "dialogue/flux.hpp"

namespace tarvelo {

std::optional<std::string> fluxProblem(float flux) {
    if (flux < kSmallestFlux) return "the flux must be 65 or more";
    if (flux > kLargestConvertibleFlux)
        return "too large to convert to a sunspot number; the flux must be 65 to " +
               shortestDecimal(kLargestConvertibleFlux);
    return std::nullopt;
}

SolarActivity fluxActivity(float flux, std::ostream& warnings) {
    if (flux > kLargestAccurateFlux) warnings << "tarvelo: warning: results may be inaccurate for a flux greater than 245\n";
    return SolarActivity{fluxToSunspotNumber(flux), flux};
}

}  // namespace tarvelo
