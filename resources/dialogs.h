#pragma once

#include "platform/dialogtemplate.h"

// The program's dialog templates: 1 the About box, 6 the W-2 form, 40 the pay worksheet.
extern const DialogTemplate AboutDialogTemplate;
extern const DialogTemplate CommentDialogTemplate; // 2, the comment dialog
extern const DialogTemplate W2DialogTemplate;
extern const DialogTemplate WorksheetDialogTemplate;
// 50 the pay file list.
extern const DialogTemplate FileListDialogTemplate;

// The template of a number, or null.
const DialogTemplate *FindDialog(int id);
// The template a name of the resource name table stands for ("DIALOG_7" is dialog 6), or null.
const DialogTemplate *FindDialog(const char *name);
