# Desktop menu entry and icon, and the Debian package of the installed tree.
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/velmarin.desktop DESTINATION share/applications)
install(DIRECTORY ${VELMARIN_ICON_THEME} DESTINATION share/icons)

set(VELMARIN_PACKAGE_MAINTAINER "Velmarin developers <velmarin@localhost>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME velmarin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmarin")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "study program for a professional qualification exam")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Chapter-by-chapter practice of a question bank, redoing what was answered wrongly,\n"
    "timed mock exams drawn at random and marked automatically, notes, a study plan with\n"
    "a countdown to exam day and a daily study log. The interface is in Simplified Chinese.\n"
    "The shipped bank is copied into each user's data folder on the first start.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMARIN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# SQLiteCpp is linked statically; the platform plugins show the windows, the sound font plays the tunes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4),\
 libqt6printsupport6 (>= 6.4), libqt6charts6 (>= 6.4), qt6-qpa-plugins (>= 6.4), libsqlite3-0 (>= 3.37),\
 libfluidsynth3, timgm6mb-soundfont | fluid-soundfont-gm, fonts-noto-cjk, libc6, libstdc++6")
set(CPACK_GENERATOR DEB)
include(CPack)
