# A new player's start-up opens level 1, which the board builds from the level table.
target_link_libraries(${name} PRIVATE quimbo::levels)
add_dependencies(${name} quimbo_level_data)
