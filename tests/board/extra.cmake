# The board tests build levels from the linked level table (or from records they put in its place).
target_link_libraries(${target} PRIVATE quimbo::levels)
add_dependencies(${target} quimbo_level_data)
