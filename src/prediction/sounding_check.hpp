// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The model against ionosonde soundings. A sounding gives the MUF of a
// 3000 km path reflected over the station (MUF(3000)F2); the model's
// counterpart is the mean of two 3000 km paths centred on the station, one
// south to north and one west to east, each exactly the path-day that
// `path` gives between the same ends. Soundings become hourly medians; the
// model's MUFs are scored against them, and the sunspot number that fits a
// station's recent medians best stands in for the given one as a local
// correction: fitted by date, over the days before a date (the nowcast),
// or over the hours before an hour (the rolling nowcast).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/progress_count.hpp"
#include "prediction/day_table.hpp"
#include "prediction/position.hpp"

namespace tarvelo {

// --- The paths ---------------------------------------------------------------

// A point in thousandths of a degree, north and east positive: the ends are
// rounded to these so that `path` can be given the very same ends.
struct PathEnd {
    long northThousandths;
    long eastThousandths;  // -180000 to 180000
};

// The end as the program takes it, as the float a typed "12.345N,67.89W" reads as.
Position positionOf(PathEnd end);

struct StationPaths {
    PathEnd south;
    PathEnd north;
    PathEnd west;
    PathEnd east;
};

inline constexpr double kEarthRadiusKm = 6371.0;
inline constexpr double kHalfPathKm = 1500.0;

// The points 1500 km due south, north, west and east of the station, on a
// sphere, in double, each rounded to 0.001 degree with halves away from zero.
StationPaths stationPaths(double northDegrees, double eastDegrees);

// The great-circle distance on the same sphere.
double distanceKm(double northA, double eastA, double northB, double eastB);

// --- Measured ------------------------------------------------------------------

struct TimedSounding {
    int dayNumber;  // days since 1970-01-01, UTC
    int hour;       // UTC, 0 to 23
    float mufMhz;
};

// One station-hour's median of the soundings in [H:00, H+1:00).
struct MeasuredHour {
    int dayNumber;
    int hour;
    int soundings;
    float measuredMhz;  // for an even count the mean of the two middle values
};

// By date, then hour.
std::vector<MeasuredHour> hourlyMedians(std::vector<TimedSounding> soundings);

// --- Figures -------------------------------------------------------------------

struct ErrorFigures {
    std::size_t stationHours = 0;
    double biasMhz = 0.0;  // mean of predicted - measured
    double rmseMhz = 0.0;
    double meanRelativeError = 0.0;  // mean of |predicted - measured| / measured
};

class FigureSum {
public:
    void add(float predictedMhz, float measuredMhz);
    void add(const FigureSum& other);
    ErrorFigures figures() const;

private:
    std::size_t count_ = 0;
    double error_ = 0.0;
    double squares_ = 0.0;
    double relative_ = 0.0;
};

// --- The model at a station ------------------------------------------------------

struct FitHour;

// The station's predicted MUFs, each date, sunspot number and hour worked
// out once, and only when first asked: a search for the best sunspot number
// asks the same hours again and again, and a window of hours needs only its
// own. Not for sharing between threads.
class StationModel {
public:
    explicit StationModel(const StationPaths& paths);
    // By UTC hour label: the mean of the two paths' MUFs on that row.
    const DayTable& predicted(int dayNumber, float sunspotNumber);
    float predicted(int dayNumber, int hour, float sunspotNumber);
    // The prediction of each of the hours, in their order.
    void predicted(std::span<const FitHour> hours, float sunspotNumber, std::vector<float>& mufs);

private:
    struct Table {
        PathMufInputs southNorth;
        PathMufInputs westEast;
        DayTable mufs;
        std::uint32_t known;  // bit h: hour label h is worked out
    };
    Table& table(int dayNumber, float sunspotNumber);
    static float hourOf(Table& table, int hour);

    Position south_;
    Position north_;
    Position west_;
    Position east_;
    std::unordered_map<std::uint64_t, Table> tables_;
};

// --- Fitting --------------------------------------------------------------------

inline constexpr int kMostSunspotTenths = 3000;  // the fit's range, 0 to 300
inline float sunspotsOfTenths(int tenths) { return static_cast<float>(tenths) / 10.0f; }

struct FitHour {
    int dayNumber;
    int hour;
    float measuredMhz;
};

struct SunspotFit {
    float sunspotNumber;  // a whole number of tenths
    double rmseMhz;
};

// The sum of squared errors of the hours at a sunspot number.
double squaredErrors(StationModel& model, std::span<const FitHour> hours, float sunspotNumber);

// The sunspot number of 0 to 300, in tenths, with the least squared errors
// over the hours; the lowest of equals. The model's MUF grows smoothly with
// the sunspot number, so the errors between MUFs worked out every 50 give
// the minimum's neighbourhood, from which the exact errors are walked down
// in steps of 0.1; none for no hours.
std::optional<SunspotFit> fitSunspots(StationModel& model, std::span<const FitHour> hours);

// --- The whole check -----------------------------------------------------------

struct CheckedStation {
    StationPaths paths;
    double northDegrees;
    double eastDegrees;
    std::vector<MeasuredHour> hours;
};

struct SoundingCheckWork {
    std::vector<CheckedStation> stations;
    // The given sunspot number of every date of the hours.
    std::unordered_map<int, float> sunspotsOfDay;
    bool fit = false;
    int nowcastDays = 0;   // 0: none
    int rollingHours = 0;  // 0: none
    int threads = 1;
    // Counts the stations' runs, each station once for its own fits and once
    // more for the transfers; nothing when null.
    ProgressCount* progress = nullptr;
};

// The predictions of one station-hour. A nowcast or a transfer is missing
// where there were too few hours to fit it to.
struct CheckedHour {
    float predictedMhz;
    std::optional<float> nowcastMhz;
    std::optional<float> nowcastTransferMhz;  // with the nearest other station's sunspot number
    std::optional<float> rollingMhz;
    std::optional<float> rollingSunspots;
    std::optional<float> rollingTransferMhz;
};

struct DateFit {
    int dayNumber;
    std::size_t stationHours;
    SunspotFit fit;
};

struct StationCheck {
    std::vector<CheckedHour> hours;  // those of the station, in order
    std::vector<DateFit> fits;       // with fit, by date
    std::optional<std::size_t> nearest;  // the nearest other station
    double nearestKm = 0.0;
};

// The nowcast needs this many station-hours on its days.
inline constexpr std::size_t kLeastNowcastHours = 12;

// Each station on its own thread of up to work.threads; the same result for
// any number.
std::vector<StationCheck> checkSoundings(const SoundingCheckWork& work);

// A correction's figures and the given activity's on the very same hours.
struct Comparison {
    ErrorFigures corrected;
    ErrorFigures given;
};

enum class Correction { nowcast, nowcastTransfer, rolling, rollingTransfer };

std::optional<float> correctedMhz(const CheckedHour& hour, Correction correction);

struct ComparisonSum {
    FigureSum corrected;
    FigureSum given;
    void add(const ComparisonSum& other);
    Comparison comparison() const { return {corrected.figures(), given.figures()}; }
};

ComparisonSum compareStation(const CheckedStation& station, const StationCheck& check, Correction correction);
FigureSum stationFigures(const CheckedStation& station, const StationCheck& check);

}  // namespace tarvelo
