# What the package tells a desktop, checked on an installation staged in a temporary folder.
add_test(NAME packaging COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check-metadata
         ${PROJECT_BINARY_DIR})
set_tests_properties(packaging PROPERTIES LABELS packaging TIMEOUT 120)
