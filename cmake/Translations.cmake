# The translations of the program's texts: resources/translations/quillary_<lang>.ts are kept up
# to date from the sources by the target `quillary_lupdate` (run it after changing a text), compiled
# to .qm by lrelease at every build and carried inside the program as the resource :/translations.
# The test tst_translations_current fails when a .ts no longer matches the sources.
set(QUILLARY_TS_DIR ${CMAKE_SOURCE_DIR}/resources/translations)

set(QUILLARY_QM_FILES)
set(QUILLARY_QM_DIR ${CMAKE_BINARY_DIR}/translations)
foreach(language ${QUILLARY_LANGUAGES})
    set(ts ${QUILLARY_TS_DIR}/quillary_${language}.ts)
    set(qm ${QUILLARY_QM_DIR}/quillary_${language}.qm)
    list(APPEND QUILLARY_QM_FILES ${qm})
    add_custom_command(OUTPUT ${qm}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLARY_QM_DIR}
        COMMAND Qt6::lrelease -silent ${ts} -qm ${qm}
        DEPENDS ${ts}
        VERBATIM)
endforeach()

# Brings the .ts files up to date with the sources (texts added, changed or removed); the same
# script, without UPDATE, is the stale-translation test.
add_custom_target(quillary_lupdate
    COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -DLANGUAGES=${QUILLARY_LANGUAGE_CODES} -DUPDATE=ON -P ${CMAKE_SOURCE_DIR}/cmake/Lupdate.cmake
    VERBATIM)

# The compiled translations as a resource of the UI library (Translations.cpp initialises it).
set(qrc ${QUILLARY_QM_DIR}/translations.qrc)
set(qrc_content "<RCC>\n  <qresource prefix=\"/translations\">\n")
foreach(language ${QUILLARY_LANGUAGES})
    string(APPEND qrc_content "    <file>quillary_${language}.qm</file>\n")
endforeach()
string(APPEND qrc_content "  </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT ${qrc} CONTENT "${qrc_content}")
set(qrc_cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_translations.cpp)
add_custom_command(OUTPUT ${qrc_cpp}
    COMMAND Qt6::rcc --name translations --output ${qrc_cpp} ${qrc}
    DEPENDS ${qrc} ${QUILLARY_QM_FILES}
    VERBATIM)
set_source_files_properties(${qrc_cpp} PROPERTIES SKIP_AUTOGEN ON)
target_sources(quillary_ui PRIVATE ${qrc_cpp})
