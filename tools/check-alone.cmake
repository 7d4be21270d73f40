# Checks that every C++ source and header of the tree compiles on its own. The test build compiles
# its sources in unity batches, where a file that lacks an include still compiles when a file
# before it in its batch included what it uses; a build without batches then fails. This reads the
# build's compile_commands.json and compiles, syntax only, each with its own target's flags:
#   1. every source but those the build already compiled alone (the first of each batch and the
#      sources outside batches);
#   2. every header beside a source that no source includes first (a module's .cpp includes its
#      own header first, so checking the .cpp checks the header), with the flags of a source that
#      includes it.
# The compiles run side by side through ninja, and through ccache where there is one, so a second
# run, in this clone or another, compiles only what changed.
#
#   cmake -DBUILD_DIR=<build folder> [-DJOBS=<n>] [-DSOURCE_DIR=<tree>] -P tools/check-alone.cmake
# (the tree is the folder above this file unless named).
cmake_minimum_required(VERSION 3.25)

if(NOT BUILD_DIR)
    message(FATAL_ERROR "usage: cmake -DBUILD_DIR=<build folder> [-DJOBS=<n>] -P check-alone.cmake")
endif()
get_filename_component(BUILD_DIR ${BUILD_DIR} ABSOLUTE)
if(NOT SOURCE_DIR)
    set(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/..)
endif()
get_filename_component(SOURCE_DIR ${SOURCE_DIR} ABSOLUTE)
find_program(NINJA NAMES ninja ninja-build REQUIRED)
find_program(CCACHE ccache)

# A file of the tree: below the source folder, not a file the build wrote.
function(of_tree out path)
    set(${out} FALSE PARENT_SCOPE)
    if(path MATCHES "^${SOURCE_DIR}/" AND NOT path MATCHES "^${BUILD_DIR}/")
        set(${out} TRUE PARENT_SCOPE)
    endif()
endfunction()

# 1. The sources and their commands; a batch's sources take the batch's command.
if(NOT EXISTS ${BUILD_DIR}/compile_commands.json)
    message(FATAL_ERROR "check-alone: no compile_commands.json in ${BUILD_DIR}: configure it first")
endif()
file(READ ${BUILD_DIR}/compile_commands.json database)
string(JSON entries LENGTH "${database}")
math(EXPR last "${entries} - 1")
set(sources)     # every source of the tree the build compiles, once
set(compiledAlone)
foreach(index RANGE ${last})
    string(JSON entry GET "${database}" ${index})
    string(JSON directory GET "${entry}" directory)
    string(JSON command GET "${entry}" command)
    string(JSON file GET "${entry}" file)
    # The compile without its output and input: "... -o <object> -c <source>".
    string(REGEX REPLACE " -o [^ ]+ -c [^ ]+$" "" flags "${command}")
    if(flags STREQUAL command)
        message(FATAL_ERROR "check-alone: a command of ${file} that does not end in -o ... -c ...")
    endif()
    if(file MATCHES "/Unity/unity_[0-9]+_cxx\\.cxx$")
        file(STRINGS ${file} lines REGEX "^#include \"")
        list(TRANSFORM lines REPLACE "^#include \"(.*)\"$" "\\1")
        list(GET lines 0 first)
        list(APPEND compiledAlone ${first})
    else()
        set(lines ${file})
        list(APPEND compiledAlone ${file})
    endif()
    foreach(source ${lines})
        of_tree(mine ${source})
        if(mine AND NOT DEFINED flags_${source})
            list(APPEND sources ${source})
            set(directory_${source} ${directory})
            set(flags_${source} "${flags}")
        endif()
    endforeach()
endforeach()

# 2. The headers beside the sources, and who includes each: first, or at all.
set(headers)
set(folders ${sources})
list(TRANSFORM folders REPLACE "/[^/]+$" "")
list(REMOVE_DUPLICATES folders)
foreach(folder ${folders})
    file(GLOB found ${folder}/*.h)
    list(APPEND headers ${found})
endforeach()
list(SORT headers)
foreach(source ${sources})
    get_filename_component(folder ${source} DIRECTORY)
    file(STRINGS ${source} includes REGEX "^#include [\"<]")
    list(TRANSFORM includes REPLACE "^#include [\"<]([^\">]*)[\">].*$" "\\1")
    list(TRANSFORM includes REPLACE "^.*/" "")
    set(position 0)
    foreach(name ${includes})
        if(position EQUAL 0 AND EXISTS ${folder}/${name})
            set(first_${folder}/${name} TRUE)
        endif()
        if(NOT DEFINED includer_${name} OR includerFolder_${name} STREQUAL "")
            # An includer in the header's own folder is preferred: it sees the same helpers.
            set(includer_${name} ${source})
            if(EXISTS ${folder}/${name})
                set(includerFolder_${name} ${folder})
            else()
                set(includerFolder_${name} "")
            endif()
        endif()
        math(EXPR position "${position} + 1")
    endforeach()
    if(NOT DEFINED folderSource_${folder})
        set(folderSource_${folder} ${source})
    endif()
endforeach()

# 3. The ninja file: one compile for each file to check, never up to date (ccache keeps results).
set(work ${BUILD_DIR}/alone)
file(MAKE_DIRECTORY ${work})
set(launcher)
if(CCACHE)
    set(launcher "${CCACHE} ")
endif()
set(ninja "# Written by tools/check-alone.cmake: every file below compiles on its own.\n")
string(APPEND ninja "rule alone\n"
                    "  command = cd \"$dir\" && ${launcher}$flags -w -fsyntax-only \"$file\"\n"
                    "  description = Compiling alone $out\n")
set(checked 0)
# add_check(file source extra): `file` compiled with the flags of `source` and `extra`; the step is
# named after the file, relative to the tree, so that ninja's FAILED line names it.
function(add_check file source extra)
    string(REPLACE "$" "$$" flags "${flags_${source}} ${extra}")
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    string(REGEX REPLACE "([$ :])" "$\\1" output "${shown}")
    math(EXPR number "${checked} + 1")
    set(checked ${number} PARENT_SCOPE)
    string(APPEND ninja "build ${output}: alone\n  dir = ${directory_${source}}\n"
                        "  flags = ${flags}\n  file = ${file}\n")
    set(ninja "${ninja}" PARENT_SCOPE)
endfunction()
foreach(source ${sources})
    if(NOT source IN_LIST compiledAlone)
        add_check(${source} ${source} "")
    endif()
endforeach()
set(sourcesChecked ${checked})
foreach(header ${headers})
    get_filename_component(folder ${header} DIRECTORY)
    get_filename_component(name ${header} NAME)
    if(DEFINED first_${header})
        continue()
    endif()
    if(DEFINED includer_${name})
        add_check(${header} ${includer_${name}} "-x c++")
    else()
        add_check(${header} ${folderSource_${folder}} "-x c++")
    endif()
endforeach()
file(WRITE ${work}/build.ninja "${ninja}")

set(jobs)
if(JOBS)
    set(jobs -j ${JOBS})
endif()
list(LENGTH sources sourceCount)
list(LENGTH headers headerCount)
math(EXPR headersChecked "${checked} - ${sourcesChecked}")
message(STATUS "Compiling alone ${sourcesChecked} of ${sourceCount} sources (the others compile "
               "alone in the build) and ${headersChecked} of ${headerCount} headers (the others as "
               "their source's first include)")
execute_process(COMMAND ${NINJA} -C ${work} -k 0 ${jobs} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Files above do not compile on their own (a unity batch hid what they "
                        "use): each file includes what it uses.")
endif()
