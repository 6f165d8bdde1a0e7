# The command-enabling table and the open-document table.
target_sources(tolvane_core PRIVATE
    shell/misc.h
    shell/misc.cpp
    shell/mdichild.h
    shell/mdichild.cpp
)
