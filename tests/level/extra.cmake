# The level scene builds a real board, which reads the level table linked into the program.
target_link_libraries(${target} PRIVATE quimbo::levels)
add_dependencies(${target} quimbo_level_data)
