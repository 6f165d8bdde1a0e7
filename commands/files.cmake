# The file commands (Open, Save, Save As) and Pay Calculation.
target_sources(tolvane_program PRIVATE
    ${PROJECT_SOURCE_DIR}/commands/fileio.cpp
    ${PROJECT_SOURCE_DIR}/commands/calcpay.cpp
)
