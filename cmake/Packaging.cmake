# Desktop menu entry, icon, software-centre entry, manual page and the package's
# documents; then the Debian package of the installed tree.
set(VELMARIN_APP_ID org.velmarin.velmarin)
set(VELMARIN_MAINTAINER "Velmarin Developers <maintainers@velmarin.org>")
set(VELMARIN_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)

# The manual page and the changelog go in gzipped without a time stamp, as Debian wants them.
configure_file(${PROJECT_SOURCE_DIR}/resources/package/velmarin.1 ${VELMARIN_PACKAGE_DIR}/velmarin.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/${VELMARIN_APP_ID}.metainfo.xml
               ${VELMARIN_PACKAGE_DIR}/${VELMARIN_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/package/changelog ${VELMARIN_PACKAGE_DIR}/changelog COPYONLY)
add_custom_command(OUTPUT ${VELMARIN_PACKAGE_DIR}/velmarin.1.gz ${VELMARIN_PACKAGE_DIR}/changelog.gz
    COMMAND gzip -9nkf ${VELMARIN_PACKAGE_DIR}/velmarin.1 ${VELMARIN_PACKAGE_DIR}/changelog
    DEPENDS ${VELMARIN_PACKAGE_DIR}/velmarin.1 ${VELMARIN_PACKAGE_DIR}/changelog
    VERBATIM)
add_custom_target(velmarin_package_documents ALL
    DEPENDS ${VELMARIN_PACKAGE_DIR}/velmarin.1.gz ${VELMARIN_PACKAGE_DIR}/changelog.gz)

install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${VELMARIN_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${VELMARIN_PACKAGE_DIR}/${VELMARIN_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${VELMARIN_ICON_THEME} DESTINATION share/icons)
install(FILES ${VELMARIN_PACKAGE_DIR}/velmarin.1.gz DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/resources/package/copyright ${VELMARIN_PACKAGE_DIR}/changelog.gz
        DESTINATION share/doc/velmarin)

set(CPACK_PACKAGE_NAME velmarin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmarin Developers")
set(CPACK_PACKAGE_CONTACT "${VELMARIN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "study program for a professional qualification exam")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Chapter-by-chapter practice of a question bank, redoing what was answered\n"
    "wrongly, timed mock exams drawn at random and marked automatically, notes,\n"
    "a study plan with a countdown to exam day and a daily study log. The\n"
    "interface is in Simplified Chinese.\n"
    "The shipped bank is copied into each user's data folder on the first start.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMARIN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velmarin.org/")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program and the chart module link are found by dpkg-shlibdeps; these are
# what it cannot see: the platform plugins show the windows, the font draws the Chinese text.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins (>= 6.4), fonts-noto-cjk")
# Music is loaded only when it is switched on, and says so when the synthesiser is missing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libfluidsynth3, timgm6mb-soundfont | fluid-soundfont-gm")
set(CPACK_GENERATOR DEB)
include(CPack)
