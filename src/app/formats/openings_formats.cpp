// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formats/openings_formats.hpp"


#include "app/formats/hour_fields.hpp"
#include "app/inputs/number_text.hpp"
#include "app/views/view_text.hpp"
#include "geometry/great_circle.hpp"

namespace tarvelo {

namespace {

std::string bandField(const AmateurBand& band) { return std::to_string(band.metres) + "m"; }

}  // namespace

std::string utcTimestamp(const OpeningsView& view, int hour) {
    const DatedHour dated = datedHour(view, hour);
    return isoDateText(dated.date) + "T" + paddedNumber(dated.hour, 2) + ":00:00Z";
}

std::string openingsCsv(const OpeningsView& view) {
    std::string csv =
        "target,band,date,start_utc,end_utc,hours,good_hours,peak_utc,peak_muf_mhz,from_lat,from_lon,to_lat,to_lon\n";
    const std::string fromColumns =
        shortestDecimal(view.from.latitude) + "," + shortestDecimal(eastLongitude(view.from.longitude));
    for (const BandOpenings& group : viewOpenings(view)) {
        const Site& target = view.targets[group.target];
        const std::string lead = csvText(placeName(target)) + "," + bandField(group.band) + ",";
        const std::string rowEnd = "," + fromColumns + "," + shortestDecimal(target.latitude) + "," +
                                   shortestDecimal(eastLongitude(target.longitude)) + "\n";
        for (const Opening& opening : group.openings) {
            csv += lead + isoDateText(datedHour(view, opening.hours.start).date) + "," +
                   utcTimestamp(view, opening.hours.start) + "," + utcTimestamp(view, opening.hours.end) + "," +
                   std::to_string(opening.hours.end - opening.hours.start) + "," + std::to_string(opening.goodHours) +
                   "," + utcTimestamp(view, opening.peakHour) + "," + shortestDecimal(opening.peakMuf) + rowEnd;
        }
    }
    return csv;
}

namespace {

// The activity of each run of days that share it, with the days it covers.
Json solarSpansJson(const OpeningsView& view) {
    Json spans = Json::array();
    for (std::size_t day = 0; day < view.dates.size(); ++day) {
        const SolarActivity& solar = view.rows[day].solar;
        if (day == 0 || !sameSolarActivity(view.rows[day - 1].solar, solar)) {
            Json span = solarJson(solar);
            span["first"] = isoDateText(view.dates[day]);
            spans.push_back(std::move(span));
        }
        spans.back()["last"] = isoDateText(view.dates[day]);
    }
    return spans;
}

Json openingJson(const OpeningsView& view, const BandOpenings& group, const Opening& opening) {
    Json goodRuns = Json::array();
    for (const HourRun& run : opening.good)
        goodRuns.push_back(Json{{"start_utc", utcTimestamp(view, run.start)}, {"end_utc", utcTimestamp(view, run.end)}});
    return Json{{"target", placeName(view.targets[group.target])},
                {"band_m", group.band.metres},
                {"band_mhz", group.band.lowerEdgeMhz},
                {"date", isoDateText(datedHour(view, opening.hours.start).date)},
                {"start_utc", utcTimestamp(view, opening.hours.start)},
                {"end_utc", utcTimestamp(view, opening.hours.end)},
                {"hours", opening.hours.end - opening.hours.start},
                {"good_hours", opening.goodHours},
                {"good", std::move(goodRuns)},
                {"peak_utc", utcTimestamp(view, opening.peakHour)},
                {"peak_muf_mhz", opening.peakMuf}};
}

Json targetJson(const OpeningsView& view, std::size_t target) {
    Json json{{"target", placeName(view.targets[target])}, {"to", siteJson(view.targets[target])}};
    addRangeJson(json, targetDays(view, target).front().rangeBearing, view.way);
    return json;
}

}  // namespace

std::string openingsJson(const OpeningsView& view) {
    Json targets = Json::array();
    for (std::size_t target = 0; target < view.targets.size(); ++target) targets.push_back(targetJson(view, target));
    Json openings = Json::array();
    for (const BandOpenings& group : viewOpenings(view))
        for (const Opening& opening : group.openings) openings.push_back(openingJson(view, group, opening));
    Json bands = Json::array();
    for (const AmateurBand& band : view.bands) bands.push_back(band.metres);
    const Json json{{"from", siteJson(view.from)},
                    {"dates", Json{{"first", isoDateText(view.dates.front())},
                                   {"last", isoDateText(view.dates.back())},
                                   {"days", view.dates.size()}}},
                    {"solar", solarSpansJson(view)},
                    {"path", wayName(view.way)},
                    {"bands_m", std::move(bands)},
                    {"targets", std::move(targets)},
                    {"openings", std::move(openings)}};
    return json.dump(2) + "\n";
}

}  // namespace tarvelo
