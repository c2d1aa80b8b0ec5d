# One definition of each type in the whole player. At a link-time-optimised link GCC compares
# every type that two translation units define under one name, and with -Werror=odr a second,
# different definition fails the build. The engine is made of shared libraries, and the link
# of one cannot see a clash with another, so one extra link, brovel_odr_check, takes the
# objects of every engine library, the game, the player and its modules together. It needs
# no code from them: an empty main of its own comes first and is the one kept, so nothing
# calls the player's main, and what no one calls is dropped before any code is made.
#
# The engine's objects carry their intermediate code beside their machine code (fat objects),
# so each source is still compiled once; every other link uses the machine code alone.
# On by default in the sanitizer tree, which CI builds anyway; GCC only.
set(odr_default OFF)
if(BROVEL_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(odr_default ON)
endif()
option(BROVEL_ODR_CHECK "Fail the build on two different definitions of one type (GCC)" ${odr_default})

if(BROVEL_ODR_CHECK)
    add_link_options(-fno-lto)
endif()

# brovel_odr_checked(TARGET...): the targets' objects take part in the check.
function(brovel_odr_checked)
    if(NOT BROVEL_ODR_CHECK)
        return()
    endif()
    foreach(target ${ARGN})
        target_compile_options(${target} PRIVATE -flto -ffat-lto-objects)
        set_property(GLOBAL APPEND PROPERTY BROVEL_ODR_TARGETS ${target})
    endforeach()
endfunction()

# The check itself, once every checked target is known.
function(brovel_add_odr_check)
    if(NOT BROVEL_ODR_CHECK)
        return()
    endif()
    get_property(targets GLOBAL PROPERTY BROVEL_ODR_TARGETS)
    set(objects)
    foreach(target ${targets})
        list(APPEND objects $<TARGET_OBJECTS:${target}>)
    endforeach()
    # The entry object comes first, so that its empty main is the one the link keeps.
    add_library(brovel_odr_entry OBJECT ${CMAKE_SOURCE_DIR}/cmake/odr_check_entry.cpp)
    add_executable(brovel_odr_check $<TARGET_OBJECTS:brovel_odr_entry> ${objects})
    add_dependencies(brovel_odr_check ${targets})
    set_target_properties(brovel_odr_check PROPERTIES LINKER_LANGUAGE CXX
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/odr)
    # The system libraries are not linked: nothing of theirs is called. The modules and the
    # player each define the module entry, and the player its main. The types are compared as
    # the intermediate code is read in; the code made from it afterwards is thrown away, so it
    # is made unoptimised and without debugging information (else this one link costs minutes).
    target_link_options(brovel_odr_check PRIVATE -flto -Wodr -Werror=odr -O0 -g0
        -Wl,--unresolved-symbols=ignore-all -Wl,--allow-multiple-definition)
endfunction()
