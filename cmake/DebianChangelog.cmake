# Writes the Debian changelog of the package from CHANGELOG.md (run with
# cmake -P): each `## VERSION (YYYY-MM-DD)` becomes an entry, each `- item` a
# `  * item` with its continuation lines under it, signed by the maintainer
# at midnight UTC of the release day. Fails on an item line Debian finds too
# long (over 80 characters) and on anything it cannot place.
#
#   cmake -DCHANGELOG=CHANGELOG.md -DMAINTAINER="Name <mail>" -DOUTPUT=changelog
#         -P DebianChangelog.cmake

foreach(var CHANGELOG MAINTAINER OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "DebianChangelog.cmake needs -D${var}=...")
  endif()
endforeach()

# The day of the week of a date, as the RFC 5322 date of an entry names it
# (Sakamoto's method).
function(weekday_of year month day out)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR dow "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(names Sun Mon Tue Wed Thu Fri Sat)
  list(GET names ${dow} name)
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(text "")
set(trailer "")
set(in_entry FALSE)
set(line_number 0)

file(READ "${CHANGELOG}" source)
# One list element per line: semicolons are CMake's list separator, so they
# travel as a placeholder.
string(ASCII 31 placeholder)
string(REPLACE ";" "${placeholder}" source "${source}")
string(REPLACE "\n" ";" lines "${source}")
foreach(line IN LISTS lines)
  math(EXPR line_number "${line_number} + 1")
  string(REPLACE "${placeholder}" ";" line "${line}")
  if(line MATCHES "^## ([0-9][^ ]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
    set(version "${CMAKE_MATCH_1}")
    set(year "${CMAKE_MATCH_2}")
    set(day_of_month "${CMAKE_MATCH_4}")
    math(EXPR month "${CMAKE_MATCH_3}")
    math(EXPR day "${CMAKE_MATCH_4}")
    weekday_of(${year} ${month} ${day} weekday)
    math(EXPR month_index "${month} - 1")
    list(GET month_names ${month_index} month_name)
    string(APPEND text "${trailer}vantor (${version}) unstable; urgency=medium\n\n")
    set(trailer "\n -- ${MAINTAINER}  ${weekday}, ${day_of_month} ${month_name} ${year} 00:00:00 +0000\n\n")
    set(in_entry TRUE)
  elseif(line MATCHES "^## ")
    message(FATAL_ERROR "${CHANGELOG}:${line_number}: a release heading is '## VERSION (YYYY-MM-DD)'")
  elseif(NOT in_entry OR line STREQUAL "")
    # The title and the notes above the first release are not part of it.
  elseif(line MATCHES "^(- |  +)(.*)$")
    if(CMAKE_MATCH_1 STREQUAL "- ")
      set(item "  * ${CMAKE_MATCH_2}")
    else()
      set(item "    ${CMAKE_MATCH_2}")
    endif()
    # Code spans read as plain words in a text changelog.
    string(REPLACE "`" "" item "${item}")
    string(LENGTH "${item}" length)
    if(length GREATER 80)
      message(FATAL_ERROR "${CHANGELOG}:${line_number}: longer than 80 characters in the Debian changelog")
    endif()
    string(APPEND text "${item}\n")
  else()
    message(FATAL_ERROR "${CHANGELOG}:${line_number}: a release holds '- ' items and their indented continuation lines")
  endif()
endforeach()
if(NOT in_entry)
  message(FATAL_ERROR "${CHANGELOG}: no release ('## VERSION (YYYY-MM-DD)')")
endif()
string(APPEND text "${trailer}")
string(REGEX REPLACE "\n\n$" "\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
