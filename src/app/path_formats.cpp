#include "app/path_formats.hpp"

#include <nlohmann/json.hpp>

#include "app/number_text.hpp"
#include "report/chart_layout.hpp"

namespace tarvelo {

namespace {

// Floats stay floats in the JSON text, so that each number is written as
// the shortest decimal of the float itself, not of a double near it.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

constexpr float kKilometresPerMile = 1.609344f;

// The dialogue's sign convention is west positive; other programs read east.
float eastLongitude(float westLongitude) { return 0.0f - westLongitude; }

// The hours the flag asks for: those whose MUF reaches the flag frequency,
// which the report marks with "*" where the others get ".".
bool flagged(const CaseRecord& record, float muf) { return rowMarker(record, muf) == '*'; }

std::string trimmedLabel(const std::string& label) { return label.substr(0, label.find_last_not_of(' ') + 1); }

Json siteJson(const Site& site) {
    return Json{{"label", trimmedLabel(site.label)}, {"lat", site.latitude}, {"lon", eastLongitude(site.longitude)}};
}

}  // namespace

PathPrediction predictPath(const CaseRecord& record, std::optional<float> flux) {
    const Site& tx = record.transmitter;
    const Site& rx = record.receiver;
    return PathPrediction{
        record, flux, computeRangeBearing(tx.latitude, tx.longitude, rx.latitude, rx.longitude),
        computeDayTable(modelInputs(tx, rx, record.month, record.day, record.sunspotNumber))};
}

std::string pathCsv(const PathPrediction& prediction) {
    const CaseRecord& record = prediction.record;
    // Every row repeats the case, so that rows of several runs can be joined.
    std::string common;
    for (const float value : {record.transmitter.latitude, eastLongitude(record.transmitter.longitude),
                              record.receiver.latitude, eastLongitude(record.receiver.longitude), record.month,
                              record.day, record.sunspotNumber})
        common += "," + shortestDecimal(value);
    common += "," + (prediction.flux ? shortestDecimal(*prediction.flux) : std::string());
    for (const float value : {prediction.path.rangeMiles, prediction.path.rangeMiles * kKilometresPerMile,
                              prediction.path.bearingDegrees})
        common += "," + shortestDecimal(value);

    std::string csv = "utc_hour,muf_mhz,from_lat,from_lon,to_lat,to_lon,month,day,ssn,sfi,range_mi,range_km,bearing_deg";
    csv += record.flagOn ? ",flagged\n" : "\n";
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        const float muf = prediction.mufs[static_cast<std::size_t>(hour)];
        csv += std::to_string(hour) + "," + shortestDecimal(muf) + common;
        if (record.flagOn) csv += flagged(record, muf) ? ",1" : ",0";
        csv += '\n';
    }
    return csv;
}

std::string pathJson(const PathPrediction& prediction) {
    const CaseRecord& record = prediction.record;
    const RangeBearing& path = prediction.path;
    const RangeBearing otherWay = longPath(path);
    Json hours = Json::array();
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        const float muf = prediction.mufs[static_cast<std::size_t>(hour)];
        Json row{{"utc", hour}, {"muf_mhz", muf}};
        if (record.flagOn) row["flagged"] = flagged(record, muf);
        hours.push_back(std::move(row));
    }
    const Json json{
        {"from", siteJson(record.transmitter)},
        {"to", siteJson(record.receiver)},
        // Dates from the command line are whole days.
        {"date", {{"month", static_cast<int>(record.month)}, {"day", static_cast<int>(record.day)}}},
        {"solar", {{"ssn", record.sunspotNumber}, {"sfi", prediction.flux ? Json(*prediction.flux) : Json(nullptr)}}},
        {"range", {{"miles", path.rangeMiles}, {"km", path.rangeMiles * kKilometresPerMile}}},
        {"bearing_deg", path.bearingDegrees},
        {"long_path", {{"miles", otherWay.rangeMiles}, {"bearing_deg", otherWay.bearingDegrees}}},
        {"hours", std::move(hours)},
    };
    return json.dump(2) + "\n";
}

}  // namespace tarvelo
