# Keyboard use and what a screen reader reads, on the desktop tests' offscreen platform.
target_sources(desktop_tests PRIVATE a11y/keyboard_test.cpp)
