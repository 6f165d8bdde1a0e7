# The pay file list dialog's rules, run in real temporary directories.
target_sources(core_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/paylist/rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paylist/dialog_test.cpp
)
