# The seed database of new data folders: QVSeedGen declares the record types with the table
# modules and writes the rows of resources/seed/*.txt into the staged "QuillVane.sqlite", which
# the document copies into a data folder that has none. A later table adds its source file there
# and its row to the tool's list.
function(qv_add_seed_database)
    if(NOT TARGET QVAppTables)
        return()
    endif()
    add_executable(QVSeedGen ${CMAKE_SOURCE_DIR}/tools/QVSeedGen.cpp)
    target_link_libraries(QVSeedGen PRIVATE QVAppTables)
    qv_speed_up(QVSeedGen)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/seed/*.txt)
    list(SORT sources)
    set(seed ${QV_STAGE_DIR}/QuillVane.sqlite)
    add_custom_command(
        OUTPUT ${seed}
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:QVSeedGen> ${QV_STAGE_DIR} ${seed} ${sources}
        DEPENDS QVSeedGen ${sources}
        COMMENT "Writing the seed database QuillVane.sqlite"
        VERBATIM)
    add_custom_target(QVSeed ALL DEPENDS ${seed})
endfunction()

# The recipe new recipes start from: QVDefRecipeGen reads resources/seed/DefRecipe.qvmx with the
# recipe module and writes the staged "DefRecipe.sqlite", which the document copies into a data
# folder that has none.
function(qv_add_default_recipe)
    if(NOT TARGET QVAppRecipe)
        return()
    endif()
    add_executable(QVDefRecipeGen ${CMAKE_SOURCE_DIR}/tools/QVDefRecipeGen.cpp)
    target_link_libraries(QVDefRecipeGen PRIVATE QVAppRecipe)
    qv_speed_up(QVDefRecipeGen)
    set(source ${CMAKE_SOURCE_DIR}/resources/seed/DefRecipe.qvmx)
    set(output ${QV_STAGE_DIR}/DefRecipe.sqlite)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:QVDefRecipeGen> ${QV_STAGE_DIR} ${output} ${source}
        DEPENDS QVDefRecipeGen ${source}
        COMMENT "Writing the default recipe DefRecipe.sqlite"
        VERBATIM)
    add_custom_target(QVDefRecipe ALL DEPENDS ${output})
endfunction()
