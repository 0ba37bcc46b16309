# The host's input mapping is tested on SDL events built without a window.
target_link_libraries(${target} PRIVATE quimbo_host_input)
# The HUD's tools reach the board, which is set up from the level table.
target_link_libraries(${target} PRIVATE quimbo::levels)
add_dependencies(${target} quimbo_level_data)
