# The long session: thousands of commands through the real handlers, in a process of its
# own so that the leak check at its end sees the session alone.
add_executable(soak_tests)
target_link_libraries(soak_tests PRIVATE tolvane_program Qt6::Test GTest::gtest)
target_include_directories(soak_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_sources(soak_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../platform/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/scriptedseam.h
    ${CMAKE_CURRENT_LIST_DIR}/../platform/scriptedseam.cpp
    ${CMAKE_CURRENT_LIST_DIR}/soak.h
    ${CMAKE_CURRENT_LIST_DIR}/soak.cpp
    ${CMAKE_CURRENT_LIST_DIR}/soak_test.cpp
)
# The sanitized build runs ten thousand commands under the leak check; the plain build's run,
# twice as fast, needs only half of them to reach every kind of command many times.
if(TOLVANE_SANITIZE)
    set(soak_commands 10000)
else()
    set(soak_commands 5000)
endif()
add_test(NAME soak COMMAND soak_tests)
set_tests_properties(soak PROPERTIES LABELS soak COST 500
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOLVANE_SOAK_COMMANDS=${soak_commands}")
