// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formats/page_json.hpp"

#include "app/formats/hour_fields.hpp"
#include "app/inputs/location.hpp"
#include "app/inputs/text_checks.hpp"
#include "geometry/great_circle.hpp"

namespace tarvelo {
namespace {

Json placeJson(std::string_view name, float latitude, float longitude) {
    return Json{{"name", std::string(trimmed(name))},
                {"lat", latitude},
                {"lon", eastLongitude(longitude)},
                {"locator", gridLocator(latitude, longitude)}};
}

}  // namespace

std::string errorJson(std::string_view message) { return Json{{"error", std::string(message)}}.dump() + "\n"; }

std::string pointJson(double latitude, double eastLongitude) {
    return Json{{"lat", latitude},
                {"lon", eastLongitude},
                {"locator", gridLocator(static_cast<float>(latitude), static_cast<float>(-eastLongitude))}}
               .dump() +
           "\n";
}

std::string stationsJson(const Stations& stations) {
    Json destinations = Json::array();
    int number = 1;
    for (const Destination& destination : stations.destinations) {
        Json entry{{"number", number++}};
        entry.update(placeJson(destination.menuText, destination.latitude, destination.longitude));
        entry["label"] = std::string(trimmed(destination.label));
        destinations.push_back(std::move(entry));
    }
    return Json{{"home", placeJson(stations.home.name, stations.home.latitude, stations.home.longitude)},
                {"destinations", std::move(destinations)}}
               .dump(2) +
           "\n";
}

std::string solarDefaultJson(const std::optional<SolarActivity>& solar) {
    return Json{{"solar", solar ? solarJson(*solar) : Json(nullptr)}}.dump(2) + "\n";
}

}  // namespace tarvelo
