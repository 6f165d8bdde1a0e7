# The check of a W-2 total at DONE, the forms tolvane-cli writes opened in the desktop, and
# the worksheet's explanation beside tolvane-cli's.
target_sources(desktop_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../cli/run.h
    ${CMAKE_CURRENT_LIST_DIR}/../cli/run.cpp
    ${CMAKE_CURRENT_LIST_DIR}/w2check_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/explaindlg_test.cpp
)
target_compile_definitions(desktop_tests PRIVATE TOLVANE_CLI="$<TARGET_FILE:tolvane-cli>")
add_dependencies(desktop_tests tolvane-cli)
