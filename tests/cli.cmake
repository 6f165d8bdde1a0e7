# tolvane-cli run as a whole program: its output, files and exit statuses.
add_executable(cli_tests)
target_link_libraries(cli_tests PRIVATE tolvane_core GTest::gtest_main)
target_include_directories(cli_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(cli_tests PRIVATE TOLVANE_CLI="$<TARGET_FILE:tolvane-cli>"
                           TOLVANE_PROGRAM="$<TARGET_FILE:tolvane>"
                           TOLVANE_VERSION="${PROJECT_VERSION}")
add_dependencies(cli_tests tolvane-cli tolvane)
target_sources(cli_tests PRIVATE
    core/support.h
    core/support.cpp
    cli/run.h
    cli/run.cpp
    cli/calc_test.cpp
    cli/w2_test.cpp
    cli/output_test.cpp
    cli/text_test.cpp
    cli/loading_test.cpp
    cli/help_test.cpp
    core/golden.h
    core/golden.cpp
    cli/golden_test.cpp
)
target_compile_definitions(cli_tests PRIVATE TOLVANE_GOLDEN_DIR="${PROJECT_SOURCE_DIR}/tests/golden")
# The print command's tests.
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/cli/print.cmake)
    include(cli/print.cmake)
endif()
gtest_discover_tests(cli_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS cli)
