# Reading a start list: the table count, the records and their letters.
add_fuzz_target(startlist SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/StartListFuzz.cpp LIBS startlist_file)
