// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/inputs/location.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "app/inputs/number_text.hpp"
#include "app/inputs/text_checks.hpp"
#include "app/inputs/usage_error.hpp"

namespace tarvelo {

namespace {

std::string forms(const Stations& stations) {
    std::string text = "a grid locator, a latitude,longitude with N/S and E/W, ";
    if (!stations.destinations.empty()) text += "a preset 1-" + std::to_string(stations.destinations.size()) + " ";
    return text + "or home";
}

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// --- Maidenhead locators ----------------------------------------------------
// Pairs of characters, each pair a longitude step then a latitude step, each
// finer than the one before: fields of 20 by 10 degrees (letters A to R),
// squares of 2 by 1 degrees (digits), subsquares of 5 by 2.5 minutes
// (letters A to X) and extended squares of 30 by 15 seconds (digits).
struct LocatorLevel {
    char first;
    char last;
    double longitudeStep;  // degrees
    double latitudeStep;
};

constexpr LocatorLevel kLocatorLevels[] = {
    {'A', 'R', 20.0, 10.0},
    {'0', '9', 2.0, 1.0},
    {'A', 'X', 5.0 / 60.0, 2.5 / 60.0},
    {'0', '9', 0.5 / 60.0, 0.25 / 60.0},
};

// Every edge and centre of a square is a whole number of these, so the centre
// is found without any rounding.
constexpr long kUnitsPerDegree = 480;

long units(double degrees) { return std::lround(degrees * kUnitsPerDegree); }

// Degrees in units, rounded to a thousandth of a degree with halves away
// from zero, as the float nearest to that decimal, as a typed number is read.
float thousandths(long unitCount) {
    const long half = unitCount < 0 ? -kUnitsPerDegree / 2 : kUnitsPerDegree / 2;
    const long rounded = (unitCount * 1000 + half) / kUnitsPerDegree;
    return static_cast<float>(static_cast<double>(rounded) / 1000.0);
}

// The centre of the locator's square rounded to a thousandth of a degree
// (about 110 m, inside even the finest square), so that its coordinates read
// as a person would type them; nothing when the text is no locator.
std::optional<Site> locatorCentre(std::string_view text) {
    if (text.empty() || text.size() % 2 != 0 || text.size() > 2 * std::size(kLocatorLevels)) return std::nullopt;
    long east = units(-180.0);
    long north = units(-90.0);
    const LocatorLevel* finest = nullptr;
    for (std::size_t pair = 0; pair < text.size() / 2; ++pair) {
        const LocatorLevel& level = kLocatorLevels[pair];
        const char longitudeStep = upper(text[2 * pair]);
        const char latitudeStep = upper(text[2 * pair + 1]);
        for (const char c : {longitudeStep, latitudeStep})
            if (c < level.first || c > level.last) return std::nullopt;
        east += (longitudeStep - level.first) * units(level.longitudeStep);
        north += (latitudeStep - level.first) * units(level.latitudeStep);
        finest = &level;
    }
    east += units(finest->longitudeStep) / 2;
    north += units(finest->latitudeStep) / 2;
    return Site{"", thousandths(north), thousandths(-east)};
}

}  // namespace

std::string gridLocator(float latitude, float longitude) {
    // The poles and the antimeridian's east side belong to the last square.
    double east = std::clamp(180.0 - static_cast<double>(longitude), 0.0, 360.0 - 1e-9);
    double north = std::clamp(90.0 + static_cast<double>(latitude), 0.0, 180.0 - 1e-9);
    std::string locator;
    for (std::size_t pair = 0; pair < 3; ++pair) {
        const LocatorLevel& level = kLocatorLevels[pair];
        const int longitudeSteps = static_cast<int>(east / level.longitudeStep);
        const int latitudeSteps = static_cast<int>(north / level.latitudeStep);
        const bool lowercase = level.first == 'A' && pair > 0;
        locator += static_cast<char>(level.first + longitudeSteps + (lowercase ? 'a' - 'A' : 0));
        locator += static_cast<char>(level.first + latitudeSteps + (lowercase ? 'a' - 'A' : 0));
        east -= longitudeSteps * level.longitudeStep;
        north -= latitudeSteps * level.latitudeStep;
    }
    return locator;
}

namespace {

// --- Degrees with hemisphere letters ----------------------------------------

// "38", "35.68": digits with at most one decimal point, no sign and no
// exponent, read as the dialogue reads the same typed number.
std::optional<float> unsignedDecimal(std::string_view text) {
    const auto digits = std::count_if(text.begin(), text.end(), isDigit);
    const auto points = std::count(text.begin(), text.end(), '.');
    if (digits == 0 || points > 1 || static_cast<std::size_t>(digits + points) != text.size()) return std::nullopt;
    return readNumber(text);
}

struct Hemisphere {
    float degrees;
    char letter;  // upper case
};

// A number followed by one letter, blanks between them allowed ("38 N"),
// or nothing.
std::optional<Hemisphere> hemisphereValue(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    const std::optional<float> degrees = unsignedDecimal(trimmed(text.substr(0, text.size() - 1)));
    if (!degrees) return std::nullopt;
    return Hemisphere{*degrees, upper(text.back())};
}

bool endsInDigit(std::string_view text) { return !text.empty() && isDigit(text.back()); }
bool startsWithSign(std::string_view text) { return !text.empty() && (text.front() == '-' || text.front() == '+'); }

Site hemisphereSite(std::string_view name, std::string_view text, std::string_view latitudeText,
                    std::string_view longitudeText, const Stations& stations) {
    const std::string given(text);
    // Signed numbers mean east to some programs and west to others, this
    // one's dialogue included: only letters say which is meant.
    if (endsInDigit(latitudeText) || endsInDigit(longitudeText))
        throw badArgument(std::string(name), given,
                          "write the hemispheres as letters, as in 38N,75W: programs differ on whether "
                          "east or west longitudes are negative");
    if (startsWithSign(latitudeText) || startsWithSign(longitudeText))
        throw badArgument(std::string(name), given,
                          "a sign and a hemisphere letter together; write the letter alone, as in 38S,75E");
    const std::optional<Hemisphere> latitude = hemisphereValue(latitudeText);
    const std::optional<Hemisphere> longitude = hemisphereValue(longitudeText);
    if (!latitude || !longitude) throw badArgument(std::string(name), given, "not " + forms(stations));
    if ((latitude->letter != 'N' && latitude->letter != 'S') || (longitude->letter != 'E' && longitude->letter != 'W'))
        throw badArgument(std::string(name), given, "write the latitude first with N or S, then the longitude with E or W");
    if (latitude->degrees > 90.0f) throw badArgument(std::string(name), given, "latitudes go from 0 to 90 N or S");
    if (longitude->degrees > 180.0f) throw badArgument(std::string(name), given, "longitudes go from 0 to 180 E or W");
    // 0 - x rather than -x, so that 0S and 0E come out as 0 like a typed 0.
    const float north = latitude->letter == 'N' ? latitude->degrees : 0.0f - latitude->degrees;
    const float west = longitude->letter == 'W' ? longitude->degrees : 0.0f - longitude->degrees;
    return Site{"", north, west};
}

Location presetLocation(std::string_view name, std::string_view text, const Stations& stations) {
    const std::optional<int> number = wholeNumber(text);
    const Destination* destination = number ? stations.destination(*number) : nullptr;
    if (destination == nullptr) {
        throw badArgument(std::string(name), std::string(text),
                          "no such preset; the presets are 1-" + std::to_string(stations.destinations.size()));
    }
    return Location{LocationKind::preset, *number, destinationSite(*destination)};
}

}  // namespace

namespace {

constexpr std::string_view kCountryMark = "dx:";

Location countryLocation(std::string_view name, std::string_view text, const CountryPlaces* countries) {
    const std::string_view call = text.substr(kCountryMark.size());
    if (call.empty()) throw badArgument(std::string(name), std::string(text), "give a prefix or call after dx:, as in dx:JA");
    const bool callCharacters = std::all_of(call.begin(), call.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '/';
    });
    if (!callCharacters)
        throw badArgument(std::string(name), std::string(text), "a prefix or call is letters, digits and /");
    if (countries == nullptr)
        throw badArgument(std::string(name), std::string(text), "a country by its prefix is not taken here");
    const CountryFile& file = countries->countries();
    const std::optional<CountryMatch> match = lookUpCall(file, call);
    if (!match)
        throw badArgument(std::string(name), std::string(text),
                          "no entity of " + file.name + " has the prefix " + std::string(call));
    return Location{LocationKind::country, 0, match->site};
}

// "Antarctica" for the fields south of 80 S, otherwise the field's centre.
std::string fieldPlace(const Site& centre) {
    constexpr float kAntarcticFields = -80.0f;
    if (centre.latitude < kAntarcticFields) return "Antarctica";
    const auto degrees = [](float value) { return std::to_string(static_cast<int>(std::lround(std::fabs(value)))); };
    return "centred on " + degrees(centre.latitude) + (centre.latitude < 0.0f ? "S," : "N,") +
           degrees(centre.longitude) + (centre.longitude > 0.0f ? "W" : "E");
}

// JA is both a grid field and the prefix of Japan: the field is what the
// text says, and the note says how to ask for the country.
void noteFieldThatIsAPrefix(std::string_view text, const Site& centre, const CountryPlaces* countries) {
    if (countries == nullptr || text.size() != 2) return;
    const CountryFile* file = countries->countriesIfThere();
    const CountryEntity* entity = file == nullptr ? nullptr : entityOfPrefix(*file, text);
    if (entity == nullptr) return;
    std::string field(text);
    for (char& c : field) c = upper(c);
    countries->note(field + " is the grid field " + field + " (" + fieldPlace(centre) + "); for " + entity->name +
                    " write dx:" + field);
}

// The place the text names, with the label of a preset, the home station
// or a country.
Location namedLocation(std::string_view name, std::string_view text, const Stations& stations,
                       const CountryPlaces* countries) {
    if (startsWithIgnoringCase(text, kCountryMark)) return countryLocation(name, text, countries);
    if (equalsIgnoringCase(text, "home")) return Location{LocationKind::home, 0, homeSite(stations.home)};
    if (!text.empty() && std::all_of(text.begin(), text.end(), isDigit)) return presetLocation(name, text, stations);
    if (const auto comma = text.find(','); comma != std::string_view::npos) {
        if (text.find(',', comma + 1) != std::string_view::npos)
            throw badArgument(std::string(name), std::string(text), "not " + forms(stations));
        return Location{LocationKind::point, 0,
                        hemisphereSite(name, text, trimmed(text.substr(0, comma)), trimmed(text.substr(comma + 1)),
                                       stations)};
    }
    if (const std::optional<Site> centre = locatorCentre(text)) {
        noteFieldThatIsAPrefix(text, *centre, countries);
        return Location{LocationKind::point, 0, *centre};
    }
    throw badArgument(std::string(name), std::string(text), "not " + forms(stations));
}

}  // namespace

Location parseLocation(std::string_view name, std::string_view text, const Stations& stations,
                       const CountryPlaces* countries) {
    Location location = namedLocation(name, text, stations, countries);
    // A point is called as the user wrote it, which says more than the
    // coordinates of a square's centre do.
    if (location.kind == LocationKind::point) location.site.label = std::string(trimmed(text));
    return location;
}

}  // namespace tarvelo
