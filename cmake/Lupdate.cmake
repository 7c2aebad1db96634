# Runs lupdate over the program's sources for each translation file. With UPDATE the files in
# resources/translations are brought up to date; without it a copy of each is updated in WORK_DIR
# and the script fails when any copy differs from the committed file (a text was added, changed
# or removed in the code and the .ts files were not updated).
# Variables: LUPDATE (the program), SOURCE_DIR (the repository), LANGUAGES (codes separated by
# commas), UPDATE or WORK_DIR.
#
# What lupdate reads: the code and the forms (the report layouts' texts are listed in the code).
# The .ts files carry no line numbers, so they change only when a text does.
set(options -silent -locations none -no-obsolete -extensions cpp,h,ui)
set(inputs ${SOURCE_DIR}/source ${SOURCE_DIR}/resources/forms)

if(NOT UPDATE)
    file(REMOVE_RECURSE ${WORK_DIR})
    file(MAKE_DIRECTORY ${WORK_DIR})
endif()
string(REPLACE "," ";" LANGUAGES "${LANGUAGES}")
set(stale)
foreach(language ${LANGUAGES})
    set(committed ${SOURCE_DIR}/resources/translations/quillary_${language}.ts)
    set(target ${committed})
    if(NOT UPDATE)
        set(target ${WORK_DIR}/quillary_${language}.ts)
        file(COPY_FILE ${committed} ${target})
    endif()
    execute_process(COMMAND ${LUPDATE} ${options} ${inputs} -ts ${target}
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${target}: ${errors}")
    endif()
    if(NOT UPDATE)
        file(READ ${committed} before)
        file(READ ${target} after)
        if(NOT before STREQUAL after)
            list(APPEND stale ${committed})
        endif()
    endif()
endforeach()
if(stale)
    message(FATAL_ERROR "These translation files do not match the texts in the sources: ${stale}\n"
                        "Run `cmake --build <build folder> --target quillary_lupdate` and commit them.")
endif()
