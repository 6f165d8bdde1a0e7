# The pay file list dialog, its template and the W-2 totals command that runs it.
target_sources(tolvane_program PRIVATE
    ${PROJECT_SOURCE_DIR}/dialogs/faddlg.h
    ${PROJECT_SOURCE_DIR}/dialogs/faddlg.cpp
    ${PROJECT_SOURCE_DIR}/resources/faddlg.cpp
    ${PROJECT_SOURCE_DIR}/commands/calcw2.cpp
)
