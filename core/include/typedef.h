#pragma once

// The shared record types of the program. Every text is a fixed array holding a
// NUL-terminated string; a field of width w has w + 1 bytes and its last byte is always NUL.

// The report comment typed in the comment dialog.
struct TTransferBuffer1
{
    char Edit[180];
};

// The pay worksheet: 14 input slots (controls 600..613) and 12 result slots (650..661).
struct TTransferBuffer2
{
    char Edit[14][10];
    char Static[12][10];
};

// The W-2 record: 35 text fields, in the order of the file and of the form's controls.
struct TTransferBuffer3
{
    char Control_Number[11];
    char Emp_ID_Number[11];
    char Emp_Name[41];
    char Emp_Street[41];
    char Emp_City[16];
    char Emp_State[3];
    char Emp_Zip[11];
    char Empe_SSN[12];
    char Empe_FName[16];
    char Empe_MI[2];
    char Empe_LName[16];
    char Empe_Street[41];
    char Empe_City[16];
    char Empe_State[3];
    char Empe_Zip[11];
    char Fed_Wage[12];
    char Fed_Tax[12];
    char SS_Wage[12];
    char SS_Tax[12];
    char Med_Wage[12];
    char Med_Tax[12];
    char A_EIC[12];
    char A_Tips[12];
    char SS_Tips[12];
    char Dep_Care_Ben[12];
    char NonQ_Plans[12];
    char Non1_Ben[12];
    char Other[12];
    char Tax_State[3];
    char State_Emp_ID[11];
    char State_Wages[12];
    char State_Tax[12];
    char Local_Name[16];
    char Local_Wages[12];
    char Local_Tax[12];
};
static_assert(sizeof(TTransferBuffer3) == 485);

// The pay file list dialog's buffer: the directory label's text.
struct TTransferBuffer4
{
    char FileName[80];
    char CurrentDirectory[80];
};

// The pay file list: the first entry that starts with NUL ends it.
struct FileListData
{
    char FileList[100][81];
};

// The most names a list holds: what a list file keeps.
inline constexpr int MaxListedFiles = 99;

// The list file a pay file list was read from or last written to, as it was then: its
// device and inode, the time of its last change and its size, and a hash of its bytes (an
// inode number is used again once its file is gone, and a change time is only as fine as
// the system's clock tick). known false for a list of no file. A save writes over an
// existing list file without a question only when it is still this one.
struct ListFileOrigin
{
    bool known = false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long changed = 0; // nanoseconds since the epoch
    unsigned long long size = 0;
    unsigned long long hash = 0;

    bool operator==(const ListFileOrigin &) const = default;
};

// One field of the W-2 record: where it lies in the record, its width in characters
// (its array holds one byte more) and how a W-2 file pads it.
struct W2Field
{
    const char *name;
    int offset;
    int width;
    bool leftAligned;
};

// The 35 fields in record order.
extern const W2Field W2Fields[35];

// The field's text array inside the record.
inline char *W2FieldText(TTransferBuffer3 &record, const W2Field &field)
{
    return reinterpret_cast<char *>(&record) + field.offset;
}
inline const char *W2FieldText(const TTransferBuffer3 &record, const W2Field &field)
{
    return reinterpret_cast<const char *>(&record) + field.offset;
}
