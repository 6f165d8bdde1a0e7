#pragma once

// The command-enabling table: which menu commands the user can choose at the moment.

// One row: a command id and its flag (1 enabled, 0 disabled).
struct MenuEnableRow
{
    short Id;
    short Flag;
};

// The eleven rows, in table order. Only Save, Save As, Print, Pay Calculation and W2
// Calculation change while the program runs; the document commands and the document
// window's release change them.
extern MenuEnableRow MENUID_MENUENABLEFLAG[11];

// Stores flag in the first row of id; an id without a row changes nothing.
void SetMenuArray(int MENU_ID, int MENU_ENABLE_FLAG);

// Whether the menu offers command id now. Ids with a row answer from the table; the others
// follow the framework's rule: New W2 and the four Window commands always have a handler,
// Help Search and Using help never, and an unknown id has none.
bool MenuEnabled(int id);

// Puts the table back to its state at start.
void ResetMenuArray();
