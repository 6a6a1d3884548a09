# The layer check, run by CTest as the test "Schichten"
# (cmake -DQUELLE=<top folder> -P cmake/Schichten.cmake). It fails on
#   1. an include of a layer above the including file's own (src/, tests/,
#      bench/, examples/);
#   2. a cycle between folders of src/: a folder that includes, directly or
#      through others, a folder that includes it back (a folder's ui/ counts
#      as the folder);
#   3. a cycle between the files of one program folder (Name.h and Name.cpp
#      count as one), e.g. a class whose source includes a header whose
#      source includes the class back;
#   4. a forward declaration (or friend declaration) in a lower layer of a
#      class that is defined only in the headers of a higher layer.
# It prints the folder graph it built: who includes whom.
#
# Layers, bottom to top:
#   0  platform, texts, zeit (the small shared libraries: code pages, text
#      tables, dates and time zones)
#   1  base
#   2  bus
#   3  logger, files, functions, dialogs, diagrams, print, autoread, ablauf,
#      arbeitsbereich, views
#   4  start (what both programs share at start-up: the option table, its
#      reader, the choice of the bus library)
#   5  app, cli
# Apart from the stack: the simulator (sim) sees only the bus library's C
# header, the names of its commands and the code-page and text-table
# libraries, and the C++ form of the bus library's interface that it
# implements; the control libraries (plotvane, ranconn) see only themselves
# and the small shared libraries they link. Only start-up (start and the
# two programs) picks the built-in simulator; below it the bus library is a
# BusBibliothek handed down.

set(rang_platform 0)
set(rang_texts 0)
set(rang_zeit 0)
set(rang_base 1)
set(rang_bus 2)
foreach(f logger files functions dialogs diagrams views print autoread ablauf arbeitsbereich)
  set(rang_${f} 3)
endforeach()
set(rang_start 4)
set(rang_app 5)
set(rang_cli 5)

# Headers a folder outside the stack may use besides its own.
set(erlaubt_sim "bus/KovinetApi.h;bus/KovinetBefehle.h;bus/BusBibliothek.h;texts/Ansi.h;texts/TextTabelle.h")
# The simulator's tests load it through the program's loader as well.
set(erlaubt_tests_sim "bus/BusLader.h")
set(erlaubt_plotvane "texts/TextTabelle.h;zeit/Datum.h;zeit/Zeitregeln.h")
set(erlaubt_ranconn "texts/TextTabelle.h;texts/Ansi.h")

# ---------------------------------------------------------------------------
# TEMPORARY KNOWN EXCEPTIONS. Each entry is a finding exactly as this check
# prints it (the first line of it). A finding listed here is reported but does
# not fail the check; an entry that no longer matches a finding fails it, so
# the list shrinks as the structure is mended. Empty it as soon as you can.
set(bekannte_ausnahmen
  # The context carries the bus and the connection; the workspace that owns
  # them ends it.
  "src/base/Kontext.h (base) declares BusBibliothek, a class of bus"
  "src/base/Kontext.h (base) declares BusVerbindung, a class of bus"
)
# ---------------------------------------------------------------------------
# A test of the check itself runs it on a tree of its own without them.
if(DEFINED AUSNAHMEN)
  set(bekannte_ausnahmen "${AUSNAHMEN}")
endif()

if(NOT QUELLE)
  message(FATAL_ERROR "QUELLE (the project's top folder) is not set")
endif()

set(fehler "")
set(gefunden "")   # the first lines of every finding, to match the exceptions

macro(befund kopf rest)
  list(FIND bekannte_ausnahmen "${kopf}" _bekannt)
  if(_bekannt GREATER -1)
    list(APPEND gefunden "${kopf}")
    message(STATUS "Known exception: ${kopf}")
  else()
    string(APPEND fehler "  ${kopf}\n${rest}")
  endif()
endmacro()

# --- Read every file once: its includes of the project's folders and its
# class definitions and declarations.
set(ordner_src "")     # the folders of src/ that hold code
set(klassen "")        # class names defined in a header of src/
set(dateien_alle "")
foreach(wurzel src tests bench examples)
  file(GLOB_RECURSE dateien ${QUELLE}/${wurzel}/*.h ${QUELLE}/${wurzel}/*.cpp)
  list(SORT dateien)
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
    set(pfad "${wurzel}/${rel}")
    list(APPEND dateien_alle "${pfad}")
    set(ordner_von_${pfad} "${ordner}")
    if(wurzel STREQUAL "src")
      list(APPEND ordner_src "${ordner}")
    endif()
    file(STRINGS ${datei} zeilen REGEX
         "^[ \t]*(#[ \t]*include[ \t]*\"[a-z_]+/|(friend[ \t]+)?(class|struct)[ \t]+[A-Za-z_])")
    set(includes_${pfad} "")
    set(deklariert_${pfad} "")
    foreach(zeile IN LISTS zeilen)
      if(zeile MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        list(APPEND includes_${pfad} "${CMAKE_MATCH_1}")
      elseif(zeile MATCHES "^[ \t]*(friend[ \t]+)?(class|struct)[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*;")
        list(APPEND deklariert_${pfad} "${CMAKE_MATCH_3}")
      elseif(wurzel STREQUAL "src" AND rel MATCHES "\\.h$" AND zeile MATCHES
             "^[ \t]*(class|struct)[ \t]+([A-Z_]+_EXPORT[ \t]+)?([A-Za-z_][A-Za-z0-9_]*)[ \t]*(final)?[ \t]*(:[^:]|:$|{|$)")
        list(APPEND klassen "${CMAKE_MATCH_3}")
        list(APPEND definiert_in_${CMAKE_MATCH_3} "${ordner}")
      endif()
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES ordner_src)
list(SORT ordner_src)

# --- 1. Includes across the layers.
foreach(pfad IN LISTS dateien_alle)
  set(ordner "${ordner_von_${pfad}}")
  string(REGEX MATCH "^[^/]+" wurzel "${pfad}")
  foreach(kopf IN LISTS includes_${pfad})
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
    elseif(DEFINED rang_${ordner} AND ziel STREQUAL "sim" AND rang_${ordner} GREATER_EQUAL rang_start)
      set(gut TRUE)   # start-up picks the built-in simulator
    elseif(NOT wurzel STREQUAL "src" AND ziel MATCHES "^(sim|plotvane|ranconn)$")
      set(gut TRUE)   # tests and benchmarks may drive the libraries they test
    endif()
    if(NOT gut)
      befund("${pfad} (${ordner}) includes \"${kopf}\" (${ziel}), a layer above" "")
    endif()
  endforeach()
endforeach()

# --- The graphs of src/: between folders, and between the files of one folder.
set(knoten_ordner "${ordner_src}")
set(knoten_datei "")
foreach(pfad IN LISTS dateien_alle)
  if(NOT pfad MATCHES "^src/")
    continue()
  endif()
  set(ordner "${ordner_von_${pfad}}")
  string(REGEX REPLACE "^src/(.*)\\.(h|cpp)$" "\\1" von "${pfad}")
  list(APPEND knoten_datei "${von}")
  foreach(kopf IN LISTS includes_${pfad})
    string(REGEX MATCH "^[^/]+" ziel "${kopf}")
    string(REGEX REPLACE "\\.(h|cpp)$" "" nach "${kopf}")
    if(NOT ziel STREQUAL ordner)
      if(NOT DEFINED beleg_ordner_${ordner}_${ziel})
        list(APPEND kanten_ordner_${ordner} "${ziel}")
        set(beleg_ordner_${ordner}_${ziel} "${pfad} includes \"${kopf}\"")
      endif()
    elseif(NOT nach STREQUAL von AND DEFINED rang_${ordner})
      # Files of the program's own folders; the control libraries and the
      # simulator keep their inner structure to themselves.
      if(NOT DEFINED beleg_datei_${von}_${nach})
        list(APPEND kanten_datei_${von} "${nach}")
        set(beleg_datei_${von}_${nach} "${pfad} includes \"${kopf}\"")
      endif()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES knoten_datei)

# Breadth-first from `start` over graph `art`: vor_<art>_<start>_<node> is
# the node before <node> on a shortest path from start.
function(wege art start)
  set(schlange "${start}")
  set(gesehen "${start}")
  while(schlange)
    list(POP_FRONT schlange k)
    foreach(n IN LISTS kanten_${art}_${k})
      list(FIND gesehen "${n}" i)
      if(i EQUAL -1)
        list(APPEND gesehen "${n}")
        list(APPEND schlange "${n}")
        set(vor_${art}_${start}_${n} "${k}" PARENT_SCOPE)
      endif()
    endforeach()
  endwhile()
  set(erreicht_${art}_${start} "${gesehen}" PARENT_SCOPE)
endfunction()

# Every edge a -> b that lies on a cycle gives the cycle through it with the
# shortest way back from b to a; each cycle is reported once.
macro(zyklen art titel)
  foreach(a IN LISTS knoten_${art})
    if(kanten_${art}_${a})
      wege(${art} "${a}")
    endif()
  endforeach()
  set(berichtet "")
  foreach(a IN LISTS knoten_${art})
    foreach(b IN LISTS kanten_${art}_${a})
      list(FIND erreicht_${art}_${b} "${a}" i)
      if(i EQUAL -1)
        continue()
      endif()
      # b -> ... -> a, walked back from a
      set(zurueck "${a}")
      set(k "${a}")
      while(NOT k STREQUAL b)
        set(k "${vor_${art}_${b}_${k}}")
        list(PREPEND zurueck "${k}")
      endwhile()
      set(ring "${a};${zurueck}")
      list(POP_BACK ring)
      # start the ring at its smallest node, so that each cycle has one name
      set(kleinster "")
      foreach(n IN LISTS ring)
        if(kleinster STREQUAL "" OR n STRLESS kleinster)
          set(kleinster "${n}")
        endif()
      endforeach()
      list(FIND ring "${kleinster}" i)
      list(SUBLIST ring ${i} -1 hinten)
      list(SUBLIST ring 0 ${i} vorn)
      set(ring ${hinten} ${vorn})
      list(GET ring 0 erster)
      list(JOIN ring " -> " name)
      set(name "${name} -> ${erster}")
      list(FIND berichtet "${name}" i)
      if(i GREATER -1)
        continue()
      endif()
      list(APPEND berichtet "${name}")
      set(belege "")
      set(vorher "${erster}")
      list(APPEND ring "${erster}")
      list(POP_FRONT ring)
      foreach(n IN LISTS ring)
        string(APPEND belege "      ${vorher} -> ${n}: ${beleg_${art}_${vorher}_${n}}\n")
        set(vorher "${n}")
      endforeach()
      befund("${titel}: ${name}" "${belege}")
    endforeach()
  endforeach()
endmacro()

# --- 2. and 3.
zyklen(ordner "folder cycle")
zyklen(datei "file cycle")

# --- 4. Forward declarations of a higher layer's classes.
foreach(pfad IN LISTS dateien_alle)
  set(ordner "${ordner_von_${pfad}}")
  if(NOT DEFINED rang_${ordner})
    continue()
  endif()
  foreach(name IN LISTS deklariert_${pfad})
    if(NOT DEFINED definiert_in_${name})
      continue()   # not one of ours (Qt's, or defined in a source file)
    endif()
    set(heimat "${definiert_in_${name}}")
    list(REMOVE_DUPLICATES heimat)
    list(FIND heimat "${ordner}" i)
    if(i GREATER -1)
      continue()   # its own folder defines one of that name
    endif()
    set(niedrigster 99)
    foreach(h IN LISTS heimat)
      if(DEFINED rang_${h} AND rang_${h} LESS niedrigster)
        set(niedrigster ${rang_${h}})
      endif()
    endforeach()
    if(niedrigster GREATER rang_${ordner} AND NOT niedrigster EQUAL 99)
      list(JOIN heimat ", " wo)
      befund("${pfad} (${ordner}) declares ${name}, a class of ${wo}" "")
    endif()
  endforeach()
endforeach()

# --- What the check built: the folder graph.
message(STATUS "Folders of src/ and the folders each includes:")
foreach(o IN LISTS ordner_src)
  set(ziele "${kanten_ordner_${o}}")
  list(SORT ziele)
  list(JOIN ziele " " z)
  if(DEFINED rang_${o})
    set(wo "layer ${rang_${o}}")
  else()
    set(wo "beside the stack")
  endif()
  message(STATUS "  ${o} (${wo}) -> ${z}")
endforeach()

foreach(a IN LISTS bekannte_ausnahmen)
  list(FIND gefunden "${a}" i)
  if(i EQUAL -1)
    string(APPEND fehler "  known exception no longer found, remove it from bekannte_ausnahmen: ${a}\n")
  endif()
endforeach()

if(fehler)
  message(FATAL_ERROR "The layers of the source tree:\n${fehler}")
endif()
message(STATUS "Layers: no include crosses upwards, no folder or file cycle, no declaration of a class above")
