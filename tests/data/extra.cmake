# These tests read the level table linked into the program, and run the generator that made it.
target_link_libraries(${target} PRIVATE quimbo::levels quimbo_levelgen)
add_dependencies(${target} quimbo_level_data)
target_compile_definitions(${target} PRIVATE QUIMBO_LEVELS_BIN="${CMAKE_BINARY_DIR}/src/data/levels.bin")
