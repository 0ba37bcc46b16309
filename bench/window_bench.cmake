# The game runs as a new player's first start, which opens level 1 from the level table, wired as
# the app wires it.
target_link_libraries(${name} PRIVATE quimbo_composition quimbo::levels)
add_dependencies(${name} quimbo_level_data)
