# The tools under test and the sources they compile.
add_dependencies(${target} namesc textc)
target_compile_definitions(${target} PRIVATE
  QUIMBO_NAMES_TXT="${PROJECT_SOURCE_DIR}/assets/names.txt"
  QUIMBO_NAMESC_PATH="$<TARGET_FILE:namesc>"
  QUIMBO_TEXTC_PATH="$<TARGET_FILE:textc>")
# The tools' shared file helpers.
target_link_libraries(${target} PRIVATE quimbo_tools_common)
# The readable text tables, for the coverage of every language.
target_compile_definitions(${target} PRIVATE QUIMBO_TEXTS_SOURCE_DIR="${PROJECT_SOURCE_DIR}/assets/texts")
target_compile_definitions(${target} PRIVATE QUIMBO_SCRIPTS_DIR="${PROJECT_SOURCE_DIR}/scripts")
