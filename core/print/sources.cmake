# Both printed pages as drawing operations.
target_sources(tolvane_core PRIVATE
    print/page.h
    print/page.cpp
    print/print.h
    print/print.cpp
    print/register.h
    print/register.cpp
)
