# The command-enabling table and the open-document table.
target_sources(tolvane_core PRIVATE
    documents/commandenabling.h
    documents/commandenabling.cpp
    documents/documenttable.h
    documents/documenttable.cpp
)
