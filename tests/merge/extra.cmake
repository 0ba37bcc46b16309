# The merge screen points the home's guide at its items, and the guide reaches the level scene, which
# builds a level from the table. Playing the game, its harnesses wire it as the app does.
target_link_libraries(${target} PRIVATE quimbo::levels quimbo_test_wiring)
add_dependencies(${target} quimbo_level_data)
