# The command-enabling table and the open-document table.
target_sources(core_tests PRIVATE
    shell/misc_test.cpp
    shell/mdichild_test.cpp
)
