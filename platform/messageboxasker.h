#pragma once

#include "core/asker.h"

// A real message box captioned "Tolvane", without an owner window, as the old program showed.
// The file and the reason stand in its informative text, as "FILE: REASON".
class MessageBoxAsker final : public Asker
{
private:
    Answer answer(const Message &message) override;
};
