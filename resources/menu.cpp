/*
 * One flat table whose row order and level numbers give the whole shape of the menu; the frame
 * walks it once to build its menu bar.
 */
#include "resources/menu.h"

namespace {

// New has id 0 and text, so it opens a popup, and the level 2 rows after it, 100 and 105, land
// inside it.
constexpr MenuItem items[] = {
    { 0, "&File", 0 },
    { 1, "&New", 0 },
    { 2, "&Pay File", 100 },
    { 2, "&W2", 105 },
    { 1, "&Open...", 110 },
    { 1, "&Save", 120 },
    { 1, "Save &as...", 130 },
    { 1, nullptr, 0 },
    { 1, "&Print...", 140 },
    { 1, "P&rinter setup...", 145 },
    { 1, nullptr, 0 },
    { 1, "E&xit\tALT+F4", 150 },
    { 0, "&Calc", 0 },
    { 1, "&Pay Calculation", 300 },
    { 1, "&W2 Calculation", 310 },
    { 0, "&Window", 0 },
    { 1, "&Cascade", 24361 },
    { 1, "&Tile vertical", 24362 },
    { 1, "Tile &horizontal", 24363 },
    { 1, "Arrangr &icons", 24364 },
    { 0, "&Help", 0 },
    { 1, "&Search", 410 },
    { 1, "&Contents", 400 },
    { 1, "&Using help", 420 },
    { 1, nullptr, 0 },
    { 1, "&About...", 430 },
};

} // namespace

const std::span<const MenuItem> MainMenu = items;
