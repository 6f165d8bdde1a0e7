#pragma once

// Names for the numbers the program's rules speak in. Plain enums, so each name is the very
// int the old code passed and compared: HolidayPay is index 20 of V, FileSaveAs is Option 2
// of File.

// The pay variables, V's indexes: the worksheet's 14 inputs, its 12 results, then the
// federal taxable wage and the two prompted hours. A pay file holds all 29 in this order.
enum PayVariable {
    StraightHours, // 0
    OvertimeHours,
    HolidayHours,
    SickHours, // vacation and sick hours
    HourlyWage,
    ShiftDifferentialPct,
    FilingStatus, // 1 single, 2 married
    Allowances,
    NonTaxableDeduction,
    NonTaxableDeductionPct,
    StateTaxPct,
    LocalTaxPct,
    TaxableDeduction,
    PayPeriod, // 13: 1 weekly, 2 biweekly, 3 semimonthly
    StateTax, // 14, the first result
    LocalTax,
    FICA,
    IncomeTax,
    StraightPay,
    OvertimePay,
    HolidayPay,
    SickPay,
    ShiftPay,
    OtherPay, // prompted
    GrossPay,
    NetPay, // 25, the last result
    FederalTaxableWage,
    DoubleTimeHours, // prompted
    HolidayHoursWorked, // 28, prompted
    PayVariableCount
};

// The worksheet's slots: V[StraightHours + i] is input slot i, V[StateTax + j] result slot j.
inline constexpr int PayInputCount = PayPeriod + 1;
inline constexpr int PayResultCount = NetPay - StateTax + 1;

// The two kinds of document: a pay document (worksheet, pay file, pay report) and a W-2
// document (form, W-2 file, W-2 page). File's FileType, the open-document table's
// WindowType and the printout's FileType.
enum DocumentKind { PayDocumentKind = 1, W2DocumentKind = 2 };

// File's Option: read a document; write it; write it, asking first before a file is replaced.
enum FileOption { FileOpen = 0, FileSave = 1, FileSaveAs = 2 };

// What File and ReadPayFile return. A read gives the kind of document it read, so that an
// outcome is also the document's kind; a write gives whether it wrote.
enum FileOutcome {
    NothingRead = 0,
    PayFileRead = PayDocumentKind,
    W2FileRead = W2DocumentKind,
    W2FileSkipped = W2DocumentKind, // ReadPayFile: a W-2 file, left unread
    NotWritten = 0,
    FileWritten = 1,
};

// UpdateBuffer's Option: which worksheet slots are written from V.
enum UpdateBufferOption { BufferInputs = 0, BufferResults = 1, BufferAll = 2 };

// UpdateVariables' Option: which of V is read from the worksheet's slots.
enum UpdateVariablesOption { VariablesFromInputs = 0, VariablesFromAll = 1 };

// The menu's command ids, each named after its handler (CmdCalcPay runs CmCalcPay).
enum CommandId {
    CmdPayFileNew = 100,
    CmdW2FileNew = 105,
    CmdFileOpen = 110,
    CmdSave = 120,
    CmdSaveAs = 130,
    CmdFilePrint = 140,
    CmdFilePrinterSetup = 145,
    CmdFileExit = 150,
    CmdCalcPay = 300,
    CmdCalcW2 = 310,
    CmdHelpContents = 400,
    CmdHelpSearch = 410, // no handler
    CmdUsingHelp = 420, // no handler
    CmdHelpAbout = 430,
    // The framework's window commands.
    CmdCascadeChildren = 24361,
    CmdTileChildrenVertical = 24362,
    CmdTileChildrenHorizontal = 24363,
    CmdArrangeIcons = 24364,
};

// The dialog templates by number, and the names the resource name table gives three of them.
enum DialogId {
    AboutDialogId = 1,
    CommentDialogId = 2,
    W2DialogId = 6,
    WorksheetDialogId = 40,
    FileListDialogId = 50,
};
inline constexpr const char *AboutDialogName = "DIALOG_1";
inline constexpr const char *CommentDialogName = "DIALOG_3";
inline constexpr const char *W2DialogName = "DIALOG_7";
