# Build settings shared by every target: sanitizers, the faster linker, ccache or precompiled
# headers, and the globbing of source folders.
find_package(Threads REQUIRED)

find_program(QV_CCACHE ccache)
if(QV_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${QV_CCACHE})
endif()

# gold links faster; clang's sanitizer runtimes want the system linker.
find_program(QV_GOLD ld.gold)
if(QV_GOLD AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_link_options(-fuse-ld=gold)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# The debug information of a sanitizer build: full for a debugger; `make test` takes line tables
# only (-g1), which keep the sanitizers' stack traces with their files and lines, compile a fifth
# faster and make objects a third the size to link.
set(QV_DEBUG_INFO -g CACHE STRING "Debug information option of the sanitizer builds (-g, -g1)")
if(QV_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined -O1 ${QV_DEBUG_INFO})
    add_link_options(-fsanitize=address,undefined)
endif()
if(QV_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Named from the build folder where the compiler runs there (Ninja): a path of this clone in
    # every command would keep each clone's objects out of the others' compiler cache.
    set(ignoreList ${CMAKE_SOURCE_DIR}/cmake/sanitizer-ignore.txt)
    if(CMAKE_GENERATOR MATCHES "Ninja")
        file(RELATIVE_PATH ignoreList ${CMAKE_BINARY_DIR} ${ignoreList})
    endif()
    add_compile_options(-fsanitize-ignorelist=${ignoreList})
endif()
if(QV_FUZZ)
    # Coverage feedback for libFuzzer in everything the fuzz program links.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

set(QV_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# Every .cpp below a folder; CONFIGURE_DEPENDS notices added files without a manual re-run.
function(qv_glob_sources out folder)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(SORT found)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# ccache and precompiled headers do not mix well; take precompiled wx headers without ccache.
function(qv_speed_up target)
    if(NOT QV_CCACHE)
        target_precompile_headers(${target} PRIVATE <wx/wx.h>)
    endif()
    if(QV_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
endfunction()
