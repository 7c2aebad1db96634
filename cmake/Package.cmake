# The Debian package: `cpack -G DEB` in the build folder writes quillary_<version>_<arch>.deb with
# the program, its help file, the desktop entry, the icons and the AppStream metainfo. The library
# dependencies are computed by dpkg-shlibdeps; the Qt platform plugin and Qt's own translations
# (the standard dialogs' texts) are loaded at run time, so they are named by hand. The program's
# translations are inside the program.
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/example.quillary.Quillary.metainfo.xml DESTINATION share/metainfo)

# The files every Debian package carries: the copyright file as it stands, the changelog and the
# manual page compressed as the policy asks (gzip -9n: no name or time stamp, so builds repeat).
set(QUILLARY_PACKAGE_DIR ${CMAKE_SOURCE_DIR}/resources/package)
foreach(page changelog quillary.1)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/${page}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${QUILLARY_PACKAGE_DIR}/${page} ${CMAKE_BINARY_DIR}/package/${page}
        COMMAND gzip -9n -f ${CMAKE_BINARY_DIR}/package/${page}
        DEPENDS ${QUILLARY_PACKAGE_DIR}/${page}
        VERBATIM)
endforeach()
add_custom_target(package_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.gz ${CMAKE_BINARY_DIR}/package/quillary.1.gz)
install(FILES ${QUILLARY_PACKAGE_DIR}/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
        DESTINATION share/doc/quillary)
install(FILES ${CMAKE_BINARY_DIR}/package/quillary.1.gz DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillary)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quillary team")
set(CPACK_PACKAGE_CONTACT "The Quillary team <${QUILLARY_SUPPORT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "budget book for the household")
# Lines of the extended description stay under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Quillary keeps a household's expenses, incomes and refunds in coloured
categories, remembers recurring payments and approves them when due, shows
the totals of a month, a twelve-month overview chart and printed reports,
and keeps backups of the book, which can be protected by a password.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUILLARY_VENDOR_SITE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
