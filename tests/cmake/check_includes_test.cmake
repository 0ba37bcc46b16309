# The include check over a small tree with known faults: it must fail and name each fault, and nothing
# else, by file, line and rule.
#   cmake -DSCRIPT=<check_includes.cmake> -DFIXTURE=<tree> -P check_includes_test.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -P ${SCRIPT}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with forbidden includes:\n${out}${err}")
endif()

set(core "src/core may include only core/, eng/, formats/")
set(expected
  "core/reaches_up.cpp:6: includes \"level/scene_game.h\": ${core}"
  "core/reaches_up.cpp:7: includes \"home/scene_home.h\": ${core}"
  # The board's pending exceptions are the board's alone.
  "core/reaches_up.cpp:8: includes \"events/boards/layer_monopoly.h\": ${core}"
  "core/relative.cpp:1: includes \"../board/bubble.h\": ${core}"
  "eng/knows_game.cpp:2: includes \"core/game_app.h\": src/eng may include only eng/"
  "formats/uses_engine.h:3: includes \"eng/base/geometry.h\": src/formats may include only formats/"
  "data/table.cpp:2: includes \"core/text_table.h\": src/data may include only data/, formats/, eng/"
  "board/reaches_home.cpp:2: includes \"home/scene_home.h\": src/board may include only board/, core/"
  "home/uses_app.cpp:2: includes \"app/composition.h\": src/home may not include app/")

set(missing "")
foreach(line IN LISTS expected)
  string(FIND "${err}" "${FIXTURE}/${line}" at)
  if(at EQUAL -1)
    string(APPEND missing "  ${line}\n")
  endif()
endforeach()
string(REGEX MATCHALL "[^\n]*: includes \"[^\n]*" reported "${err}")
list(LENGTH reported reportedCount)
list(LENGTH expected expectedCount)
if(missing OR NOT reportedCount EQUAL expectedCount)
  message(FATAL_ERROR "expected ${expectedCount} faults, got ${reportedCount}; not reported:\n${missing}"
    "the check said:\n${err}")
endif()
