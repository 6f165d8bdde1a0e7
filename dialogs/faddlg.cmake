# The pay file list dialog, its template and the W-2 totals command that runs it.
target_sources(tolvane_program PRIVATE
    ${PROJECT_SOURCE_DIR}/dialogs/paylistdialog.h
    ${PROJECT_SOURCE_DIR}/dialogs/paylistdialog.cpp
    ${PROJECT_SOURCE_DIR}/resources/paylisttemplate.cpp
    ${PROJECT_SOURCE_DIR}/commands/calcw2.cpp
)
