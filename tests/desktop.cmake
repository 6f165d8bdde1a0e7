# The desktop program's windows and commands, on Qt's offscreen platform, answered through
# the program's own seam.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

add_executable(desktop_tests)
set_target_properties(desktop_tests PROPERTIES AUTOMOC ON)
target_link_libraries(desktop_tests PRIVATE tolvane_program Qt6::Test GTest::gtest)
target_include_directories(desktop_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_sources(desktop_tests PRIVATE
    platform/main.cpp
    platform/scriptedseam.h
    platform/scriptedseam.cpp
    platform/desktoptest.h
    platform/desktoptest.cpp
    platform/tdialog_test.cpp
    platform/messageboxasker_test.cpp
    shell/mdiframe_test.cpp
    shell/mdichild_test.cpp
    shell/outside_test.cpp
    commands/mdiclien_test.cpp
    dialogs/maindlg_test.cpp
    dialogs/w2dlg_test.cpp
)
gtest_discover_tests(desktop_tests DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS desktop ENVIRONMENT QT_QPA_PLATFORM=offscreen)
include(${CMAKE_CURRENT_LIST_DIR}/dialogs/faddlg.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/print/print.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/commands/fileio.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/soak/soak.cmake)
