# The desktop program end to end: real key presses and clicks under a private X server. A
# dialog a flow waits for that does not show fails the flow.
add_test(NAME e2e COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run-e2e
         --build ${PROJECT_BINARY_DIR} --shots ${PROJECT_BINARY_DIR}/e2e-shots)
# It shares nothing with the other tests (its own X server, buses and home) and takes the
# longest: a parallel run starts it first.
set_tests_properties(e2e PROPERTIES LABELS e2e TIMEOUT 600 COST 1000)
