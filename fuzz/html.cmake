# The HTML reader through every entry point, then layout and painting. Seeded also with the
# shared HTML pages beside the checkout.
add_fuzz_target(html SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/HtmlFuzz.cpp LIBS engine
                EXTRA_CORPORA ${CMAKE_SOURCE_DIR}/../shared/data/html-seeds)
