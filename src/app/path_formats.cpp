#include "app/path_formats.hpp"

#include "app/amateur_bands.hpp"
#include "app/number_text.hpp"
#include "app/plain_text.hpp"
#include "app/utc_offset.hpp"

namespace tarvelo {

namespace {

constexpr float kKilometresPerMile = 1.609344f;

// The dialogue's sign convention is west positive; other programs read east.
float eastLongitude(float westLongitude) { return 0.0f - westLongitude; }

// The report's rule: an hour below the flag frequency is not flagged.
bool flagged(float muf, float flag) { return !(muf < flag); }

HourColumns withRecordFlag(HourColumns columns, const CaseRecord& record) {
    columns.flag = record.flagOn ? std::optional<float>(record.flagFrequency) : std::nullopt;
    return columns;
}

PathDay pathDayOf(const PathPrediction& prediction) {
    const CaseRecord& record = prediction.record;
    return {record.transmitter, record.receiver,  record.month, record.day, record.sunspotNumber,
            prediction.flux,    prediction.path};
}

}  // namespace

float kilometres(float miles) { return miles * kKilometresPerMile; }

std::string hourlyCsvHeader(const HourColumns& columns) {
    std::string header = "utc_hour,muf_mhz,from_lat,from_lon,to_lat,to_lon,month,day,ssn,sfi,range_mi,range_km,bearing_deg";
    if (columns.flag) header += ",flagged";
    if (columns.fot) header += ",fot_mhz";
    if (columns.utcOffsetMinutes) header += ",local_time";
    return header;
}

std::string pathDayColumns(const PathDay& day) {
    std::string columns;
    for (const float value : {day.from.latitude, eastLongitude(day.from.longitude), day.to.latitude,
                              eastLongitude(day.to.longitude), day.month, day.day, day.sunspotNumber})
        columns += "," + shortestDecimal(value);
    columns += "," + (day.flux ? shortestDecimal(*day.flux) : std::string());
    for (const float value : {day.path.rangeMiles, kilometres(day.path.rangeMiles), day.path.bearingDegrees})
        columns += "," + shortestDecimal(value);
    return columns;
}

void appendHourCsv(std::string& csv, int hour, float muf, const std::string& dayColumns, const HourColumns& columns) {
    csv += std::to_string(hour);
    csv += ',';
    csv += shortestDecimal(muf);
    csv += dayColumns;
    if (columns.flag) csv += flagged(muf, *columns.flag) ? ",1" : ",0";
    if (columns.fot) {
        csv += ',';
        csv += shortestDecimal(optimumTrafficFrequency(muf));
    }
    if (columns.utcOffsetMinutes) {
        csv += ',';
        csv += localTimeText(hour, *columns.utcOffsetMinutes);
    }
}

Json siteJson(const Site& site) {
    return Json{{"label", std::string(trimmed(site.label))}, {"lat", site.latitude}, {"lon", eastLongitude(site.longitude)}};
}

Json solarJson(float sunspotNumber, std::optional<float> flux) {
    return Json{{"ssn", sunspotNumber}, {"sfi", flux ? Json(*flux) : Json(nullptr)}};
}

void addRangeJson(Json& object, const RangeBearing& path) {
    const RangeBearing otherWay = longPath(path);
    object["range"] = Json{{"miles", path.rangeMiles}, {"km", kilometres(path.rangeMiles)}};
    object["bearing_deg"] = path.bearingDegrees;
    object["long_path"] = Json{{"miles", otherWay.rangeMiles}, {"bearing_deg", otherWay.bearingDegrees}};
}

Json hourJson(int hour, float muf, const HourColumns& columns) {
    Json row{{"utc", hour}, {"muf_mhz", muf}};
    if (columns.flag) row["flagged"] = flagged(muf, *columns.flag);
    if (columns.fot) row["fot_mhz"] = optimumTrafficFrequency(muf);
    if (columns.utcOffsetMinutes) row["local_time"] = localTimeText(hour, *columns.utcOffsetMinutes);
    return row;
}

PathPrediction predictPath(const CaseRecord& record, std::optional<float> flux) {
    const Site& tx = record.transmitter;
    const Site& rx = record.receiver;
    return PathPrediction{
        record, flux, computeRangeBearing(tx.latitude, tx.longitude, rx.latitude, rx.longitude),
        computeDayTable(modelInputs(tx, rx, record.month, record.day, record.sunspotNumber))};
}

std::string pathCsv(const PathPrediction& prediction, HourColumns columns) {
    columns = withRecordFlag(columns, prediction.record);
    // Every row repeats the case, so that rows of several runs can be joined.
    const std::string dayColumns = pathDayColumns(pathDayOf(prediction));
    std::string csv = hourlyCsvHeader(columns) + '\n';
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        appendHourCsv(csv, hour, prediction.mufs[static_cast<std::size_t>(hour)], dayColumns, columns);
        csv += '\n';
    }
    return csv;
}

std::string pathJson(const PathPrediction& prediction, HourColumns columns) {
    columns = withRecordFlag(columns, prediction.record);
    const CaseRecord& record = prediction.record;
    Json hours = Json::array();
    for (int hour = 0; hour < kHoursPerDay; ++hour)
        hours.push_back(hourJson(hour, prediction.mufs[static_cast<std::size_t>(hour)], columns));
    Json json{
        {"from", siteJson(record.transmitter)},
        {"to", siteJson(record.receiver)},
        // Dates from the command line are whole days.
        {"date", {{"month", static_cast<int>(record.month)}, {"day", static_cast<int>(record.day)}}},
        {"solar", solarJson(record.sunspotNumber, prediction.flux)},
    };
    addRangeJson(json, prediction.path);
    json["hours"] = std::move(hours);
    return json.dump(2) + "\n";
}

}  // namespace tarvelo
