# Replays each fuzz target's corpus as an ordinary test, so the normal test run
# keeps every input that once found a fault. The replaying main is built once for all.
add_library(fuzz_replay_main OBJECT ${CMAKE_CURRENT_LIST_DIR}/replay_main.cpp)
macro(fuzz_target name)
    add_executable(replay_${name} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp $<TARGET_OBJECTS:fuzz_replay_main>)
    target_link_libraries(replay_${name} PRIVATE ${ARGN})
    set_target_properties(replay_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME fuzz_replay.${name} COMMAND replay_${name} ${CMAKE_CURRENT_LIST_DIR}/corpus/${name})
    set_tests_properties(fuzz_replay.${name} PROPERTIES TIMEOUT ${BROVEL_TEST_TIMEOUT})
endmacro()
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
