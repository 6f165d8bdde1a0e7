/*
 * Keeps an enable flag for menu commands in a small mutable table and answers from it whether a
 * command can be chosen. Writing and asking both scan for the id, so row positions matter to no
 * lookup. An id without a row falls through to a fixed answer that no call can change.
 */
#include "core/documents/commandenabling.h"

#include "core/include/names.h"

namespace {

// Must stay equal to the initial rows of the live table below, or a reset would leave other flags
// than a fresh start.
constexpr MenuEnableRow startRows[11] = {
    { CmdPayFileNew, 1 },   { CmdFileOpen, 1 },         { CmdSave, 0 },     { CmdSaveAs, 0 },
    { CmdFilePrint, 0 },    { CmdFilePrinterSetup, 1 }, { CmdFileExit, 1 }, { CmdCalcPay, 0 },
    { CmdHelpContents, 1 }, { CmdHelpAbout, 1 },        { CmdCalcW2, 0 },
};

} // namespace

MenuEnableRow MENUID_MENUENABLEFLAG[11] = {
    { CmdPayFileNew, 1 },   { CmdFileOpen, 1 },         { CmdSave, 0 },     { CmdSaveAs, 0 },
    { CmdFilePrint, 0 },    { CmdFilePrinterSetup, 1 }, { CmdFileExit, 1 }, { CmdCalcPay, 0 },
    { CmdHelpContents, 1 }, { CmdHelpAbout, 1 },        { CmdCalcW2, 0 },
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
    switch (id) {
    case CmdW2FileNew:
    case CmdCascadeChildren:
    case CmdTileChildrenVertical:
    case CmdTileChildrenHorizontal:
    case CmdArrangeIcons:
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
