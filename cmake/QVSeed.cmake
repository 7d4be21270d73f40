# A build tool `tool` (tools/<tool>.cpp, linked with `library`) run once at build time: it reads
# the sources and writes `output` into the staged folder; target `target` stands for the file.
function(qv_add_staged_file tool library output target comment)
    add_executable(${tool} ${CMAKE_SOURCE_DIR}/tools/${tool}.cpp)
    target_link_libraries(${tool} PRIVATE ${library})
    qv_speed_up(${tool})
    set(file ${QV_STAGE_DIR}/${output})
    add_custom_command(
        OUTPUT ${file}
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:${tool}> ${QV_STAGE_DIR} ${file} ${ARGN}
        DEPENDS ${tool} ${ARGN}
        COMMENT "${comment}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${file})
endfunction()

# The seed database of new data folders: QVSeedGen declares the record types with the table
# modules and the recipe module and writes the rows of resources/seed/*.txt, the sample recipes
# among them, into the staged "QuillVane.sqlite", which the document copies into a data folder
# that has none. A later table adds its source file there and its row to the tool's list.
function(qv_add_seed_database)
    if(NOT TARGET QVAppRecipe)
        return()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/seed/*.txt)
    list(SORT sources)
    qv_add_staged_file(QVSeedGen QVAppRecipe QuillVane.sqlite QVSeed
                       "Writing the seed database QuillVane.sqlite" ${sources})
endfunction()

# The recipe new recipes start from: QVDefRecipeGen reads resources/seed/DefRecipe.qvmx with the
# recipe module and writes the staged "DefRecipe.sqlite", which the document copies into a data
# folder that has none.
function(qv_add_default_recipe)
    if(NOT TARGET QVAppRecipe)
        return()
    endif()
    qv_add_staged_file(QVDefRecipeGen QVAppRecipe DefRecipe.sqlite QVDefRecipe
                       "Writing the default recipe DefRecipe.sqlite"
                       ${CMAKE_SOURCE_DIR}/resources/seed/DefRecipe.qvmx)
endfunction()
