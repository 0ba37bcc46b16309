# The level screens open the level scene, which builds a level from the table.
target_link_libraries(${target} PRIVATE quimbo::levels)
add_dependencies(${target} quimbo_level_data)
