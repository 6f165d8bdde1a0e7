# The printed pages as drawing operations.
target_sources(core_tests PRIVATE
    print/page_test.cpp
    print/report_test.cpp
    print/w2print_test.cpp
    print/register_test.cpp
)
