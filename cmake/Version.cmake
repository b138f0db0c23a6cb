# The version of project() reaches the program through a generated header, and the
# package through CPack; the changelog's newest entry has to name the same version.
set(VELMARIN_VERSION ${PROJECT_VERSION})
configure_file(${PROJECT_SOURCE_DIR}/cmake/Version.h.in ${CMAKE_BINARY_DIR}/generated/Version.h @ONLY)
add_library(velmarin_version INTERFACE)
target_include_directories(velmarin_version INTERFACE ${CMAKE_BINARY_DIR}/generated)

string(REPLACE "." "\\." VELMARIN_VERSION_PATTERN ${PROJECT_VERSION})
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/package/changelog VELMARIN_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT VELMARIN_CHANGELOG_TOP MATCHES "^velmarin \\(${VELMARIN_VERSION_PATTERN}\\) ")
    message(FATAL_ERROR "resources/package/changelog: its newest entry is \"${VELMARIN_CHANGELOG_TOP}\"; "
                        "add an entry for version ${PROJECT_VERSION}")
endif()
