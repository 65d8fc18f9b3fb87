// The rows of the statistics page: their names, and the filter's figures as texts.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pages/filter_link.h"

// The two value columns of a row. A cell without a text keeps what it shows.
using RowValues = std::array<std::optional<std::string>, 2>;

// Each Read function gives the values of its group's rows, in the order of the names.
std::span<const char* const> ClockRowNames();
std::vector<RowValues> ReadClockRows(const FilterLink& filter);

std::span<const char* const> VideoRowNames();
std::vector<RowValues> ReadVideoRows(const FilterLink& filter);

std::span<const char* const> AudioRowNames();
// Stops at the first figure that the filter does not give, and then returns false.
bool ReadAudioRows(const FilterLink& filter, int pin, std::vector<RowValues>& rows);
