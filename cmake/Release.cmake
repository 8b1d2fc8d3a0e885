# The release this tree builds, as CHANGELOG.md records it: its newest entry
# must be the project's version, and its date is the release date the
# software centre shows (VANTOR_RELEASE_DATE).
file(STRINGS "${PROJECT_SOURCE_DIR}/CHANGELOG.md" vantor_releases REGEX "^## ")
list(GET vantor_releases 0 vantor_newest_release)
if(NOT vantor_newest_release MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
  message(FATAL_ERROR "CHANGELOG.md: the newest release heading '${vantor_newest_release}' "
    "is not '## VERSION (YYYY-MM-DD)'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md: the newest release is ${CMAKE_MATCH_1}, the project is "
    "${PROJECT_VERSION}: add '## ${PROJECT_VERSION} (YYYY-MM-DD)' with its changes")
endif()
set(VANTOR_RELEASE_DATE "${CMAKE_MATCH_2}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/CHANGELOG.md")
