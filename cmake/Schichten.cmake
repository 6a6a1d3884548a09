# The layer check: a source or test file includes headers of its own layer
# and of the layers below, never of one above. Run by CTest as the test
# "Schichten" (cmake -DQUELLE=<top folder> -P cmake/Schichten.cmake).
#
# Layers, bottom to top:
#   0  platform, texts, zeit (the small shared libraries: code pages, text
#      tables, dates and time zones)
#   1  base
#   2  bus
#   3  logger, files, functions, dialogs, diagrams, views, print, autoread,
#      ablauf, arbeitsbereich
#   4  app, cli
# Apart from the stack: the simulator (sim) sees only the bus library's C
# header, the names of its commands and the code-page and text-table
# libraries, and the C++ form of the bus library's interface that it
# implements; the control libraries (plotvane, ranconn) see only themselves
# and the small shared libraries they link. The bus connection and the layers
# above may pick the built-in simulator.

set(rang_platform 0)
set(rang_texts 0)
set(rang_zeit 0)
set(rang_base 1)
set(rang_bus 2)
foreach(f logger files functions dialogs diagrams views print autoread ablauf arbeitsbereich)
  set(rang_${f} 3)
endforeach()
set(rang_app 4)
set(rang_cli 4)

# Headers a folder outside the stack may use besides its own.
set(erlaubt_sim "bus/KovinetApi.h;bus/KovinetBefehle.h;bus/BusBibliothek.h;texts/Ansi.h;texts/TextTabelle.h")
# The simulator's tests load it through the program's loader as well.
set(erlaubt_tests_sim "bus/BusLader.h")
set(erlaubt_plotvane "texts/TextTabelle.h;zeit/Datum.h;zeit/Zeitregeln.h")
set(erlaubt_ranconn "texts/TextTabelle.h;texts/Ansi.h")

if(NOT QUELLE)
  message(FATAL_ERROR "QUELLE (the project's top folder) is not set")
endif()

set(fehler "")
foreach(wurzel src tests bench examples)
  file(GLOB_RECURSE dateien ${QUELLE}/${wurzel}/*.h ${QUELLE}/${wurzel}/*.cpp)
  foreach(datei ${dateien})
    file(RELATIVE_PATH rel ${QUELLE}/${wurzel} ${datei})
    string(REGEX MATCH "^[^/]+" ordner "${rel}")
    if(ordner STREQUAL rel)
      continue()   # a file directly in src/ or tests/
    endif()
    if(NOT wurzel STREQUAL "src" AND NOT DEFINED rang_${ordner}
       AND NOT ordner MATCHES "^(sim|plotvane|ranconn)$")
      continue()   # test support, benchmarks of their own kind
    endif()
    file(STRINGS ${datei} zeilen REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(zeile ${zeilen})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" kopf "${zeile}")
      string(REGEX MATCH "^[^/]+" ziel "${kopf}")
      if(ziel STREQUAL ordner OR ziel STREQUAL "support")
        continue()
      endif()
      set(gut FALSE)
      if(ordner MATCHES "^(sim|plotvane|ranconn)$")
        list(FIND erlaubt_${ordner} "${kopf}" i)
        list(FIND erlaubt_${wurzel}_${ordner} "${kopf}" j)
        if(i GREATER -1 OR j GREATER -1)
          set(gut TRUE)
        endif()
      elseif(DEFINED rang_${ordner} AND DEFINED rang_${ziel})
        if(NOT rang_${ziel} GREATER rang_${ordner})
          set(gut TRUE)
        endif()
      elseif(DEFINED rang_${ordner} AND ziel MATCHES "^(plotvane|ranconn)$" AND rang_${ordner} GREATER 2)
        set(gut TRUE)   # the program's windows host the two controls
      elseif(DEFINED rang_${ordner} AND ziel STREQUAL "sim" AND rang_${ordner} GREATER 1)
        set(gut TRUE)   # the bus connection and above may pick the built-in simulator
      elseif(NOT wurzel STREQUAL "src" AND ziel MATCHES "^(sim|plotvane|ranconn)$")
        set(gut TRUE)   # tests and benchmarks may drive the libraries they test
      endif()
      if(NOT gut)
        string(APPEND fehler "  ${wurzel}/${rel} (${ordner}) includes \"${kopf}\" (${ziel})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(fehler)
  message(FATAL_ERROR "Includes across the layers:\n${fehler}")
endif()
message(STATUS "Layers: no include crosses upwards")
