# The command-enabling table and the open-document table.
target_sources(core_tests PRIVATE
    documents/commandenabling_test.cpp
    documents/documenttable_test.cpp
)
