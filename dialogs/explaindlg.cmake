# How the figures of a worksheet were made: the window that shows it and the command.
target_sources(tolvane_program PRIVATE
    ${PROJECT_SOURCE_DIR}/dialogs/explaindlg.h
    ${PROJECT_SOURCE_DIR}/dialogs/explaindlg.cpp
    ${PROJECT_SOURCE_DIR}/commands/explain.cpp
)
