# The engine's libraries are shared libraries in lib/: the player, the tools, the tests and
# the modules the player loads all use the one copy of each, so a module reports to the
# player's error sink, reaches the player's interface manager and fills the player's
# service holders, never private ones of its own.
set(BROVEL_LIBRARY_DIR ${CMAKE_BINARY_DIR}/lib)

# A shared library names every library it needs, so that a missing one fails the link rather
# than the load. Under clang's sanitizers the runtime lives in the executable alone (clang
# never puts it into a shared library), so there the check cannot hold.
set(BROVEL_LINK_COMPLETE -Wl,--no-undefined)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (BROVEL_SANITIZE OR BROVEL_FUZZ))
    set(BROVEL_LINK_COMPLETE)
endif()

# Includes are written from the repository's root ("runtime/glib_job.h"), but no library
# is given that root: each has an include root of its own that holds its own folder alone
# (a link to it), and sees the roots of the libraries it links. An include of a folder whose
# library it does not link, such as a lower layer's include of a higher one, fails to compile.
function(brovel_include_root name)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(root ${CMAKE_BINARY_DIR}/include/${name})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    target_include_directories(${name} PUBLIC ${root})
endfunction()

# The programs, modules and benchmarks sit above every library and see the whole tree (the
# tools and tests set it for their folders).
function(brovel_sees_all name)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

# brovel_library(NAME [SOURCES...] [DEPS lib...] [PRIVATE_DEPS lib...]): a shared library
# made of the given sources, or of every .cpp in the calling folder and its subfolders, except
# subfolders with a CMakeLists.txt of their own, which are libraries of their own. DEPS reach
# whoever links the library; PRIVATE_DEPS (the system libraries behind the platform layer)
# stay inside it, so their headers cannot be included anywhere else.
function(brovel_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    set(sources ${ARG_SOURCES})
    if(NOT sources)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
        file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
        foreach(source ${found})
            set(elsewhere FALSE)
            foreach(list ${own_lists})
                get_filename_component(folder ${list} DIRECTORY)
                string(FIND "${source}" "${folder}/" at)
                if(at EQUAL 0)
                    set(elsewhere TRUE)
                endif()
            endforeach()
            if(NOT elsewhere)
                list(APPEND sources ${source})
            endif()
        endforeach()
    endif()
    add_library(${name} SHARED ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    brovel_include_root(${name})
    # Calls inside a library go straight to their function, as in a static library, not
    # through the library's symbol table: inline members stay inside it, and the others are
    # bound to its own definitions. Data is still shared, one copy for the whole program.
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${BROVEL_LIBRARY_DIR}
        VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(${name} PRIVATE ${BROVEL_LINK_COMPLETE} -Wl,-Bsymbolic-functions)
    brovel_odr_checked(${name})
endfunction()

# brovel_module(NAME FILE [SOURCES...] [DEPS lib...]): a plug-in module built as
# bin/module/FILE from the given sources (all .cpp of the folder when none are given). Its
# engine code comes from the shared libraries; it exports its module entry.
function(brovel_module name file)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    set(sources ${ARG_SOURCES})
    if(NOT sources)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    add_library(${name} MODULE ${sources})
    brovel_sees_all(${name})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES
        PREFIX "" SUFFIX "" OUTPUT_NAME ${file}
        LIBRARY_OUTPUT_DIRECTORY ${BROVEL_MODULE_DIR})
    target_link_options(${name} PRIVATE ${BROVEL_LINK_COMPLETE})
    brovel_odr_checked(${name})
endfunction()

# brovel_program(NAME SOURCES... [DEPS lib...]): an executable that exports its module
# entry, GLibInterfaceInitProc, as a module does.
function(brovel_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    brovel_sees_all(${name})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_link_options(${name} PRIVATE -Wl,--dynamic-list=${CMAKE_SOURCE_DIR}/cmake/exports.list)
endfunction()

# A test program's own code is not optimised, whatever the engine it tests is built as: it is
# mostly GoogleTest's expansions, which take twice as long to build optimised and run for no
# more than moments. Nor is it instrumented by the sanitizers: the engine it calls is, and
# instrumenting those expansions took half of the check tree's build. BROVEL_SANITIZED tells
# a test that the sanitizers' run-time watches it (the compiler's own mark is now off).
set(BROVEL_TEST_CODE_OPTIONS)
if(BROVEL_SANITIZE)
    set(BROVEL_TEST_CODE_OPTIONS -fno-sanitize=all -DBROVEL_SANITIZED)
endif()
set(BROVEL_TEST_COMPILE_OPTIONS -O0 ${BROVEL_TEST_CODE_OPTIONS})

# brovel_test_pch(): GoogleTest's headers, most of what a test source costs to compile, are
# compiled once into brovel_test_pch, whose header every test program reuses. The target is an
# empty program built as the test programs are, so that its header fits theirs;
# brovel_test_pch_optimised is the same for the OPTIMISED programs.
function(brovel_test_pch)
    set(host ${CMAKE_CURRENT_BINARY_DIR}/brovel_test_pch.cpp)
    file(CONFIGURE OUTPUT ${host} CONTENT "int main() { return 0; }\n")
    foreach(pch brovel_test_pch brovel_test_pch_optimised)
        add_executable(${pch} ${host})
        target_link_libraries(${pch} PRIVATE GTest::gtest GTest::gmock)
        target_precompile_headers(${pch} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
        set_target_properties(${pch} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endforeach()
    target_compile_options(brovel_test_pch PRIVATE ${BROVEL_TEST_COMPILE_OPTIONS})
    target_compile_options(brovel_test_pch_optimised PRIVATE ${BROVEL_TEST_CODE_OPTIONS})
endfunction()

# Time limits of the tests, in seconds: a test that hangs fails at its limit (CTest kills its
# whole process tree) instead of holding the run. Each is several times the slowest test it
# covers, with the suite run eight at a time on a busy machine: 7 s for most tests (26 s in
# the sanitizer tree); 28 s for those of the SLOW programs, which run the built tools and
# player (127 s in the sanitizer tree); 81 s for a whole shuffled program.
set(BROVEL_TEST_TIMEOUT 120)
set(BROVEL_SLOW_TEST_TIMEOUT 300)
set(BROVEL_WHOLE_TEST_TIMEOUT 600)
if(BROVEL_SANITIZE)
    set(BROVEL_TEST_TIMEOUT 300)
    set(BROVEL_SLOW_TEST_TIMEOUT 900)
endif()

# brovel_test(NAME SOURCES... [DEPS lib...] [NO_PCH] [OPTIMISED] [SLOW]): a GoogleTest program
# run by CTest. NO_PCH: compile flags of its own (a system library's) keep it from the shared
# precompiled GoogleTest. OPTIMISED: its code is built as the engine is, for tests that run
# pixel models over many cases and would otherwise take minutes. SLOW: its tests run the
# built programs and get the larger time limit.
function(brovel_test name)
    cmake_parse_arguments(ARG "NO_PCH;OPTIMISED;SLOW" "" "SOURCES;DEPS" ${ARGN})
    set(timeout ${BROVEL_TEST_TIMEOUT})
    if(ARG_SLOW)
        set(timeout ${BROVEL_SLOW_TEST_TIMEOUT})
    endif()
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_OPTIMISED)
        target_compile_options(${name} PRIVATE ${BROVEL_TEST_CODE_OPTIONS})
        set(pch brovel_test_pch_optimised)
    else()
        target_compile_options(${name} PRIVATE ${BROVEL_TEST_COMPILE_OPTIONS})
        set(pch brovel_test_pch)
    endif()
    if(NOT ARG_NO_PCH)
        target_precompile_headers(${name} REUSE_FROM ${pch})
    endif()
    # Every test program may use the platform's test forms and helpers.
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} brovel_platform_testing brovel_test_main GTest::gtest GTest::gmock)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_options(${name} PRIVATE -Wl,--dynamic-list=${CMAKE_SOURCE_DIR}/cmake/exports.list)
    # Every test runs under "cmake -E env" with these variables: a list given as the
    # ENVIRONMENT property does not survive test discovery (only its first entry arrives).
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
        "${CMAKE_COMMAND};-E;env;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;BROVEL_SOURCE_DIR=${CMAKE_SOURCE_DIR};BROVEL_BINARY_DIR=${CMAKE_BINARY_DIR}")
    # Every parameterised suite names its cases, so the names are kept as they are rather
    # than followed by a dump of the parameter's bytes.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
        PROPERTIES TIMEOUT ${timeout})
    # The whole program once more in one process, in a shuffled order, so that a test that
    # leans on what an earlier one left behind fails.
    if(NOT BROVEL_SANITIZE)
        add_test(NAME ${name}.whole_shuffled
            COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                BROVEL_SOURCE_DIR=${CMAKE_SOURCE_DIR} BROVEL_BINARY_DIR=${CMAKE_BINARY_DIR}
                BROVEL_TEST_OUTPUT_DIR=${CMAKE_BINARY_DIR}/tests/whole/${name}
                $<TARGET_FILE:${name}> --gtest_shuffle --gtest_brief=1
            WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
        set_tests_properties(${name}.whole_shuffled PROPERTIES TIMEOUT ${BROVEL_WHOLE_TEST_TIMEOUT})
    endif()
endfunction()

# brovel_bench(NAME SOURCES... [DEPS lib...]): a Google Benchmark program in bin/bench/.
function(brovel_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    brovel_sees_all(${name})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# brovel_fuzz(NAME SOURCE [DEPS lib...] [CORPUS dir]): a libFuzzer target in fuzz/.
function(brovel_fuzz name source)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(${name} ${source})
    brovel_sees_all(${name})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()
