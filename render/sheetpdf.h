#pragma once

#include <vector>

#include <QByteArray>

#include "core/print/page.h"

// Documents of several pages, each page drawn as drawPage draws it.

enum class SheetOrientation { Portrait, Landscape };

// A PDF of pages on US Letter sheets with 0.25-inch margins, one sheet a page, turned as
// asked. Empty when it could not be made.
QByteArray sheetsPdf(const std::vector<Page> &pages, SheetOrientation orientation);
