# A new player's start-up opens level 1, which the board builds from the level table; the launch
# needs the game wired as the app wires it.
target_link_libraries(${name} PRIVATE quimbo_composition quimbo::levels)
add_dependencies(${name} quimbo_level_data)
