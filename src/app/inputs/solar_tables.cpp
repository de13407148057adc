// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/inputs/solar_tables.hpp"

#include <algorithm>
#include <cstdio>

#include "app/inputs/number_text.hpp"
#include "app/inputs/solar_flux.hpp"
#include "app/inputs/usage_error.hpp"

namespace tarvelo {

namespace {

const MonthlyFlux* findMonth(const SolarTable& table, YearMonth month) {
    const auto found = std::lower_bound(table.months.begin(), table.months.end(), month,
                                        [](const MonthlyFlux& entry, YearMonth key) { return entry.month < key; });
    return found != table.months.end() && found->month == month ? &*found : nullptr;
}

// The observed table first: a smoothed value that was measured beats one
// that was foreseen.
std::vector<const SolarTable*> observedFirst(const std::vector<SolarTable>& tables) {
    std::vector<const SolarTable*> order;
    for (const SolarTable& table : tables) order.push_back(&table);
    std::stable_partition(order.begin(), order.end(),
                          [](const SolarTable* table) { return table->source == SolarSource::observed; });
    return order;
}

// "A has no value for 2031-05 (it covers 2019-12 to 2030-12)", for one
// table or two.
UsageError missingMonth(const std::vector<SolarTable>& tables, YearMonth month) {
    std::string names;
    std::optional<YearMonth> first;
    std::optional<YearMonth> last;
    for (const SolarTable& table : tables) {
        names += (names.empty() ? "" : " and ") + table.name;
        if (table.months.empty()) continue;
        first = std::min(first.value_or(table.months.front().month), table.months.front().month);
        last = std::max(last.value_or(table.months.back().month), table.months.back().month);
    }
    const bool one = tables.size() == 1;
    std::string message = names + (one ? " has" : " have") + " no value for " + yearMonthText(month);
    if (first) message += std::string(one ? " (it covers " : " (they cover ") + yearMonthText(*first) + " to " +
                          yearMonthText(*last) + ")";
    return UsageError(message);
}

}  // namespace

std::string_view solarSourceName(SolarSource source) {
    switch (source) {
        case SolarSource::predicted:
            return "predicted";
        case SolarSource::observed:
            break;
    }
    return "observed";
}

std::string yearMonthText(YearMonth month) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", month.year, month.month);
    return text;
}

YearMonth solarMonth(int month, std::optional<int> year, YearMonth today) {
    if (year) return {*year, month};
    return {month < today.month ? today.year + 1 : today.year, month};
}

void checkSolarTables(const std::vector<SolarTable>& tables) {
    for (std::size_t i = 0; i < tables.size(); ++i) {
        for (std::size_t j = i + 1; j < tables.size(); ++j) {
            if (tables[i].source != tables[j].source) continue;
            throw UsageError(tables[i].name + " and " + tables[j].name + " are both " +
                             std::string(solarSourceName(tables[i].source)) +
                             " tables; give at most one predicted and one observed table");
        }
    }
}

SolarActivity publishedSolarActivity(const std::vector<SolarTable>& tables, YearMonth month,
                                     std::ostream& warnings) {
    for (const SolarTable* table : observedFirst(tables)) {
        const MonthlyFlux* entry = findMonth(*table, month);
        if (entry == nullptr) continue;
        if (const std::optional<std::string> problem = fluxProblem(entry->flux)) {
            throw UsageError(table->name + ": the flux of " + yearMonthText(month) + ", " +
                             shortestDecimal(entry->flux) + ": " + *problem);
        }
        SolarActivity activity = fluxActivity(entry->flux, warnings);
        activity.published = PublishedSolar{table->source, month};
        return activity;
    }
    throw missingMonth(tables, month);
}

}  // namespace tarvelo
