# The kill trials run the built app itself in child processes; the rows that win a level find their
# shots with the level checker's aim, playing the game in this program as the app wires it.
target_sources(${target} PRIVATE ${dir}/level_win_script.cpp)
target_link_libraries(${target} PRIVATE quimbo_composition levelcheck_aim quimbo::levels)
add_dependencies(${target} quimbo quimbo_assets)
