# The jackpot scene reaches the level scene (its coin-pack check), and with it the level table.
target_link_libraries(${name} PRIVATE quimbo::levels)
add_dependencies(${name} quimbo_level_data)
