/*
 * Defines the storage behind the globals that the calculation, dialog and print code share, plus
 * the constant table describing the W-2 record. ResetGlobals clears the mutable ones and leaves
 * the table alone.
 */
#include "core/include/global.h"

#include <cstddef>
#include <cstring>

// The size must equal PayVariableCount, which the header's declaration uses; a new pay variable
// changes both.
double V[29];
double PPM;

TTransferBuffer2 TMainDlgTransferBuffer;
TTransferBuffer3 TW2TransferBuffer;
TTransferBuffer1 TCommentTransferBuffer;
TTransferBuffer4 TFADDialogTransferBuffer;
FileListData FLDB;
ListFileOrigin FLDBOrigin;

double TGross;
double TIncomeTax;
double TFICA;
double TMED;
double TStateTax;
double TLocalTax;

// clang-format off
#define W2_FIELD(name, left)                                                                       \
    W2Field { #name, static_cast<int>(offsetof(TTransferBuffer3, name)),                           \
              static_cast<int>(sizeof(TTransferBuffer3::name)) - 1, left }

// Offsets and widths come from the struct itself, so resizing a field needs no edit here: Emp_Name
// follows two 11-byte arrays, giving offset 22, and its 41 bytes give width 40. The order is kept
// by hand and must match the struct's.
const W2Field W2Fields[35] = {
    W2_FIELD(Control_Number, false), W2_FIELD(Emp_ID_Number, false), W2_FIELD(Emp_Name, true),
    W2_FIELD(Emp_Street, true),      W2_FIELD(Emp_City, true),        W2_FIELD(Emp_State, false),
    W2_FIELD(Emp_Zip, false),        W2_FIELD(Empe_SSN, false),       W2_FIELD(Empe_FName, true),
    W2_FIELD(Empe_MI, false),        W2_FIELD(Empe_LName, true),      W2_FIELD(Empe_Street, true),
    W2_FIELD(Empe_City, true),       W2_FIELD(Empe_State, false),     W2_FIELD(Empe_Zip, false),
    W2_FIELD(Fed_Wage, false),       W2_FIELD(Fed_Tax, false),        W2_FIELD(SS_Wage, false),
    W2_FIELD(SS_Tax, false),         W2_FIELD(Med_Wage, false),       W2_FIELD(Med_Tax, false),
    W2_FIELD(A_EIC, false),          W2_FIELD(A_Tips, false),         W2_FIELD(SS_Tips, false),
    W2_FIELD(Dep_Care_Ben, false),   W2_FIELD(NonQ_Plans, false),     W2_FIELD(Non1_Ben, false),
    W2_FIELD(Other, false),          W2_FIELD(Tax_State, false),      W2_FIELD(State_Emp_ID, false),
    W2_FIELD(State_Wages, false),    W2_FIELD(State_Tax, false),      W2_FIELD(Local_Name, true),
    W2_FIELD(Local_Wages, false),    W2_FIELD(Local_Tax, false),
};
// clang-format on

#undef W2_FIELD

void ResetGlobals()
{
    std::memset(V, 0, sizeof V);
    PPM = 0.0;
    std::memset(&TMainDlgTransferBuffer, 0, sizeof TMainDlgTransferBuffer);
    std::memset(&TW2TransferBuffer, 0, sizeof TW2TransferBuffer);
    std::memset(&TCommentTransferBuffer, 0, sizeof TCommentTransferBuffer);
    std::memset(&TFADDialogTransferBuffer, 0, sizeof TFADDialogTransferBuffer);
    // A NUL at the start of the first entry ends the list, so zeroed means empty.
    std::memset(&FLDB, 0, sizeof FLDB);
    // Cleared together with the list: a leftover origin would tie the emptied list to the earlier
    // file, which a save could then replace without asking.
    FLDBOrigin = ListFileOrigin {};
    TGross = TIncomeTax = TFICA = TMED = TStateTax = TLocalTax = 0.0;
}
