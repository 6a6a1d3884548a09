# Checks the user guide in docs/guide: every page the start page links to
# exists, and every relative link and picture a page names points at a file
# that exists (pictures in images/, other documentation beside the guide).
#
#   cmake -DANLEITUNG=<docs/guide> -P cmake/Anleitung.cmake
#
# Links to web addresses and to anchors within a page are left alone.
if(NOT ANLEITUNG)
  message(FATAL_ERROR "ANLEITUNG=<folder of the guide> missing")
endif()
get_filename_component(ANLEITUNG "${ANLEITUNG}" ABSOLUTE)
set(start ${ANLEITUNG}/index.md)
if(NOT EXISTS ${start})
  message(FATAL_ERROR "no start page ${start}")
endif()

set(fehler "")

# The targets of all Markdown links and pictures of a page, without titles
# and anchors: ](target) and ](target "title").
function(ziele datei ergebnis)
  file(READ ${datei} text)
  # Square brackets and semicolons would cut CMake's lists apart: mark the
  # link openings, then drop them.
  string(REPLACE "](" "@@@(" text "${text}")
  string(REGEX REPLACE "[][;]" " " text "${text}")
  string(REGEX MATCHALL "@@@\\([^)]+\\)" treffer "${text}")
  set(liste "")
  foreach(t IN LISTS treffer)
    string(REGEX REPLACE "^@@@\\(([^) ]+).*\\)$" "\\1" ziel "${t}")
    string(REGEX REPLACE "#.*$" "" ziel "${ziel}")
    if(ziel STREQUAL "" OR ziel MATCHES "^[a-zA-Z][a-zA-Z0-9+.-]*:")
      continue()
    endif()
    list(APPEND liste "${ziel}")
  endforeach()
  set(${ergebnis} "${liste}" PARENT_SCOPE)
endfunction()

# The start page lists the pages; whether they exist is checked below with
# every other link.
ziele(${start} seiten)
list(FILTER seiten INCLUDE REGEX "^[^/]+\\.md$")
if(NOT seiten)
  string(APPEND fehler "index.md links to no page\n")
endif()

# Every page: its links and pictures.
file(GLOB alle RELATIVE ${ANLEITUNG} ${ANLEITUNG}/*.md)
foreach(seite IN LISTS alle)
  ziele(${ANLEITUNG}/${seite} verweise)
  foreach(v IN LISTS verweise)
    if(NOT EXISTS ${ANLEITUNG}/${v})
      string(APPEND fehler "${seite} names ${v}, which does not exist\n")
    endif()
  endforeach()
endforeach()

if(fehler)
  message(FATAL_ERROR "The user guide has broken references:\n${fehler}")
endif()
list(LENGTH alle n)
message(STATUS "User guide: ${n} pages, every link and picture found")
