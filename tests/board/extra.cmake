# The board tests build levels from the linked level table (or from records they put in its place).
# Playing the game, its harnesses wire it as the app does.
target_link_libraries(${target} PRIVATE quimbo::levels quimbo_test_wiring)
add_dependencies(${target} quimbo_level_data)
