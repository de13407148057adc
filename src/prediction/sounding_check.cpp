// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction/sounding_check.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <thread>

#include "prediction/civil_date.hpp"

namespace tarvelo {

// --- The paths ---------------------------------------------------------------

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr long kThousandthsPerTurn = 360000;
constexpr long kThousandthsPerHalfTurn = 180000;

long thousandthsOf(double degrees) { return std::lround(degrees * 1000.0); }

// The point at the distance along the bearing from the station.
PathEnd endAlong(double northDegrees, double eastDegrees, double bearingDegrees) {
    const double latitude = northDegrees * kRadiansPerDegree;
    const double longitude = eastDegrees * kRadiansPerDegree;
    const double bearing = bearingDegrees * kRadiansPerDegree;
    const double angle = kHalfPathKm / kEarthRadiusKm;
    const double endLatitude =
        std::asin(std::sin(latitude) * std::cos(angle) + std::cos(latitude) * std::sin(angle) * std::cos(bearing));
    const double endLongitude =
        longitude + std::atan2(std::sin(bearing) * std::sin(angle) * std::cos(latitude),
                               std::cos(angle) - std::sin(latitude) * std::sin(endLatitude));
    long east = thousandthsOf(endLongitude / kRadiansPerDegree);
    while (east > kThousandthsPerHalfTurn) east -= kThousandthsPerTurn;
    while (east < -kThousandthsPerHalfTurn) east += kThousandthsPerTurn;
    return {thousandthsOf(endLatitude / kRadiansPerDegree), east};
}

// As a typed decimal with a hemisphere letter reads: the float nearest to
// the thousandths, 0 - x for the other hemisphere.
float degreesOf(long thousandths) {
    const float magnitude = static_cast<float>(static_cast<double>(std::labs(thousandths)) / 1000.0);
    return thousandths < 0 ? 0.0f - magnitude : magnitude;
}

}  // namespace

Position positionOf(PathEnd end) {
    return {degreesOf(end.northThousandths), degreesOf(-end.eastThousandths)};
}

StationPaths stationPaths(double northDegrees, double eastDegrees) {
    return {endAlong(northDegrees, eastDegrees, 180.0), endAlong(northDegrees, eastDegrees, 0.0),
            endAlong(northDegrees, eastDegrees, 270.0), endAlong(northDegrees, eastDegrees, 90.0)};
}

double distanceKm(double northA, double eastA, double northB, double eastB) {
    const double latitudeA = northA * kRadiansPerDegree;
    const double latitudeB = northB * kRadiansPerDegree;
    const double halfLatitude = std::sin((latitudeB - latitudeA) / 2.0);
    const double halfLongitude = std::sin((eastB - eastA) * kRadiansPerDegree / 2.0);
    const double haversine =
        halfLatitude * halfLatitude + std::cos(latitudeA) * std::cos(latitudeB) * halfLongitude * halfLongitude;
    return 2.0 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(haversine)));
}

// --- Measured ------------------------------------------------------------------

namespace {

float medianOf(std::vector<float>& values) {
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    const float upper = values[middle];
    if (values.size() % 2 == 1) return upper;
    const float lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2.0f;
}

}  // namespace

std::vector<MeasuredHour> hourlyMedians(std::vector<TimedSounding> soundings) {
    std::sort(soundings.begin(), soundings.end(), [](const TimedSounding& a, const TimedSounding& b) {
        return a.dayNumber != b.dayNumber ? a.dayNumber < b.dayNumber : a.hour < b.hour;
    });
    std::vector<MeasuredHour> hours;
    std::vector<float> values;
    for (std::size_t first = 0; first < soundings.size();) {
        std::size_t end = first;
        values.clear();
        while (end < soundings.size() && soundings[end].dayNumber == soundings[first].dayNumber &&
               soundings[end].hour == soundings[first].hour)
            values.push_back(soundings[end++].mufMhz);
        hours.push_back({soundings[first].dayNumber, soundings[first].hour, static_cast<int>(values.size()),
                         medianOf(values)});
        first = end;
    }
    return hours;
}

// --- Figures -------------------------------------------------------------------

void FigureSum::add(float predictedMhz, float measuredMhz) {
    const double error = static_cast<double>(predictedMhz) - static_cast<double>(measuredMhz);
    ++count_;
    error_ += error;
    squares_ += error * error;
    relative_ += std::fabs(error) / static_cast<double>(measuredMhz);
}

void FigureSum::add(const FigureSum& other) {
    count_ += other.count_;
    error_ += other.error_;
    squares_ += other.squares_;
    relative_ += other.relative_;
}

ErrorFigures FigureSum::figures() const {
    if (count_ == 0) return {};
    const double count = static_cast<double>(count_);
    return {count_, error_ / count, std::sqrt(squares_ / count), relative_ / count};
}

// --- The model at a station ------------------------------------------------------

StationModel::StationModel(const StationPaths& paths)
    : south_(positionOf(paths.south)),
      north_(positionOf(paths.north)),
      west_(positionOf(paths.west)),
      east_(positionOf(paths.east)) {}

StationModel::Table& StationModel::table(int dayNumber, float sunspotNumber) {
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(dayNumber)) << 32) |
                              std::bit_cast<std::uint32_t>(sunspotNumber);
    const auto [entry, added] = tables_.try_emplace(key);
    if (added) {
        const CivilDate date = civilDateOf(dayNumber);
        const float month = static_cast<float>(date.month);
        const float day = static_cast<float>(date.day);
        // What `path` is given from the first end to the second.
        entry->second.southNorth = modelInputs(south_, north_, month, day, sunspotNumber);
        entry->second.westEast = modelInputs(west_, east_, month, day, sunspotNumber);
    }
    return entry->second;
}

// The hour as the row of `path`'s day table gives it for each path.
float StationModel::hourOf(Table& table, int hour) {
    const std::uint32_t bit = std::uint32_t{1} << hour;
    auto& muf = table.mufs[static_cast<std::size_t>(hour)];
    if ((table.known & bit) == 0) {
        const float modelHour = modelHourOfLabel(hour);
        muf = (computePathMuf(table.southNorth, modelHour) + computePathMuf(table.westEast, modelHour)) / 2.0f;
        table.known |= bit;
    }
    return muf;
}

const DayTable& StationModel::predicted(int dayNumber, float sunspotNumber) {
    Table& day = table(dayNumber, sunspotNumber);
    for (int hour = 0; hour < kHoursPerDay; ++hour) hourOf(day, hour);
    return day.mufs;
}

float StationModel::predicted(int dayNumber, int hour, float sunspotNumber) {
    return hourOf(table(dayNumber, sunspotNumber), hour);
}

void StationModel::predicted(std::span<const FitHour> hours, float sunspotNumber, std::vector<float>& mufs) {
    mufs.clear();
    Table* day = nullptr;
    int dayNumber = 0;
    for (const FitHour& hour : hours) {
        // The hours come date by date, so each date is looked up once.
        if (day == nullptr || hour.dayNumber != dayNumber) {
            day = &table(hour.dayNumber, sunspotNumber);
            dayNumber = hour.dayNumber;
        }
        mufs.push_back(hourOf(*day, hour.hour));
    }
}

// --- Fitting --------------------------------------------------------------------

namespace {

double squaredErrorsOf(std::span<const FitHour> hours, const std::vector<float>& mufs) {
    double sum = 0.0;
    for (std::size_t index = 0; index < hours.size(); ++index) {
        const double error = static_cast<double>(mufs[index]) - hours[index].measuredMhz;
        sum += error * error;
    }
    return sum;
}

}  // namespace

double squaredErrors(StationModel& model, std::span<const FitHour> hours, float sunspotNumber) {
    std::vector<float> mufs;
    model.predicted(hours, sunspotNumber, mufs);
    return squaredErrorsOf(hours, mufs);
}

namespace {

constexpr int kKnotTenths = 500;
constexpr int kKnots = kMostSunspotTenths / kKnotTenths + 1;

// Where the errors of MUFs taken as straight between the knots are least,
// in tenths: on each stretch the sum of squares is a parabola.
double estimatedBestTenths(StationModel& model, std::span<const FitHour> hours) {
    std::array<std::vector<float>, kKnots> knots;
    for (int knot = 0; knot < kKnots; ++knot)
        model.predicted(hours, sunspotsOfTenths(knot * kKnotTenths), knots[static_cast<std::size_t>(knot)]);
    double bestTenths = 0.0;
    double bestErrors = INFINITY;
    for (std::size_t knot = 0; knot + 1 < knots.size(); ++knot) {
        const std::vector<float>& low = knots[knot];
        const std::vector<float>& high = knots[knot + 1];
        double slopeSquares = 0.0;
        double slopeErrors = 0.0;
        for (std::size_t index = 0; index < hours.size(); ++index) {
            const double slope = (static_cast<double>(high[index]) - low[index]) / kKnotTenths;
            slopeSquares += slope * slope;
            slopeErrors += slope * (low[index] - hours[index].measuredMhz);
        }
        const double step = slopeSquares > 0.0 ? std::clamp(-slopeErrors / slopeSquares, 0.0, double{kKnotTenths}) : 0.0;
        double errors = 0.0;
        for (std::size_t index = 0; index < hours.size(); ++index) {
            const double slope = (static_cast<double>(high[index]) - low[index]) / kKnotTenths;
            const double error = low[index] + slope * step - hours[index].measuredMhz;
            errors += error * error;
        }
        if (errors < bestErrors) {
            bestErrors = errors;
            bestTenths = static_cast<double>(knot) * kKnotTenths + step;
        }
    }
    return bestTenths;
}

}  // namespace

std::optional<SunspotFit> fitSunspots(StationModel& model, std::span<const FitHour> hours) {
    if (hours.empty()) return std::nullopt;
    std::vector<float> mufs;
    const auto errorsAt = [&](int tenths) {
        model.predicted(hours, sunspotsOfTenths(tenths), mufs);
        return squaredErrorsOf(hours, mufs);
    };
    int tenths = std::clamp(static_cast<int>(std::lround(estimatedBestTenths(model, hours))), 0, kMostSunspotTenths);
    double errors = errorsAt(tenths);
    // Down while no worse, for the lowest of equals; otherwise up while better.
    bool movedDown = false;
    while (tenths > 0) {
        const double below = errorsAt(tenths - 1);
        if (below > errors) break;
        --tenths;
        errors = below;
        movedDown = true;
    }
    while (!movedDown && tenths < kMostSunspotTenths) {
        const double above = errorsAt(tenths + 1);
        if (above >= errors) break;
        ++tenths;
        errors = above;
    }
    return SunspotFit{sunspotsOfTenths(tenths), std::sqrt(errors / static_cast<double>(hours.size()))};
}

// --- The whole check -----------------------------------------------------------

namespace {

long absoluteHour(int dayNumber, int hour) { return static_cast<long>(dayNumber) * kHoursPerDay + hour; }
long absoluteHour(const MeasuredHour& hour) { return absoluteHour(hour.dayNumber, hour.hour); }

std::vector<FitHour> fitHoursBetween(const std::vector<MeasuredHour>& hours, long firstHour, long endHour) {
    const auto begin = std::lower_bound(hours.begin(), hours.end(), firstHour,
                                        [](const MeasuredHour& h, long at) { return absoluteHour(h) < at; });
    std::vector<FitHour> chosen;
    for (auto hour = begin; hour != hours.end() && absoluteHour(*hour) < endHour; ++hour)
        chosen.push_back({hour->dayNumber, hour->hour, hour->measuredMhz});
    return chosen;
}

// The sunspot numbers a station's corrections use: its own and those the
// stations that have it nearest borrow.
struct FittedSunspots {
    std::map<int, std::optional<float>> nowcastOfDay;
    std::map<long, std::optional<float>> rollingOfHour;
};

void runOnThreads(std::size_t count, int threads, const std::function<void(std::size_t)>& task) {
    const std::size_t workers = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), 1,
                                                        std::max<std::size_t>(count, 1));
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t index = next++; index < count; index = next++) task(index);
    };
    if (workers == 1) {
        work();
        return;
    }
    std::vector<std::jthread> pool;
    for (std::size_t worker = 0; worker < workers; ++worker) pool.emplace_back(work);
}

class StationRun {
public:
    StationRun(const SoundingCheckWork& work, std::size_t index)
        : work_(work), station_(work.stations[index]), model_(station_.paths) {}

    float givenSunspots(int dayNumber) const { return work_.sunspotsOfDay.at(dayNumber); }

    void predictGiven(StationCheck& check) {
        for (const MeasuredHour& hour : station_.hours)
            check.hours.push_back({model_.predicted(hour.dayNumber, hour.hour, givenSunspots(hour.dayNumber)), {}, {},
                                   {}, {}, {}});
    }

    void fitDates(StationCheck& check) {
        for (auto first = station_.hours.begin(); first != station_.hours.end();) {
            const long dayStart = absoluteHour(first->dayNumber, 0);
            std::vector<FitHour> day = fitHoursBetween(station_.hours, dayStart, dayStart + kHoursPerDay);
            check.fits.push_back({first->dayNumber, day.size(), *fitSunspots(model_, day)});
            first += static_cast<std::ptrdiff_t>(day.size());
        }
    }

    std::optional<float> nowcastSunspots(int dayNumber) {
        const std::vector<FitHour> before = fitHoursBetween(
            station_.hours, absoluteHour(dayNumber - work_.nowcastDays, 0), absoluteHour(dayNumber, 0));
        if (before.size() < kLeastNowcastHours) return std::nullopt;
        return fitSunspots(model_, before)->sunspotNumber;
    }

    std::optional<float> rollingSunspots(long atHour) {
        const std::vector<FitHour> before = fitHoursBetween(station_.hours, atHour - work_.rollingHours, atHour);
        const std::size_t least = static_cast<std::size_t>((work_.rollingHours + 1) / 2);
        if (before.size() < least) return std::nullopt;
        return fitSunspots(model_, before)->sunspotNumber;
    }

    FittedSunspots fitCorrections(const std::vector<int>& days, const std::vector<long>& hours) {
        FittedSunspots fitted;
        if (work_.nowcastDays > 0)
            for (const int day : days) fitted.nowcastOfDay.emplace(day, nowcastSunspots(day));
        if (work_.rollingHours > 0)
            for (const long hour : hours) fitted.rollingOfHour.emplace(hour, rollingSunspots(hour));
        return fitted;
    }

    // The predictions with the sunspot numbers fitted here or at the nearest station.
    void predictCorrected(StationCheck& check, const FittedSunspots& own, const FittedSunspots* nearest) {
        for (std::size_t index = 0; index < station_.hours.size(); ++index) {
            const MeasuredHour& hour = station_.hours[index];
            CheckedHour& checked = check.hours[index];
            const auto at = [&](const std::optional<float>& sunspots) -> std::optional<float> {
                if (!sunspots) return std::nullopt;
                return model_.predicted(hour.dayNumber, hour.hour, *sunspots);
            };
            if (work_.nowcastDays > 0) {
                checked.nowcastMhz = at(own.nowcastOfDay.at(hour.dayNumber));
                if (nearest) checked.nowcastTransferMhz = at(nearest->nowcastOfDay.at(hour.dayNumber));
            }
            if (work_.rollingHours > 0) {
                checked.rollingSunspots = own.rollingOfHour.at(absoluteHour(hour));
                checked.rollingMhz = at(checked.rollingSunspots);
                if (nearest) checked.rollingTransferMhz = at(nearest->rollingOfHour.at(absoluteHour(hour)));
            }
        }
    }

private:
    const SoundingCheckWork& work_;
    const CheckedStation& station_;
    StationModel model_;
};

void findNearest(const std::vector<CheckedStation>& stations, std::vector<StationCheck>& checks) {
    for (std::size_t index = 0; index < stations.size(); ++index) {
        for (std::size_t other = 0; other < stations.size(); ++other) {
            if (other == index) continue;
            const double km = distanceKm(stations[index].northDegrees, stations[index].eastDegrees,
                                         stations[other].northDegrees, stations[other].eastDegrees);
            if (!checks[index].nearest || km < checks[index].nearestKm) {
                checks[index].nearest = other;
                checks[index].nearestKm = km;
            }
        }
    }
}

// The dates and hours each station fits for: its own and those of every
// station that has it nearest.
void addWanted(const CheckedStation& station, std::vector<int>& days, std::vector<long>& hours) {
    for (const MeasuredHour& hour : station.hours) {
        days.push_back(hour.dayNumber);
        hours.push_back(absoluteHour(hour));
    }
}

template <typename T>
void sortUnique(std::vector<T>& values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

}  // namespace

std::vector<StationCheck> checkSoundings(const SoundingCheckWork& work) {
    const std::size_t count = work.stations.size();
    std::vector<StationCheck> checks(count);
    findNearest(work.stations, checks);
    std::vector<std::vector<int>> wantedDays(count);
    std::vector<std::vector<long>> wantedHours(count);
    for (std::size_t index = 0; index < count; ++index) {
        addWanted(work.stations[index], wantedDays[index], wantedHours[index]);
        if (checks[index].nearest)
            addWanted(work.stations[index], wantedDays[*checks[index].nearest], wantedHours[*checks[index].nearest]);
    }
    const bool corrected = work.nowcastDays > 0 || work.rollingHours > 0;
    expectProgress(work.progress, corrected ? 2 * count : count);
    std::vector<std::unique_ptr<StationRun>> runs(count);
    std::vector<FittedSunspots> fitted(count);
    runOnThreads(count, work.threads, [&](std::size_t index) {
        runs[index] = std::make_unique<StationRun>(work, index);
        StationRun& run = *runs[index];
        run.predictGiven(checks[index]);
        if (work.fit) run.fitDates(checks[index]);
        sortUnique(wantedDays[index]);
        sortUnique(wantedHours[index]);
        fitted[index] = run.fitCorrections(wantedDays[index], wantedHours[index]);
        advanceProgress(work.progress, 1);
    });
    if (corrected) {
        runOnThreads(count, work.threads, [&](std::size_t index) {
            const FittedSunspots* nearest = checks[index].nearest ? &fitted[*checks[index].nearest] : nullptr;
            runs[index]->predictCorrected(checks[index], fitted[index], nearest);
            advanceProgress(work.progress, 1);
        });
    }
    return checks;
}

std::optional<float> correctedMhz(const CheckedHour& hour, Correction correction) {
    switch (correction) {
        case Correction::nowcast:
            return hour.nowcastMhz;
        case Correction::nowcastTransfer:
            return hour.nowcastTransferMhz;
        case Correction::rolling:
            return hour.rollingMhz;
        case Correction::rollingTransfer:
            break;
    }
    return hour.rollingTransferMhz;
}

void ComparisonSum::add(const ComparisonSum& other) {
    corrected.add(other.corrected);
    given.add(other.given);
}

ComparisonSum compareStation(const CheckedStation& station, const StationCheck& check, Correction correction) {
    ComparisonSum sum;
    for (std::size_t index = 0; index < station.hours.size(); ++index) {
        const std::optional<float> corrected = correctedMhz(check.hours[index], correction);
        if (!corrected) continue;
        sum.corrected.add(*corrected, station.hours[index].measuredMhz);
        sum.given.add(check.hours[index].predictedMhz, station.hours[index].measuredMhz);
    }
    return sum;
}

FigureSum stationFigures(const CheckedStation& station, const StationCheck& check) {
    FigureSum sum;
    for (std::size_t index = 0; index < station.hours.size(); ++index)
        sum.add(check.hours[index].predictedMhz, station.hours[index].measuredMhz);
    return sum;
}

}  // namespace tarvelo
