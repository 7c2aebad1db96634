# Fails the build when chmcmd left no help file or an empty one.
if(NOT EXISTS "${HELP_FILE}")
    message(FATAL_ERROR "chmcmd wrote no help file (${HELP_FILE})")
endif()
file(SIZE "${HELP_FILE}" size)
if(size EQUAL 0)
    message(FATAL_ERROR "chmcmd wrote an empty help file (${HELP_FILE}): an input file is missing")
endif()
