# The checker runs as a program of its own.
add_dependencies(${target} levelcheck)
target_compile_definitions(${target} PRIVATE QUIMBO_LEVELCHECK_PATH="$<TARGET_FILE:levelcheck>")
