# The program's version: the project's, plus the commit in a git checkout and "+dirty" when tracked
# files differ from it. The count of commits comes first so that a later build sorts as newer.
function(velkora_version_string out source version)
    set(result "${version}")
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source} rev-parse --show-toplevel --short=8 HEAD
                        OUTPUT_VARIABLE lines OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
        string(REPLACE "\n" ";" lines "${lines}")
        list(LENGTH lines answers)
        if(NOT failed AND answers EQUAL 2)
            list(GET lines 0 top)
            list(GET lines 1 commit)
            file(REAL_PATH "${source}" source_path)
        endif()
        # A source tree unpacked inside some other checkout is not that checkout's commit.
        if(answers EQUAL 2 AND top STREQUAL source_path)
            execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source} rev-list --count HEAD
                            OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
            # No optional locks: a build must never hold the index while someone commits.
            execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source} --no-optional-locks status --porcelain
                                    --untracked-files=no
                            OUTPUT_VARIABLE changes ERROR_QUIET)
            set(result "${version}+git${count}.${commit}")
            if(NOT changes STREQUAL "")
                set(result "${result}+dirty")
            endif()
        endif()
    endif()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Run as a script at every build: rewrites OUTPUT only when the version changed.
if(CMAKE_SCRIPT_MODE_FILE)
    velkora_version_string(v "${SOURCE}" "${VERSION}")
    set(text "#include \"app/Version.h\"\n\nconst char* VelkoraVersion()\n{\n    return \"${v}\";\n}\n")
    if(EXISTS "${OUTPUT}")
        file(READ "${OUTPUT}" old)
    endif()
    if(NOT old STREQUAL text)
        file(WRITE "${OUTPUT}" "${text}")
    endif()
endif()
