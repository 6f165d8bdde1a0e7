#include "resources/dialogs.h"

namespace {

constexpr unsigned button = TabStop;

// The list boxes and the pattern field are not in the template: the dialog creates them
// itself, placed in pixels.
const ControlTemplate fileListControls[] = {
    { 4070, ControlKind::PushButton, "ADD", 11, 132, 44, 16, button },
    { 4075, ControlKind::PushButton, "DELETE", 96, 132, 44, 16, button },
    { 1, ControlKind::PushButton, "DONE", 176, 132, 44, 16, button | DefaultButton },
    { 2, ControlKind::PushButton, "CANCEL", 256, 132, 44, 16, button },
    { -1, ControlKind::Text, "File &Name:", 7, 4, 62, 12, 0 },
    { 4060, ControlKind::Text, "", 106, 16, 85, 16, 0, "Current directory" },
    { -1, ControlKind::Text, "File List", 206, 16, 61, 13, 0 },
    { -1, ControlKind::Text, "Directories:", 104, 3, 62, 12, 0 },
};

} // namespace

// clang-format off
const DialogTemplate FileListDialogTemplate = {
    50, nullptr, "W2 Pay File Add & Deletion", "MS Sans Serif", 8, 27, 16, 310, 155,
    Caption | SystemMenu, fileListControls,
};
// clang-format on
