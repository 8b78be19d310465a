# Where `cmake --install` puts the program, the tool, the simulated sensor and the desktop files,
# and the Debian package built from that install (scripts/package).

# Fixed names, not GNUInstallDirs': the program finds its library at ../lib/velkora from its folder.
install(TARGETS velkora RUNTIME DESTINATION bin)
install(TARGETS VelkoraUSB LIBRARY DESTINATION lib/velkora)
install(FILES desktop/velkora.desktop DESTINATION share/applications)
install(FILES desktop/velkora-mime.xml DESTINATION share/mime/packages RENAME velkora.xml)
install(FILES desktop/velkora.svg DESTINATION share/icons/hicolor/scalable/apps)
install(DIRECTORY desktop/icons/ DESTINATION share/icons/hicolor)

set(pages velkora)
if(TARGET velkora-export)
    install(TARGETS velkora-export RUNTIME DESTINATION bin)
    list(APPEND pages velkora-export)
endif()
set(compressed "")
foreach(lang IN ITEMS "" /fr)  # English pages in man/, each translation in its own folder
    set(language_pages "")
    foreach(page IN LISTS pages)
        set(gz ${CMAKE_BINARY_DIR}/man${lang}/${page}.1.gz)
        add_custom_command(OUTPUT ${gz}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man${lang}
            COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/man${lang}/${page}.1 > ${gz}
            DEPENDS ${PROJECT_SOURCE_DIR}/man${lang}/${page}.1 VERBATIM)
        list(APPEND language_pages ${gz})
    endforeach()
    install(FILES ${language_pages} DESTINATION share/man${lang}/man1)
    list(APPEND compressed ${language_pages})
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${compressed})

# Debian looks for the licences at /usr/share/doc/PACKAGE/copyright.
install(FILES LICENSE packaging/copyright DESTINATION share/doc/velkora)

include(${CMAKE_CURRENT_LIST_DIR}/Version.cmake)
velkora_version_string(package_version ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkora)
set(CPACK_PACKAGE_VERSION ${package_version})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "records and charts the motion of a wireless inertial sensor")
set(CPACK_PACKAGE_DESCRIPTION "Velkora records the three accelerations and three angular speeds of a
wireless inertial sensor through its USB dongle and shows them on two charts, with markers, zoom,
printing and CSV and picture exports. It comes with a simulated sensor and with velkora-export,
which exports measurement files from the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velkora developers <velkora@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so invisible to shlibdeps: the chart's font and Qt's window-system plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2, qt6-qpa-plugins")
# The toolkit's own dialogs in French.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
