# tolvane-cli register and calc --batch: registers of pay files, batches of paychecks, JSON.
target_sources(cli_tests PRIVATE
    cli/payroll.h
    cli/payroll.cpp
    cli/register_test.cpp
    cli/batch_test.cpp
)
