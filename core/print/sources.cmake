# Both printed pages as drawing operations.
target_sources(tolvane_core PRIVATE
    print/page.h
    print/page.cpp
    print/printout.h
    print/printout.cpp
)
