# The kill trials run the built app itself in child processes.
target_link_libraries(${target} PRIVATE quimbo::levels)
add_dependencies(${target} quimbo quimbo_assets)
