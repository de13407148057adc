// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fifteen built-in destinations reached from the home station, and the
// paths of menu entries 1 to 16 from the home station in force.

#include <array>
#include <string_view>

#include "console/console.hpp"
#include "dialogue/case_record.hpp"
#include "dialogue/stations.hpp"

namespace tarvelo {

// The built-in home station.
inline constexpr std::string_view kDefaultSiteName = "Minneapolis";
inline constexpr std::string_view kDefaultSiteTitle = "Minneapolis, Minn.";
inline constexpr float kDefaultLatitude = 45.08f;
inline constexpr float kDefaultLongitude = 93.42f;

struct DestinationPreset {
    int choice;                 // the menu entry, 1 to 15
    std::string_view menuText;  // the place as the menu names it, after "To "
    std::string_view label;     // the place's name in the report header
    float latitude;             // degrees, north positive
    float longitude;            // degrees, west positive, east negative
    std::string_view receiverWord = "To";  // the word before the name in the report header
};

// The menu and the header label of a destination differ in places on
// purpose; both are shown exactly as written here.
inline constexpr std::array<DestinationPreset, 15> kDestinationPresets = {{
    {1, "E.Coast USA (Washington, D.C.)", "E.Coast USA (Wash.D.C.)", 38.0f, 75.0f},
    {2, "South America (Asuncion, Paraguay)", "South America (Asuncion, Paraguay)", -25.3f, 58.0f},
    {3, "W.Coast SA (Lima, Peru)", "W.Coast SA (Lima, Peru)", -12.0f, 77.0f},
    {4, "Hawaii (Honolulu)", "Hawaii (Honolulu)", 22.0f, 158.0f},
    {5, "Japan (Tokyo)", "Japan (Tokyo)", 36.0f, -140.0f},
    {6, "Australia (Melbourne)", "Australia (Melbourne)", -38.0f, -145.0f},
    {7, "S.Asia (Bangkok, Thailand)", "S.Asia (Bangkok, Thailand)", 14.0f, -102.0f},
    {8, "Central Asia (New Delhi, India)", "Central Asia (New Delhi, India)", 28.0f, -77.0f},
    {9, "W.Europe (London, England)", "W.Europe (London, England)", 51.5f, -0.1f},
    {10, "E.Europe (Kiev, Ukraine)", "E.Europe (Kiev, Ukraine)", 50.5f, -31.0f},
    {11, "USSR (Moscow)", "USSR (Moscow)", 56.0f, -38.0f},
    {12, "N.Africa (Cairo, Egypt)", "N.Africa (Cairo, Egypt)", 30.0f, -32.0f},
    {13, "W.Coast Africa (Liberia)", "W.Coast Africa (Liberia)", 8.0f, -10.0f},
    {14, "E. Coast Africa (Nairobi, Kenya)", "E.Coast Africa (Kenya)", -2.0f, -37.0f},
    {15, "S. Africa (Lusaka, Zambia)", "S.Africa (Lusaka, Zambia)", -15.0f, -28.0f, "TO"},
}};

inline constexpr int kSpecifiedPointChoice = 16;
// The last menu entry of a case: both end points are typed.
inline constexpr int kPointToPointChoice = 17;
inline constexpr std::string_view kPointToPointTransmitterName = "Transmitter";
inline constexpr std::string_view kPointToPointReceiverName = "Receiver";
// The menu's last entry ends the program.
inline constexpr int kExitChoice = 18;
inline constexpr std::string_view kSpecifiedPointMenuText = "a Specified Point";
// Unlike the point-to-point case's, this receiver's header label keeps the
// trailing blank that every preset's has.
inline constexpr std::string_view kSpecifiedPointName = "Receiver";
inline constexpr std::string_view kSpecifiedPointLineEnd = " To a Receiver Point";

// The menu text of entries 1 to 16; empty for an entry without a destination.
std::string_view menuText(const Stations& stations, int choice);

// What the menu shows of entries 1 to 16 after the transmitter label: as
// in the report header, the word belongs to the menu, not to the place.
inline std::string menuEntryText(std::string_view menuText) { return " To " + std::string(menuText); }

// Sets both end points for a choice of a destination or 16: the home station
// as the transmitter, and the destination (1 to 15) or the receiver name of
// a typed point (16, which also prints its line). Returns whether the
// receiver's coordinates are still to be entered, true for 16 only.
bool applyPreset(Console& console, const Stations& stations, int choice, CaseRecord& record);

}  // namespace tarvelo
