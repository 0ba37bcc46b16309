# The board is set up from the level table.
target_link_libraries(${name} PRIVATE quimbo::levels)
add_dependencies(${name} quimbo_level_data)
