#pragma once

#include <span>

// A dialog template as data: the dialog and its controls, placed in dialog units.

enum class ControlKind {
    GroupBox,
    Text, // static text; left-aligned unless styled otherwise
    Edit,
    CheckBox, // automatic check box
    PushButton,
    Frame, // black rectangle
    Icon, // text names the picture
};

enum ControlStyle : unsigned {
    AlignRight = 1u << 0,
    AlignCentre = 1u << 1,
    Border = 1u << 2,
    TabStop = 1u << 3,
    MultiLine = 1u << 4,
    DefaultButton = 1u << 5,
    Group = 1u << 6,
    AutoVScroll = 1u << 7, // with MultiLine: the text wraps and scrolls up as it grows
};

struct ControlTemplate
{
    int id; // -1 for a control the program never addresses
    ControlKind kind;
    const char *text;
    int x, y, cx, cy;
    unsigned style;
    const char *accessibleName = nullptr; // the label a field is read by
};

enum DialogStyle : unsigned {
    Caption = 1u << 0,
    SystemMenu = 1u << 1,
    VerticalScrollBar = 1u << 2,
    ChildWindow = 1u << 3,
    ModalFrame = 1u << 4,
};

struct DialogTemplate
{
    int id;
    const char *name; // the resource name it is also found by, or null
    const char *caption;
    const char *face; // the face the template asks for; the platform maps it
    int pointSize;
    int x, y, cx, cy;
    unsigned style;
    std::span<const ControlTemplate> controls; // in template order, which is the tab order
};
