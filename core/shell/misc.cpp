/*
 * Holds an on/off flag for menu commands, which SetMenuArray changes, MenuEnabled reads and
 * ResetMenuArray restores.
 */
#include "core/shell/misc.h"

namespace {

// Must match the initial rows of MENUID_MENUENABLEFLAG, or a reset would give a different state
// from program start.
constexpr MenuEnableRow startRows[11] = {
    { 100, 1 }, { 110, 1 }, { 120, 0 }, { 130, 0 }, { 140, 0 }, { 145, 1 },
    { 150, 1 }, { 300, 0 }, { 400, 1 }, { 430, 1 }, { 310, 0 },
};

} // namespace

MenuEnableRow MENUID_MENUENABLEFLAG[11] = {
    { 100, 1 }, { 110, 1 }, { 120, 0 }, { 130, 0 }, { 140, 0 }, { 145, 1 },
    { 150, 1 }, { 300, 0 }, { 400, 1 }, { 430, 1 }, { 310, 0 },
};

void SetMenuArray(int MENU_ID, int MENU_ENABLE_FLAG)
{
    for (MenuEnableRow &row : MENUID_MENUENABLEFLAG) {
        if (row.Id == MENU_ID) {
            row.Flag = static_cast<short>(MENU_ENABLE_FLAG);
            return;
        }
    }
}

bool MenuEnabled(int id)
{
    for (const MenuEnableRow &row : MENUID_MENUENABLEFLAG) {
        if (row.Id == id)
            return row.Flag != 0;
    }
    // These ids have no row, so they are always on and SetMenuArray, which ignores unknown ids,
    // cannot turn them off.
    switch (id) {
    case 105:
    case 24361:
    case 24362:
    case 24363:
    case 24364:
        return true;
    default:
        return false;
    }
}

void ResetMenuArray()
{
    for (int i = 0; i < 11; ++i)
        MENUID_MENUENABLEFLAG[i] = startRows[i];
}
