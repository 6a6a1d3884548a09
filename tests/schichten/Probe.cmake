# The layer check on a small tree (baum/) that holds one fault of each kind:
# the check must fail and name every one of them.
#   cmake -DPRUEFUNG=<cmake/Schichten.cmake> -DBAUM=<tests/schichten/baum> -P Probe.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DQUELLE=${BAUM} -DAUSNAHMEN= -P ${PRUEFUNG}
                RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE ausgabe)
if(ergebnis EQUAL 0)
  message(FATAL_ERROR "The layer check passed a tree with faults:\n${ausgabe}")
endif()
set(fehlt "")
foreach(erwartet
    "src/bus/Leitung.cpp (bus) includes \"logger/Fenster.h\" (logger), a layer above"
    "folder cycle: diagrams -> functions -> diagrams"
    "diagrams -> functions: src/diagrams/Ansicht.h includes \"functions/Rechnung.h\""
    "functions -> diagrams: src/functions/Rechnung.h includes \"diagrams/Ansicht.h\""
    "file cycle: cli/Eins -> cli/Zwei -> cli/Eins"
    "src/base/Kern.h (base) declares Fenster, a class of logger"
    "base (layer 1) -> \n"
    "diagrams (layer 3) -> functions\n")
  string(FIND "${ausgabe}" "${erwartet}" stelle)
  if(stelle EQUAL -1)
    string(APPEND fehlt "  ${erwartet}\n")
  endif()
endforeach()
if(fehlt)
  message(FATAL_ERROR "The layer check did not name:\n${fehlt}Its output:\n${ausgabe}")
endif()
