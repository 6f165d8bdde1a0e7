# The print command and the comment dialog, checked in the PDFs they make.
target_sources(desktop_tests PRIVATE
    print/print_test.cpp
    dialogs/comment_test.cpp
)
target_compile_definitions(desktop_tests PRIVATE TOLVANE_CLI="$<TARGET_FILE:tolvane-cli>")
add_dependencies(desktop_tests tolvane-cli)
