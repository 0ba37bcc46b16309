# The sound synthesiser under test, its list, and the built resource root it fills.
target_link_libraries(${target} PRIVATE quimbo_soundgen PkgConfig::SDL2 PkgConfig::SDL2_MIXER)
add_dependencies(${target} soundgen quimbo_assets)
target_compile_definitions(${target} PRIVATE
  QUIMBO_SOUND_LIST="${PROJECT_SOURCE_DIR}/assets/sounds/sounds.txt"
  QUIMBO_SOUNDGEN_PATH="$<TARGET_FILE:soundgen>"
  QUIMBO_GAME_SOURCES="${PROJECT_SOURCE_DIR}/src")
