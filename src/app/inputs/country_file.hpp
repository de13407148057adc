// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The country file that loggers and digital-mode programs share: each
// entity (a country, in the awards' sense) with its name, zones, continent
// and position, and the call-sign prefixes that belong to it. A prefix may
// carry its own zones or position, and an entry written =CALL is one whole
// call sign rather than a prefix.
//
//   Japan:                    25:  45:  AS:   36.40:  -138.38:    -9.0:  JA:
//       7J,7K,7L,7M,7N,8J,8K,8L,8M,8N,JA,JB,JC,JD,JE,JF,JG,JH,JI,JJ,JK,JL,JM,
//       JN,JO,JP,JQ,JR,JS,=JA1ABC(26)<35.1/-139.2>;
//
// Longitudes are west positive, as in this program.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/case_record.hpp"

namespace tarvelo {

struct CountryEntity {
    std::string name;
    int cqZone;
    int ituZone;
    std::string continent;
    float latitude;   // degrees, north positive
    float longitude;  // degrees, west positive
    std::string primaryPrefix;
};

// A prefix or whole call and what it overrides of its entity.
struct CountryPrefix {
    std::size_t entity;
    std::optional<int> cqZone;
    std::optional<int> ituZone;
    std::optional<float> latitude;
    std::optional<float> longitude;
};

struct CountryFile {
    std::string name;  // how messages call the file
    std::vector<CountryEntity> entities;
    std::map<std::string, CountryPrefix, std::less<>> prefixes;  // upper case
    std::map<std::string, CountryPrefix, std::less<>> calls;     // the =CALL entries
};

// Reads the file's text; raises a UsageError that names the file and the
// line for text that is not such a file.
CountryFile readCountryFile(std::string_view text, const std::string& name);

// What a call sign or prefix names: its entity, and the place and zones
// that apply to it.
struct CountryMatch {
    const CountryEntity* entity;
    std::string prefix;  // the prefix or whole call that matched
    Site site;           // labelled with the entity's name
    int cqZone;
    int ituZone;
};

// The whole call when the file lists it, otherwise the longest prefix that
// begins the text; nothing when none does. Letters of either case.
std::optional<CountryMatch> lookUpCall(const CountryFile& file, std::string_view call);

// The entity of a prefix of exactly this spelling, when the file has one.
const CountryEntity* entityOfPrefix(const CountryFile& file, std::string_view prefix);

}  // namespace tarvelo
