/*
 * Lays out three dialogs as constant tables and finds a dialog's template by its number or by its
 * resource name. Each table lists a dialog's controls with id, kind, text, position, size and
 * flags, and a DialogTemplate joins that table to the dialog's number, name, title, font and
 * frame. A lookup by name turns the name into a number and hands it to the lookup by number, which
 * also knows the comment and file list templates defined beside this one. The tables are constant,
 * so a lookup changes nothing and its pointer stays valid while the program runs.
 */
#include "resources/dialogs.h"

#include <cstring>

namespace {

// Captions have no tab stop, so the Tab key passes them by. They share the id -1, so none of them
// can be picked out by id; a text the program has to change needs an id of its own, as the results
// have.
constexpr unsigned label = Group;
// Flags of the fourteen inputs, ids 600 to 613. The ids run in the order of a paycheck's texts in
// scripts/golden-data.cpp: text i belongs to id 600 + i, so the first, "40", is the straight hours
// and the fifth, "10", the hourly wage of edit 604.
constexpr unsigned entry = Border | TabStop | AlignRight | MultiLine;
// Flags of the twelve results, ids 650 to 661. They are Text controls, which a user can read but
// not type into, and they start out empty. Their order, State, Local, FICA, Income and then the
// pay lines, is also that of resultLabels in scripts/golden-data.cpp.
constexpr unsigned result = AlignRight | Group;

// OK is the default button and the one control here with a tab stop, so it has the keyboard to
// itself. Both texts are centred within their own boxes, 119 and 120 units wide, and not within
// the dialog's 142, so moving a box moves its text off the middle.
const ControlTemplate aboutControls[] = {
    { 500, ControlKind::Text, "Tolvane For Windows ", 10, 5, 119, 9, AlignCentre },
    { 510, ControlKind::Text, "Version 2.0 Beta (1996 Tax Version)", 11, 16, 120, 8, AlignCentre },
    { 550, ControlKind::Icon, ":/icons/frame.png", 65, 52, 16, 16, 0 },
    { 1, ControlKind::PushButton, "OK", 62, 73, 24, 14, DefaultButton | TabStop },
};

// A caption and its field are tied by position and by the text repeated at the end of the field's
// entry: "Hourly Wage" at 16, 65 stands left of edit 604 at 110, 62, which repeats it. A changed
// caption needs the same change there. Ids count within one template: 102 is a group box here and
// a check box on the W-2 form.
const ControlTemplate worksheetControls[] = {
    { 101, ControlKind::GroupBox, "Hours", 3, 3, 342, 47, TabStop },
    { 102, ControlKind::GroupBox, "Miscellaneous", 3, 52, 342, 92, 0 },
    { 103, ControlKind::GroupBox, "Taxes Paid", 3, 147, 342, 42, 0 },
    { 104, ControlKind::GroupBox, "Compensation", 3, 191, 342, 72, 0 },

    { -1, ControlKind::Text, "Straight ", 16, 16, 86, 10, label },
    { -1, ControlKind::Text, "Overtime ", 16, 31, 86, 10, label },
    { -1, ControlKind::Text, "Holiday", 203, 16, 86, 10, label },
    { -1, ControlKind::Text, "Vacation/Sick", 203, 31, 86, 10, label },
    { -1, ControlKind::Text, "Hourly Wage", 16, 65, 86, 10, label },
    { -1, ControlKind::Text, "Shift Differential", 16, 80, 86, 10, label },
    { -1, ControlKind::Text, "Filling Status [S - 1, M - 2]", 16, 97, 86, 10, label },
    { -1, ControlKind::Text, "Non Taxable Deduction ($)", 17, 129, 86, 10, label },
    { -1, ControlKind::Text, "Non Taxable Deduction (%)", 203, 65, 86, 10, label },
    { -1, ControlKind::Text, "State Tax Percentage", 203, 80, 86, 10, label },
    { -1, ControlKind::Text, "Local Tax Percentage", 203, 97, 86, 10, label },
    { -1, ControlKind::Text, "Taxable Deduction (%)", 203, 113, 86, 10, label },
    { -1, ControlKind::Text, "Pay Period", 203, 129, 86, 10, label },
    { -1, ControlKind::Text, "Witholding Allowances", 16, 113, 86, 10, label },
    { -1, ControlKind::Text, "State", 17, 160, 86, 10, label },
    { -1, ControlKind::Text, "FICA", 203, 160, 86, 10, label },
    { -1, ControlKind::Text, "Local", 17, 173, 86, 10, label },
    { -1, ControlKind::Text, "Income", 203, 173, 86, 10, label },
    { -1, ControlKind::Text, "Straight Pay", 17, 204, 86, 10, label },
    { -1, ControlKind::Text, "Overtime Pay", 17, 219, 86, 10, label },
    { -1, ControlKind::Text, "Holiday Pay", 17, 234, 86, 10, label },
    { -1, ControlKind::Text, "Sick/Vaction Pay", 17, 249, 86, 10, label },
    { -1, ControlKind::Text, "Shift Pay", 203, 204, 86, 10, label },
    { -1, ControlKind::Text, "Other Pay", 203, 219, 86, 10, label },
    { -1, ControlKind::Text, "Gross Pay", 203, 234, 86, 10, label },
    { -1, ControlKind::Text, "Net Pay", 204, 249, 86, 10, label },

    { 600, ControlKind::Edit, "", 110, 12, 35, 13, entry, "Straight " },
    { 601, ControlKind::Edit, "", 110, 29, 35, 13, entry, "Overtime " },
    { 602, ControlKind::Edit, "", 299, 12, 34, 13, entry, "Holiday" },
    { 603, ControlKind::Edit, "", 299, 29, 34, 13, entry, "Vacation/Sick" },
    { 604, ControlKind::Edit, "", 110, 62, 35, 13, entry, "Hourly Wage" },
    { 605, ControlKind::Edit, "", 110, 78, 35, 13, entry, "Shift Differential" },
    { 606, ControlKind::Edit, "", 110, 94, 35, 13, entry, "Filling Status [S - 1, M - 2]" },
    { 607, ControlKind::Edit, "", 110, 111, 35, 13, entry, "Witholding Allowances" },
    { 608, ControlKind::Edit, "", 110, 127, 35, 13, entry, "Non Taxable Deduction ($)" },
    { 609, ControlKind::Edit, "", 299, 62, 35, 13, entry, "Non Taxable Deduction (%)" },
    { 610, ControlKind::Edit, "", 299, 78, 35, 13, entry, "State Tax Percentage" },
    { 611, ControlKind::Edit, "", 299, 94, 35, 13, entry, "Local Tax Percentage" },
    { 612, ControlKind::Edit, "", 299, 111, 35, 13, entry, "Taxable Deduction (%)" },
    { 613, ControlKind::Edit, "", 299, 127, 35, 13, entry, "Pay Period" },

    { 650, ControlKind::Text, "", 110, 158, 36, 10, result, "State" },
    { 651, ControlKind::Text, "", 110, 173, 36, 10, result, "Local" },
    { 652, ControlKind::Text, "", 301, 158, 36, 10, result, "FICA" },
    { 653, ControlKind::Text, "", 301, 173, 36, 10, result, "Income" },
    { 654, ControlKind::Text, "", 110, 204, 36, 10, result, "Straight Pay" },
    { 655, ControlKind::Text, "", 110, 219, 36, 10, result, "Overtime Pay" },
    { 656, ControlKind::Text, "", 110, 234, 36, 10, result, "Holiday Pay" },
    { 657, ControlKind::Text, "", 110, 249, 36, 10, result, "Sick/Vaction Pay" },
    { 658, ControlKind::Text, "", 301, 204, 36, 10, result, "Shift Pay" },
    { 659, ControlKind::Text, "", 301, 219, 36, 10, result, "Other Pay" },
    { 660, ControlKind::Text, "", 301, 234, 36, 10, result, "Gross Pay" },
    { 661, ControlKind::Text, "", 301, 249, 36, 10, result, "Net Pay" },
};

// Flags of the W-2's one-line fields. Their ids go up by ten but jump from 1090 to 2000, from 2090
// to 3000 and from 3090 to 4000, and the check boxes in between have ids of their own, so an id
// cannot be worked out from a field's place in the table.
constexpr unsigned w2Edit = Border | TabStop;
// Used by three fields: the control number, the employer's identification number and the
// employee's SSN. The other edits of the form take w2Edit.
constexpr unsigned w2Line = Border | TabStop | MultiLine;

// The labels and frames take no focus; the fields that follow are in tab order.
const ControlTemplate w2Controls[] = {
    { -1, ControlKind::Text, "A. Control ", 4, 4, 91, 8, 0 },
    { -1, ControlKind::Text, "Number", 17, 12, 88, 8, 0 },
    { -1, ControlKind::Text, "B. Employers ", 4, 40, 52, 8, 0 },
    { -1, ControlKind::Text, "Identification Number", 16, 48, 113, 8, 0 },
    { -1, ControlKind::Text, "C. Employers Name,", 4, 76, 104, 8, 0 },
    { -1, ControlKind::Text, "Address, and Zip", 16, 84, 104, 8, 0 },
    { -1, ControlKind::Text, "D. Employess SSN", 11, 169, 86, 8, 0 },
    { -1, ControlKind::Text, "E. Employees Name,", 4, 197, 104, 8, 0 },
    { -1, ControlKind::Text, "Address, and Zip", 16, 205, 104, 8, 0 },
    { -1, ControlKind::Text, "1. Wages, Tips,", 152, 4, 86, 8, 0 },
    { -1, ControlKind::Text, "other Compensation", 165, 12, 88, 8, 0 },
    { -1, ControlKind::Text, "2. Federal Income ", 255, 4, 82, 8, 0 },
    { -1, ControlKind::Text, "Tax Withheld", 268, 12, 60, 8, 0 },
    { -1, ControlKind::Text, "3. Social Security ", 152, 40, 92, 8, 0 },
    { -1, ControlKind::Text, "Wages", 165, 48, 56, 8, 0 },
    { -1, ControlKind::Text, "4. Social Security", 255, 40, 92, 8, 0 },
    { -1, ControlKind::Text, "Tax Witheld", 268, 48, 56, 8, 0 },
    { -1, ControlKind::Text, "5. Medicare Wages ", 152, 76, 86, 8, 0 },
    { -1, ControlKind::Text, "and Tips", 165, 84, 88, 8, 0 },
    { -1, ControlKind::Text, "6. Medicare Tax", 255, 76, 86, 8, 0 },
    { -1, ControlKind::Text, "Witheld", 268, 84, 88, 8, 0 },
    { -1, ControlKind::Text, "8. Allocated Tips", 152, 112, 86, 8, 0 },
    { -1, ControlKind::Text, "7. Social Security Tips", 255, 112, 86, 8, 0 },
    { -1, ControlKind::Text, "9. Advance EIC", 152, 140, 86, 8, 0 },
    { -1, ControlKind::Text, "Payments", 165, 148, 88, 8, 0 },
    { -1, ControlKind::Text, "10. Dependent Care ", 251, 140, 86, 8, 0 },
    { -1, ControlKind::Text, "Benifits", 267, 148, 88, 8, 0 },
    { -1, ControlKind::Text, "11. Nonqualified", 149, 176, 86, 8, 0 },
    { -1, ControlKind::Text, "Plans", 166, 184, 88, 8, 0 },
    { -1, ControlKind::Text, "12. Benifits Not Included ", 251, 176, 86, 8, 0 },
    { -1, ControlKind::Text, "Box 1", 267, 184, 88, 8, 0 },
    { -1, ControlKind::Text, "13.", 149, 212, 65, 8, 0 },
    { -1, ControlKind::Text, "14. Other", 251, 212, 60, 8, 0 },
    { -1, ControlKind::Text, "15.", 150, 243, 16, 8, 0 },
    { -1, ControlKind::Text, "Employee", 179, 253, 34, 8, 0 },
    { -1, ControlKind::Text, "Plan", 274, 254, 34, 8, 0 },
    { -1, ControlKind::Text, "Compensation", 179, 275, 48, 8, 0 },
    { -1, ControlKind::Text, "16(a). State", 4, 290, 55, 8, 0 },
    { -1, ControlKind::Text, "16(b). Employers ", 65, 290, 85, 8, 0 },
    { -1, ControlKind::Text, "State I.D. No.", 94, 298, 60, 8, 0 },
    { -1, ControlKind::Text, "17. State Wages", 168, 290, 85, 8, 0 },
    { -1, ControlKind::Text, "Tips, ETC.", 185, 298, 40, 8, 0 },
    { -1, ControlKind::Text, "18. State Income", 255, 290, 85, 8, 0 },
    { -1, ControlKind::Text, "Tax", 272, 298, 40, 8, 0 },
    { -1, ControlKind::Text, "19. Locality", 4, 345, 65, 8, 0 },
    { -1, ControlKind::Text, "Name", 20, 353, 40, 8, 0 },
    { -1, ControlKind::Text, "20. Local Wages", 78, 345, 65, 8, 0 },
    { -1, ControlKind::Text, "Tips, ETC.", 95, 353, 40, 8, 0 },
    { -1, ControlKind::Text, "21. Local Income", 168, 347, 70, 8, 0 },
    { -1, ControlKind::Text, "Tax", 186, 353, 40, 8, 0 },
    { -1, ControlKind::Frame, nullptr, 16, 94, 130, 51, 0 },
    { -1, ControlKind::Frame, nullptr, 16, 215, 130, 51, 0 },
    { -1, ControlKind::Frame, nullptr, 166, 240, 152, 45, 0 },

    { 1000, ControlKind::Edit, "", 16, 22, 50, 13, w2Line, "A. Control Number" },
    { 1010, ControlKind::Edit, "", 16, 60, 50, 13, w2Line, "B. Employers Identification Number" },
    { 1020, ControlKind::Edit, "", 22, 99, 115, 14, w2Edit, "C. Employers Name" },
    { 1030, ControlKind::Edit, "", 22, 113, 115, 14, w2Edit, "C. Employers Address" },
    { 1040, ControlKind::Edit, "", 22, 127, 50, 14, w2Edit, "C. Employers City" },
    { 1050, ControlKind::Edit, "", 75, 127, 10, 14, w2Edit, "C. Employers State" },
    { 1060, ControlKind::Edit, "", 89, 127, 48, 14, w2Edit, "C. Employers Zip" },
    { 1070, ControlKind::Edit, "", 16, 179, 62, 14, w2Line, "D. Employess SSN" },
    { 1080, ControlKind::Edit, "", 22, 220, 50, 14, w2Edit, "E. Employees First Name" },
    { 1090, ControlKind::Edit, "", 75, 220, 10, 14, w2Edit, "E. Employees Middle Initial" },
    { 2000, ControlKind::Edit, "", 89, 220, 48, 14, w2Edit, "E. Employees Last Name" },
    { 2010, ControlKind::Edit, "", 22, 234, 115, 14, w2Edit, "E. Employees Address" },
    { 2020, ControlKind::Edit, "", 22, 248, 50, 14, w2Edit, "E. Employees City" },
    { 2030, ControlKind::Edit, "", 75, 248, 10, 14, w2Edit, "E. Employees State" },
    { 2040, ControlKind::Edit, "", 89, 248, 48, 14, w2Edit, "E. Employees Zip" },
    { 2050, ControlKind::Edit, "", 166, 22, 50, 14, w2Edit, "1. Wages, Tips, other Compensation" },
    { 2060, ControlKind::Edit, "", 268, 22, 50, 14, w2Edit, "2. Federal Income Tax Withheld" },
    { 2070, ControlKind::Edit, "", 166, 58, 50, 14, w2Edit, "3. Social Security Wages" },
    { 2080, ControlKind::Edit, "", 268, 58, 50, 14, w2Edit, "4. Social Security Tax Witheld" },
    { 2090, ControlKind::Edit, "", 166, 94, 50, 14, w2Edit, "5. Medicare Wages and Tips" },
    { 3000, ControlKind::Edit, "", 268, 94, 50, 14, w2Edit, "6. Medicare Tax Witheld" },
    // Each of boxes 7, 8 and 9 sits under its own label: the edit of A_EIC under
    // "9. Advance EIC", of A_Tips under "8. Allocated Tips", of SS_Tips under
    // "7. Social Security Tips".
    { 3010, ControlKind::Edit, "", 166, 158, 50, 14, w2Edit, "9. Advance EIC Payments" },
    { 3020, ControlKind::Edit, "", 166, 122, 50, 14, w2Edit, "8. Allocated Tips" },
    { 3030, ControlKind::Edit, "", 268, 122, 50, 14, w2Edit, "7. Social Security Tips" },
    { 3040, ControlKind::Edit, "", 268, 158, 50, 14, w2Edit, "10. Dependent Care Benifits" },
    { 3050, ControlKind::Edit, "", 166, 194, 50, 14, w2Edit, "11. Nonqualified Plans" },
    { 3060, ControlKind::Edit, "", 268, 194, 50, 14, w2Edit, "12. Benifits Not Included Box 1" },
    { -1, ControlKind::Edit, "", 166, 222, 50, 14, w2Edit, "13." },
    { 3070, ControlKind::Edit, "", 268, 222, 50, 14, w2Edit, "14. Other" },
    { 104, ControlKind::CheckBox, "Statuary", 168, 243, 50, 8, TabStop },
    { 102, ControlKind::CheckBox, "Deceased", 217, 243, 44, 8, TabStop },
    { 105, ControlKind::CheckBox, "Pension", 262, 243, 40, 8, TabStop },
    { 103, ControlKind::CheckBox, "Deffered", 168, 265, 45, 8, TabStop },
    { 3080, ControlKind::Edit, "", 16, 308, 15, 14, w2Edit, "16(a). State" },
    { 3090, ControlKind::Edit, "", 94, 308, 50, 14, w2Edit, "16(b). Employers State I.D. No." },
    { 4000, ControlKind::Edit, "", 185, 308, 50, 14, w2Edit, "17. State Wages Tips, ETC." },
    { 4010, ControlKind::Edit, "", 272, 308, 50, 14, w2Edit, "18. State Income Tax" },
    { 4020, ControlKind::Edit, "", 16, 363, 50, 14, w2Edit, "19. Locality Name" },
    { 4030, ControlKind::Edit, "", 94, 363, 50, 14, w2Edit, "20. Local Wages Tips, ETC." },
    { 4040, ControlKind::Edit, "", 185, 363, 50, 14, w2Edit, "21. Local Income Tax" },
};

} // namespace

// clang-format off
const DialogTemplate AboutDialogTemplate = {
    1, "DIALOG_1", "About Tolvane", "System", 10, 92, 60, 142, 92,
    Caption | SystemMenu | ModalFrame, aboutControls,
};

const DialogTemplate W2DialogTemplate = {
    6, "DIALOG_7", "Tolvane W-2", "Courier New", 8, 0, 0, 341, 275,
    ChildWindow | Caption | VerticalScrollBar, w2Controls,
};

// Has neither a resource name nor a title, so it can be found by its number, 40, and not by name.
// It needs no scroll bar: the lowest group box starts at 191 and is 72 high, which ends at 263,
// inside the window's 268.
const DialogTemplate WorksheetDialogTemplate = {
    40, nullptr, nullptr, "Times New Roman", 8, 0, 0, 348, 268,
    ChildWindow, worksheetControls,
};
// clang-format on

const DialogTemplate *FindDialog(int id)
{
    // One template a line.
    // clang-format off
    const DialogTemplate *const templates[] = {
        &AboutDialogTemplate,
        &W2DialogTemplate,
        &WorksheetDialogTemplate,
        &FileListDialogTemplate,
        &CommentDialogTemplate,
    };
    // clang-format on
    for (const DialogTemplate *t : templates) {
        // The five numbers, 1, 6, 40, 50 and 2, differ, so the order of the list does not matter.
        // With a number used twice, the template listed later could not be reached.
        if (t->id == id)
            return t;
    }
    // A number without a template is an ordinary answer and not an error, so a caller has to test
    // for null before it uses the result. A new template stays unknown to both lookups until it is
    // in the list above.
    return nullptr;
}

// Works in two steps, name to number and number to template, so both overloads give the same
// object: "DIALOG_3" becomes 2 and then the comment dialog. Passing nullptr selects this overload,
// since nullptr does not convert to int.
const DialogTemplate *FindDialog(const char *name)
{
    // The resource name table.
    constexpr struct
    {
        // Has to equal the name inside the template itself. The worksheet and the file list have a
        // null name there and therefore no row here.
        const char *name;
        // Has to equal the template's own number. If that is changed in one place alone, the name
        // is still found here but the lookup by number gives null.
        int id;
    } names[] = { { "DIALOG_1", 1 }, { "DIALOG_3", 2 }, { "DIALOG_7", 6 } };
    // The rows are tried from the top and the first equal name wins, so a name should stand here
    // once.
    for (const auto &n : names) {
        // The null test comes first because strcmp must not be given a null pointer. The
        // comparison is exact and minds the case: "dialog_7" finds nothing.
        if (name && std::strcmp(name, n.name) == 0)
            return FindDialog(n.id);
    }
    // Reached for a null name as well as for an unknown one; the caller cannot tell the two apart.
    return nullptr;
}
