/*
 * Holds the template of dialog 2: a prompt, an edit of several lines under it, and the OK and
 * Cancel buttons below, offered to the program as the one constant that FindDialog returns.
 */
#include "resources/dialogs.h"

namespace {

const ControlTemplate commentControls[] = {
    { 1, ControlKind::PushButton, "OK", 37, 66, 50, 14, DefaultButton },
    { 2, ControlKind::PushButton, "Cancel", 107, 66, 50, 14, 0 },
    { 700, ControlKind::Edit, "", 28, 22, 137, 32, MultiLine | AutoVScroll | Border | TabStop,
      "If desired, enter a comment:" },
    { -1, ControlKind::Text, "If desired, enter a comment:", 31, 6, 98, 9, 0 },
};

} // namespace

// clang-format off
const DialogTemplate CommentDialogTemplate = {
    2, "DIALOG_3", "TLV", "MS Sans Serif", 8, 66, 93, 194, 88,
    Caption | SystemMenu | ModalFrame, commentControls,
};
// clang-format on
