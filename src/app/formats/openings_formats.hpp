// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The openings for other programs: CSV with a row per opening, JSON with
// the request as well, and an iCalendar file with an event per opening.

#include <ctime>
#include <string>

#include "app/views/openings.hpp"

namespace tarvelo {

// "2027-01-05T13:00:00Z": an hour counted from the span's first day.
std::string utcTimestamp(const OpeningsView& view, int hour);

std::string openingsCsv(const OpeningsView& view);
std::string openingsJson(const OpeningsView& view);

// Each opening one event, in UTC. An event's UID depends only on what the
// request asked (the ends, the band, the way, the opening's day and its
// place among that day's openings), so that importing the file again after
// running the same request updates the events instead of adding copies.
// `stamp` is when the file is made, the events' DTSTAMP.
std::string openingsCalendar(const OpeningsView& view, std::time_t stamp);

}  // namespace tarvelo
