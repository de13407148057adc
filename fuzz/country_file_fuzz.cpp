// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a country file and a dx: place looked up in it. The
// first line of the input is the call, the rest the file.
// Invariants: a file is read or refused in one printable line; a call that
// resolves is a place on the globe labelled with its entity's name, matched
// by a prefix that begins the call or by the whole call; the same call
// resolves the same way as a dx: location.

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/inputs/country_file.hpp"
#include "app/inputs/location.hpp"
#include "fuzz_checks.hpp"

using namespace tarvelo;
using fuzzing::require;

namespace {

class FixedCountries : public CountryPlaces {
public:
    explicit FixedCountries(const CountryFile& file) : file_(file) {}
    const CountryFile& countries() const override { return file_; }
    const CountryFile* countriesIfThere() const override { return &file_; }
    void note(const std::string& line) const override { fuzzing::requireOneLine(line + "\n"); }

private:
    const CountryFile& file_;
};

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

void checkMatch(const CountryFile& file, std::string_view call) {
    const std::optional<CountryMatch> match = lookUpCall(file, call);
    if (!match) return;
    require(match->site.label == match->entity->name && !match->entity->name.empty());
    require(std::isfinite(match->site.latitude) && std::fabs(match->site.latitude) <= 90.0f);
    require(std::isfinite(match->site.longitude) && std::fabs(match->site.longitude) <= 180.0f);
    require(match->cqZone >= 1 && match->cqZone <= 40 && match->ituZone >= 1 && match->ituZone <= 90);
    const std::string called = upper(call);
    require(called.rfind(match->prefix, 0) == 0);
    require(match->prefix == called || file.prefixes.count(match->prefix) == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\n');
    const std::string_view call = input.substr(0, end);
    const std::string_view text = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    CountryFile file;
    try {
        file = readCountryFile(text, "cty.dat");
    } catch (const UsageError& refusal) {
        fuzzing::requireShownInOneLine(refusal);
        return 0;
    }
    require(!file.entities.empty());
    checkMatch(file, call);
    const FixedCountries countries(file);
    try {
        const Location location = parseLocation("TO", "dx:" + std::string(call), builtInStations(), &countries);
        const std::optional<CountryMatch> match = lookUpCall(file, call);
        require(match && location.site.latitude == match->site.latitude &&
                location.site.longitude == match->site.longitude);
    } catch (const UsageError& refusal) {
        fuzzing::requireShownInOneLine(refusal);
    }
    return 0;
}
