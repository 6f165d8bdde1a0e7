# The pay file list dialog's rules: its boxes, pattern and directory label without a window.
target_sources(tolvane_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/paylist.h
    ${CMAKE_CURRENT_LIST_DIR}/paylist.cpp
)
