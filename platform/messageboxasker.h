#pragma once

#include "core/asker.h"

// A real message box captioned "Tolvane", without an owner window, as the old program showed.
class MessageBoxAsker final : public Asker
{
public:
    Answer messageBox(std::string_view text, Buttons buttons) override;
};
