# The piggy's fill hands over to the level-won screen and its broken piggy shows on the home scene,
# which reach the level table. Playing the game, its harnesses wire it as the app does.
target_link_libraries(${target} PRIVATE quimbo::levels quimbo_test_wiring)
add_dependencies(${target} quimbo_level_data)
