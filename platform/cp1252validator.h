#pragma once

#include <QValidator>

// Takes only text that Windows-1252 can hold, without control characters: what the
// document files store one byte a character.
class Cp1252Validator final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};
