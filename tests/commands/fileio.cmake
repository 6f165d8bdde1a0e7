# Open, Save, Save As and Pay Calculation, through the handlers a menu click runs.
target_sources(desktop_tests PRIVATE
    commands/filetest.h
    commands/filetest.cpp
    commands/calcpay_test.cpp
    commands/fileio_test.cpp
)

# The file commands once more under a German locale: documents must not follow it.
add_test(NAME desktop_file_commands_de_DE
    COMMAND desktop_tests --gtest_filter=FileCommand*:PayCalculation*:RealDialog*:FileDialog*)
set_tests_properties(desktop_file_commands_de_DE PROPERTIES
    LABELS desktop ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=de_DE.UTF-8")
