# The pay file list dialog and the W-2 totals command, in real temporary directories.
target_sources(desktop_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../core/support.h
    ${CMAKE_CURRENT_LIST_DIR}/../core/support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fadtest.h
    ${CMAKE_CURRENT_LIST_DIR}/fadtest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paylistdialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../commands/calcw2_test.cpp
)
