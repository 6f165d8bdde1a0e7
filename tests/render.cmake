# The renderer on Qt's offscreen platform: PDFs and pictures of both pages.
find_package(Qt6 REQUIRED COMPONENTS Gui)

add_executable(render_tests)
target_sources(render_tests PRIVATE
    render/rendermain.cpp
    render/pagerenderer_test.cpp
)
target_link_libraries(render_tests PRIVATE tolvane_render GTest::gtest)
target_include_directories(render_tests PRIVATE ${PROJECT_SOURCE_DIR})
gtest_discover_tests(render_tests DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS render ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# Pictures of both pages for the documentation: page_png OUTDIR.
add_executable(page_png render/pagepng.cpp)
target_link_libraries(page_png PRIVATE tolvane_render)
target_include_directories(page_png PRIVATE ${PROJECT_SOURCE_DIR})
