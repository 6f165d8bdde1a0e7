/*
 * Tests whole code points, not UTF-16 halves, and answers Invalid at the first one refused.
 */
#include "platform/cp1252validator.h"

#include "core/files/codepage.h"

QValidator::State Cp1252Validator::validate(QString &input, int &) const
{
    for (char32_t c : input.toUcs4()) {
        if (c < 0x20 || c == 0x7f || Cp1252FromCodePoint(c) < 0)
            return Invalid;
    }
    return Acceptable;
}
