// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formats/sounding_formats.hpp"

#include "app/formats/hour_fields.hpp"
#include "app/inputs/number_text.hpp"

namespace tarvelo {

namespace {

std::string optionalField(const std::optional<float>& value) {
    return value ? "," + shortestDecimal(*value) : std::string(",");
}

// The fitted sunspot number of each date of a station.
std::optional<float> fitOfDay(const StationCheck& check, int dayNumber) {
    for (const DateFit& fit : check.fits)
        if (fit.dayNumber == dayNumber) return fit.fit.sunspotNumber;
    return std::nullopt;
}

std::string csvHeader(const SoundingCheckWork& work) {
    std::string header = "station,lat,lon,date,utc_hour,soundings,measured_mhz,predicted_mhz,error_mhz";
    if (work.fit) header += ",fitted_ssn";
    if (work.nowcastDays > 0) header += ",nowcast_mhz";
    if (work.rollingHours > 0) header += ",rolling_mhz,rolling_ssn";
    return header + '\n';
}

Json figuresJson(const ErrorFigures& figures) {
    Json json = Json::object();
    json["bias_mhz"] = static_cast<float>(figures.biasMhz);
    json["rmse_mhz"] = static_cast<float>(figures.rmseMhz);
    json["mean_relative_error"] = static_cast<float>(figures.meanRelativeError);
    json["station_hours"] = figures.stationHours;
    return json;
}

Json comparisonJson(const Comparison& comparison) {
    Json json = Json::object();
    json["corrected"] = figuresJson(comparison.corrected);
    json["given"] = figuresJson(comparison.given);
    return json;
}

Json stationCorrectionJson(const SoundingReport& report, std::size_t index, Correction own, Correction transfer) {
    const CheckedStation& station = report.work.stations[index];
    const StationCheck& check = report.checks[index];
    Json json = comparisonJson(compareStation(station, check, own).comparison());
    if (check.nearest) {
        Json moved = comparisonJson(compareStation(station, check, transfer).comparison());
        moved["from"] = report.stations[*check.nearest].code;
        moved["distance_km"] = static_cast<float>(check.nearestKm);
        json["transfer"] = std::move(moved);
    } else {
        json["transfer"] = nullptr;
    }
    return json;
}

Json correctionJson(const SoundingReport& report, Correction own, Correction transfer) {
    Json json = comparisonJson(overallComparison(report, own).comparison());
    json["transfer"] = comparisonJson(overallComparison(report, transfer).comparison());
    Json stations = Json::object();
    for (std::size_t index = 0; index < report.stations.size(); ++index)
        stations[report.stations[index].code] = stationCorrectionJson(report, index, own, transfer);
    json["stations"] = std::move(stations);
    return json;
}

Json pathJson(PathEnd from, PathEnd to) {
    Json json = Json::object();
    json["from"] = pathEndText(from);
    json["to"] = pathEndText(to);
    return json;
}

Json stationJson(const SoundingReport& report, std::size_t index) {
    const SoundingStationInfo& info = report.stations[index];
    const StationPaths& paths = report.work.stations[index].paths;
    Json json = Json::object();
    json["code"] = info.code;
    json["name"] = info.name;
    json["lat"] = info.north;
    json["lon"] = info.east;
    json["paths"] = Json::array({pathJson(paths.south, paths.north), pathJson(paths.west, paths.east)});
    return json;
}

Json rowJson(const SoundingReport& report, std::size_t station, std::size_t index) {
    const MeasuredHour& hour = report.work.stations[station].hours[index];
    const CheckedHour& checked = report.checks[station].hours[index];
    Json json = Json::object();
    json["station"] = report.stations[station].code;
    json["date"] = dayText(hour.dayNumber);
    json["utc_hour"] = hour.hour;
    json["soundings"] = hour.soundings;
    json["measured_mhz"] = hour.measuredMhz;
    json["predicted_mhz"] = checked.predictedMhz;
    json["error_mhz"] = checked.predictedMhz - hour.measuredMhz;
    const auto optional = [](const std::optional<float>& value) { return value ? Json(*value) : Json(nullptr); };
    if (report.work.fit) json["fitted_ssn"] = optional(fitOfDay(report.checks[station], hour.dayNumber));
    if (report.work.nowcastDays > 0) json["nowcast_mhz"] = optional(checked.nowcastMhz);
    if (report.work.rollingHours > 0) {
        json["rolling_mhz"] = optional(checked.rollingMhz);
        json["rolling_ssn"] = optional(checked.rollingSunspots);
    }
    return json;
}

Json fitsJson(const SoundingReport& report) {
    Json fits = Json::array();
    for (std::size_t station = 0; station < report.stations.size(); ++station) {
        for (const DateFit& fit : report.checks[station].fits) {
            Json json = Json::object();
            json["station"] = report.stations[station].code;
            json["date"] = dayText(fit.dayNumber);
            json["ssn"] = fit.fit.sunspotNumber;
            json["rmse_mhz"] = static_cast<float>(fit.fit.rmseMhz);
            json["station_hours"] = fit.stationHours;
            fits.push_back(std::move(json));
        }
    }
    return fits;
}

}  // namespace

std::string soundingCsv(const SoundingReport& report) {
    std::string csv = csvHeader(report.work);
    for (std::size_t station = 0; station < report.stations.size(); ++station) {
        const SoundingStationInfo& info = report.stations[station];
        const std::string site = info.code + "," + shortestDecimal(info.north) + "," + shortestDecimal(info.east) + ",";
        const std::vector<MeasuredHour>& hours = report.work.stations[station].hours;
        for (std::size_t index = 0; index < hours.size(); ++index) {
            const MeasuredHour& hour = hours[index];
            const CheckedHour& checked = report.checks[station].hours[index];
            csv += site + dayText(hour.dayNumber) + "," + std::to_string(hour.hour) + "," +
                   std::to_string(hour.soundings) + "," + shortestDecimal(hour.measuredMhz) + "," +
                   shortestDecimal(checked.predictedMhz) + "," + shortestDecimal(checked.predictedMhz - hour.measuredMhz);
            if (report.work.fit) csv += optionalField(fitOfDay(report.checks[station], hour.dayNumber));
            if (report.work.nowcastDays > 0) csv += optionalField(checked.nowcastMhz);
            if (report.work.rollingHours > 0)
                csv += optionalField(checked.rollingMhz) + optionalField(checked.rollingSunspots);
            csv += '\n';
        }
    }
    return csv;
}

std::string soundingJson(const SoundingReport& report) {
    Json json = Json::object();
    Json stations = Json::array();
    Json rows = Json::array();
    Json figures = Json::object();
    figures["overall"] = figuresJson(overallFigures(report).figures());
    Json stationFigures = Json::object();
    for (std::size_t station = 0; station < report.stations.size(); ++station) {
        stations.push_back(stationJson(report, station));
        stationFigures[report.stations[station].code] =
            figuresJson(tarvelo::stationFigures(report.work.stations[station], report.checks[station]).figures());
        for (std::size_t index = 0; index < report.work.stations[station].hours.size(); ++index)
            rows.push_back(rowJson(report, station, index));
    }
    figures["stations"] = std::move(stationFigures);
    json["solar"] = report.solarText;
    json["stations"] = std::move(stations);
    json["figures"] = std::move(figures);
    if (report.work.fit) json["fits"] = fitsJson(report);
    if (report.work.nowcastDays > 0) {
        json["nowcast"] = correctionJson(report, Correction::nowcast, Correction::nowcastTransfer);
        json["nowcast"]["days"] = report.work.nowcastDays;
    }
    if (report.work.rollingHours > 0) {
        json["rolling"] = correctionJson(report, Correction::rolling, Correction::rollingTransfer);
        json["rolling"]["hours"] = report.work.rollingHours;
    }
    json["rows"] = std::move(rows);
    return json.dump(2) + '\n';
}

}  // namespace tarvelo
