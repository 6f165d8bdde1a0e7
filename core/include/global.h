#pragma once

#include "core/include/typedef.h"

// The program-wide state of the old program, one set for the whole run.

// The pay variables: inputs 0..13, results 14..25, the federal taxable wage 26,
// double-time hours 27 and holiday hours worked 28 (other pay 23 is prompted).
extern double V[29];

// The pay period's length in weeks, set by every Calc.
extern double PPM;

extern TTransferBuffer2 TMainDlgTransferBuffer;
extern TTransferBuffer3 TW2TransferBuffer;
extern TTransferBuffer1 TCommentTransferBuffer;
extern TTransferBuffer4 TFADDialogTransferBuffer;
extern FileListData FLDB;
extern ListFileOrigin FLDBOrigin;

// The W-2 totals, filled by CalcW2.
extern double TGross;
extern double TIncomeTax;
extern double TFICA;
extern double TMED;
extern double TStateTax;
extern double TLocalTax;

// Puts every global above back to its state at program start (all zero).
void ResetGlobals();
