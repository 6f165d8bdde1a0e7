# The print command, its printout on the desktop and the comment dialog.
target_sources(tolvane_program PRIVATE
    ${PROJECT_SOURCE_DIR}/commands/printcmd.cpp
    ${PROJECT_SOURCE_DIR}/dialogs/comment.h
    ${PROJECT_SOURCE_DIR}/dialogs/comment.cpp
    ${PROJECT_SOURCE_DIR}/print/print.h
    ${PROJECT_SOURCE_DIR}/print/print.cpp
    ${PROJECT_SOURCE_DIR}/resources/comment.cpp
)
