#pragma once

#include "core/include/names.h"
#include "core/include/typedef.h"

// The program-wide state of the old program, one set for the whole run.

// The pay variables, indexed by PayVariable: the 14 inputs, the 12 results (other pay
// prompted), the federal taxable wage and the prompted double-time and holiday hours worked.
extern double V[PayVariableCount];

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
