# The host's input mapping is tested on SDL events built without a window.
target_link_libraries(${target} PRIVATE quimbo_host_input)
