#pragma once

#include <span>

// Menu 10, item for item. A popup opens a level; the items that follow at a deeper level
// are its own. A separator has no text; a popup has no command.
struct MenuItem
{
    int level;
    const char *text;
    int id; // 0 for a popup or a separator
};

extern const std::span<const MenuItem> MainMenu;
