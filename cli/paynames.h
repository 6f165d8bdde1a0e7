#pragma once

#include "core/include/names.h"

// The names tolvane-cli gives the 29 pay variables V[StraightHours]..V[HolidayHoursWorked] in a register, a batch and
// JSON.
inline constexpr const char *PayVariableNames[PayVariableCount] = {
    "straight_hours",
    "overtime_hours",
    "holiday_hours",
    "sick_hours",
    "hourly_wage",
    "shift_differential_pct",
    "filing_status",
    "allowances",
    "nontaxable_deduction",
    "nontaxable_deduction_pct",
    "state_tax_pct",
    "local_tax_pct",
    "taxable_deduction",
    "pay_period",
    "state_tax",
    "local_tax",
    "fica",
    "income_tax",
    "straight_pay",
    "overtime_pay",
    "holiday_pay",
    "sick_pay",
    "shift_pay",
    "other_pay",
    "gross_pay",
    "net_pay",
    "federal_taxable_wage",
    "double_time_hours",
    "holiday_hours_worked",
};

// The twelve results are V[StateTax]..V[NetPay].
inline constexpr int FirstResult = StateTax;
inline constexpr int ResultCount = PayResultCount;
