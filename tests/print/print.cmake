# The print command and the comment dialog, checked in the PDFs they make.
target_sources(desktop_tests PRIVATE
    print/fileprint_test.cpp
    dialogs/comment_test.cpp
)
target_compile_definitions(desktop_tests PRIVATE TOLVANE_CLI="$<TARGET_FILE:tolvane-cli>")
add_dependencies(desktop_tests tolvane-cli)

# Printing to a print queue of a private print server, started by the tests themselves.
add_executable(cups_tests)
set_target_properties(cups_tests PROPERTIES AUTOMOC ON)
target_link_libraries(cups_tests PRIVATE tolvane_program GTest::gtest)
target_include_directories(cups_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_sources(cups_tests PRIVATE
    platform/main.cpp
    platform/scriptedseam.cpp
    platform/desktoptest.cpp
    print/cups_test.cpp
)
target_compile_definitions(cups_tests PRIVATE
    PRIVATE_CUPSD="${CMAKE_CURRENT_LIST_DIR}/private-cupsd")
gtest_discover_tests(cups_tests DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS cups TIMEOUT 180 ENVIRONMENT QT_QPA_PLATFORM=offscreen)
