# The floors, read from their one table, cmake/floors.txt (tests/layering/check-layers.sh checks
# the includes by it). A floor includes only its own headers and those of the floors below it, and
# its library links only the floors below it, so the libraries link in one order without a link
# group. An application folder without sources has no library yet: the floors above it link the
# floors below it instead. Sets, in the table's order:
#   QV_LIB_FLOORS   "name:library:kind" of the base library's floors QVLib/<name>, each on the one
#                   before it
#   QV_APP_FLOORS   "folder:below,below" of the application's floors Application/<folder>
#   QV_FLOOR_TESTS  "folder:kind" of the application's floors that have a test program
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/floors.txt)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/floors.txt QV_FLOOR_ROWS REGEX "^[^# \t]")
set(QV_LIB_FLOORS)
set(QV_APP_FLOORS)
set(QV_FLOOR_TESTS)
foreach(row ${QV_FLOOR_ROWS})
    string(REGEX REPLACE "[ \t]+" ";" fields "${row}")
    list(GET fields 0 floor)
    list(GET fields 1 library)
    list(GET fields 2 kind)
    list(GET fields 3 below)
    if(floor MATCHES "^QVLib/(.+)$")
        list(APPEND QV_LIB_FLOORS "${CMAKE_MATCH_1}:${library}:${kind}")
        continue()
    endif()
    if(NOT library STREQUAL "QVApp${floor}")
        message(FATAL_ERROR "cmake/floors.txt: the library of ${floor} is QVApp${floor}")
    endif()
    # The base library stands below the lowest application floor as a whole.
    string(REPLACE "," ";" below "${below}")
    list(FILTER below EXCLUDE REGEX "^(QVLib/.*|-)$")
    string(REPLACE ";" "," below "${below}")
    if(below)
        list(APPEND QV_APP_FLOORS "${floor}:${below}")
    else()
        list(APPEND QV_APP_FLOORS "${floor}")
    endif()
    if(NOT kind STREQUAL "-")
        list(APPEND QV_FLOOR_TESTS "${floor}:${kind}")
    endif()
endforeach()

# The libraries that stand for `folder` to the floors above it: its own when it has one, else
# those standing for the floors below it (the base library at the bottom).
function(qv_floor_targets out folder)
    if(TARGET QVApp${folder})
        set(${out} QVApp${folder} PARENT_SCOPE)
        return()
    endif()
    set(targets)
    foreach(entry ${QV_APP_FLOORS})
        string(REPLACE ":" ";" parts "${entry}")
        list(GET parts 0 name)
        if(name STREQUAL folder)
            list(LENGTH parts count)
            if(count GREATER 1)
                list(GET parts 1 below)
                string(REPLACE "," ";" below "${below}")
                foreach(b ${below})
                    qv_floor_targets(t ${b})
                    list(APPEND targets ${t})
                endforeach()
            endif()
        endif()
    endforeach()
    if(NOT targets)
        set(targets QVLib)
    endif()
    list(REMOVE_DUPLICATES targets)
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# One library per folder with sources, bottom up; application headers are included with their
# folder ("Tables/QVHops.h"), so every floor has Application/ as its include root. Main/ sits above
# every floor: its module list registers every module, and its QVMain.cpp, the program's entry
# point, is built into the executable alone.
function(qv_add_application_floors)
    foreach(entry ${QV_APP_FLOORS})
        string(REPLACE ":" ";" parts "${entry}")
        list(GET parts 0 folder)
        qv_glob_sources(sources Application/${folder})
        list(FILTER sources EXCLUDE REGEX "/Main/QVMain\\.cpp$")
        if(NOT sources)
            continue()
        endif()
        qv_floor_targets(below ${folder})  # no library yet: the floors below stand for it
        add_library(QVApp${folder} STATIC ${sources})
        target_include_directories(QVApp${folder} PUBLIC ${CMAKE_SOURCE_DIR}/Application)
        target_link_libraries(QVApp${folder} PUBLIC ${below})
        qv_speed_up(QVApp${folder})
    endforeach()
    if(EXISTS ${CMAKE_SOURCE_DIR}/Application/Main/QVMain.cpp)
        qv_floor_targets(main Main)
        add_executable(QuillVane4 Application/Main/QVMain.cpp)
        target_link_libraries(QuillVane4 PRIVATE ${main})
        install(TARGETS QuillVane4 DESTINATION bin)
    endif()
endfunction()
