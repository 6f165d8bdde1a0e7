# tolvane-cli print: the layouts and PDFs of both pages.
target_sources(cli_tests PRIVATE
    cli/printcmd_test.cpp
)
