# brovel_library(NAME [DEPS lib...] [PUBLIC_LIBS lib...])
# A static library made of every .cpp in the calling folder and its subfolders.
function(brovel_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# brovel_module(NAME FILE [DEPS lib...]): a plug-in module built as bin/module/FILE.
# Only the module entry is exported; the static engine code inside stays private.
function(brovel_module name file)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} MODULE ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES
        PREFIX "" SUFFIX "" OUTPUT_NAME ${file}
        LIBRARY_OUTPUT_DIRECTORY ${BROVEL_MODULE_DIR}
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,-Bsymbolic -Wl,--no-undefined)
endfunction()

# brovel_program(NAME SOURCES... [DEPS lib...]): an executable that exports only
# the module entry, so modules see the program's GLibInterfaceInitProc and nothing else.
function(brovel_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_link_options(${name} PRIVATE -Wl,--dynamic-list=${CMAKE_SOURCE_DIR}/cmake/exports.list)
endfunction()

# brovel_test(NAME SOURCES... [DEPS lib...]): a GoogleTest program run by CTest.
function(brovel_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_options(${name} PRIVATE -Wl,--dynamic-list=${CMAKE_SOURCE_DIR}/cmake/exports.list)
    # Every test runs under "cmake -E env" with these variables: a list given as the
    # ENVIRONMENT property does not survive test discovery (only its first entry arrives).
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
        "${CMAKE_COMMAND};-E;env;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;BROVEL_SOURCE_DIR=${CMAKE_SOURCE_DIR};BROVEL_BINARY_DIR=${CMAKE_BINARY_DIR}")
    # Every parameterised suite names its cases, so the names are kept as they are rather
    # than followed by a dump of the parameter's bytes.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endfunction()

# brovel_bench(NAME SOURCES... [DEPS lib...]): a Google Benchmark program in bin/bench/.
function(brovel_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# brovel_fuzz(NAME SOURCE [DEPS lib...] [CORPUS dir]): a libFuzzer target in fuzz/.
function(brovel_fuzz name source)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()
