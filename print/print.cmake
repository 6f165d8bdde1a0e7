# The print command, its printout on the desktop and the comment dialog.
target_sources(tolvane_program PRIVATE
    ${PROJECT_SOURCE_DIR}/commands/fileprint.cpp
    ${PROJECT_SOURCE_DIR}/dialogs/comment.h
    ${PROJECT_SOURCE_DIR}/dialogs/comment.cpp
    ${PROJECT_SOURCE_DIR}/print/printjob.h
    ${PROJECT_SOURCE_DIR}/print/printjob.cpp
    ${PROJECT_SOURCE_DIR}/resources/commenttemplate.cpp
)
