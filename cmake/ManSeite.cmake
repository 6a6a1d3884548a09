# Writes the man page of a program from its own --help (English), so that the
# page lists exactly the options the program takes. A verb of ostrani-cli gets
# a subsection with its own --help.
#
#   cmake -DPROGRAMM=<binary> -DNAME=<ostrani|ostrani-cli> -DVERSION=<x.y.z>
#         -DAUSGABE=<page.1> -DARBEIT=<empty folder> -P ManSeite.cmake
#
# The help comes in the language stored in the user's settings: the program
# runs with a home folder of its own (ARBEIT), where nothing is stored.

cmake_minimum_required(VERSION 3.25)

foreach(v PROGRAMM NAME VERSION AUSGABE ARBEIT)
  if(NOT ${v})
    message(FATAL_ERROR "ManSeite.cmake: ${v} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${ARBEIT})
file(MAKE_DIRECTORY ${ARBEIT})
set(ENV{HOME} ${ARBEIT})
set(ENV{XDG_CONFIG_HOME} ${ARBEIT}/config)
set(ENV{XDG_DATA_HOME} ${ARBEIT}/data)
set(ENV{ASAN_OPTIONS} detect_leaks=0)
set(ENV{QT_QPA_PLATFORM} offscreen)

function(hilfe_lesen ergebnis)
  execute_process(COMMAND ${PROGRAMM} ${ARGN} --help
    OUTPUT_VARIABLE aus ERROR_VARIABLE fehler RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR aus STREQUAL "")
    message(FATAL_ERROR "${PROGRAMM} ${ARGN} --help failed (${status}): ${fehler}")
  endif()
  set(${ergebnis} "${aus}" PARENT_SCOPE)
endfunction()

# Text for roff: backslashes and hyphens as roff wants them, and a line that
# starts with a dot or an apostrophe protected.
function(roff ergebnis text)
  string(REPLACE "@SEMI@" ";" text "${text}")
  string(REPLACE "@LB@" "[" text "${text}")
  string(REPLACE "@RB@" "]" text "${text}")
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${ergebnis} "${text}" PARENT_SCOPE)
endfunction()

# "  --name ARG     what it does": the option (bold name, italic argument)
# and its text. A line of a command list ("  read   Reads ...") the same.
function(eintrag ergebnis zeile)
  string(SUBSTRING "${zeile}" 2 -1 rest)
  string(FIND "${rest}" "  " luecke)
  if(luecke EQUAL -1)
    set(links "${rest}")
    set(text "")
  else()
    string(SUBSTRING "${rest}" 0 ${luecke} links)
    string(SUBSTRING "${rest}" ${luecke} -1 text)
    string(STRIP "${text}" text)
  endif()
  # Bold option names and verbs, italic argument names.
  set(kopf "")
  string(REPLACE " " ";" teile "${links}")
  foreach(t IN LISTS teile)
    roff(tr "${t}")
    if(t MATCHES "^-" OR NOT t MATCHES "[A-Z]")
      string(APPEND kopf "\\fB${tr}\\fR ")
    else()
      string(APPEND kopf "\\fI${tr}\\fR ")
    endif()
  endforeach()
  string(STRIP "${kopf}" kopf)
  roff(text "${text}")
  set(${ergebnis} ".TP\n${kopf}\n${text}\n" PARENT_SCOPE)
endfunction()

# One help text as roff: its first line as synopsis (returned apart), the
# option lines as tagged paragraphs, everything else as text. The lines of a
# command list give the verbs (returned apart); each verb gets a subsection
# from its own help. Headings ("Options:") are dropped, the page has its own,
# and a text line already on the page (the exit status of every verb) is not
# repeated.
set(gesehen "")
function(hilfe_roff synopsis_var koerper_var befehle_var hilfe)
  # Semicolons and brackets would cut the lines of a CMake list: kept aside.
  string(REPLACE ";" "@SEMI@" hilfe "${hilfe}")
  string(REPLACE "[" "@LB@" hilfe "${hilfe}")
  string(REPLACE "]" "@RB@" hilfe "${hilfe}")
  string(REPLACE "\n" ";" zeilen "${hilfe}")
  set(erste TRUE)
  set(koerper "")
  set(befehle "")
  foreach(z IN LISTS zeilen)
    if(erste)
      string(REGEX REPLACE "^[^:]*: " "" z "${z}")   # "Usage: " in any language
      roff(s "${z}")
      set(${synopsis_var} "${s}" PARENT_SCOPE)
      set(erste FALSE)
    elseif(z MATCHES "^  -")
      eintrag(e "${z}")
      string(APPEND koerper "${e}")
    elseif(z MATCHES "^  [^ ]")
      string(REGEX REPLACE "^  ([^ ]+).*" "\\1" verb "${z}")
      list(APPEND befehle ${verb})
    elseif(z MATCHES ":$" AND NOT z MATCHES " .* .* ")
      # a heading
    elseif(NOT z STREQUAL "" AND NOT z IN_LIST gesehen)
      list(APPEND gesehen "${z}")
      roff(t "${z}")
      string(APPEND koerper ".PP\n${t}\n")
    endif()
  endforeach()
  set(gesehen "${gesehen}" PARENT_SCOPE)
  set(${koerper_var} "${koerper}" PARENT_SCOPE)
  set(${befehle_var} "${befehle}" PARENT_SCOPE)
endfunction()

string(TOUPPER "${NAME}" titel)
if(NAME STREQUAL "ostrani-cli")
  set(kurz "data loggers on the Kovinet bus from the command line")
  set(beschreibung
"\\fBostrani\\-cli\\fR does the work of the program \\fBostrani\\fR without a window, for scripts: \
it searches the loggers on a connection, reads them out into data files, tells what data files hold, \
exports them as delimited text and starts, stops and clears recordings. It uses the same settings, \
connection list and bus as the program.
.PP
Results go to standard output as JSON, one object per line; progress and messages go to standard \
error in the chosen language. The exit status is 0 on success, 1 on a failure and 2 on wrong usage.")
  hilfe_lesen(hilfe --lang en)
else()
  set(kurz "operate data loggers on the Kovinet bus")
  set(beschreibung
"\\fBostrani\\fR connects to the data loggers on a Kovinet sensor bus, shows their state and live values, \
reads out their recorded measurements, keeps them in data files (\\fI.lx1\\fR), exports them as delimited \
text, shows them in diagrams, computes derived series and starts, stops and clears recordings.
.PP
A data file named on the command line (ending in \\fI.lx1\\fR) is opened after the start. When the \
program already runs, the file is handed to the running program, which opens it.
.PP
Without a bus library of its own the program talks to a simulated bus with several loggers, for trying \
it without hardware.")
  hilfe_lesen(hilfe)
endif()

hilfe_roff(synopsis koerper befehle "${hilfe}")
set(seite
".\\\" Written from the output of ${NAME} --help when the program was built.
.TH ${titel} 1 \"\" \"Ostrani ${VERSION}\" \"User Commands\"
.SH NAME
${NAME} \\- ${kurz}
.SH SYNOPSIS
${synopsis}
.SH DESCRIPTION
${beschreibung}
.SH OPTIONS
${koerper}")

if(befehle)
  string(APPEND seite ".SH COMMANDS\n")
  foreach(verb IN LISTS befehle)
    hilfe_lesen(vh ${verb} --lang en)
    hilfe_roff(vs vk unbenutzt "${vh}")
    string(APPEND seite ".SS ${verb}\n.B\n${vs}\n${vk}")
  endforeach()
endif()

string(APPEND seite
".SH FILES
.TP
.I ~/.config/Ostrani/Ostrani.conf
the program's settings
.TP
.I ~/.config/Ostrani/Ranconn_Connections.conf
the connection list
.TP
.I ~/.local/share/Ostrani/Ostrani/Kommunikation.log
the communication log: transfers that needed retries, modem lines opened and closed
.SH SEE ALSO
")
if(NAME STREQUAL "ostrani-cli")
  string(APPEND seite ".BR ostrani (1)\n")
else()
  string(APPEND seite ".BR ostrani\\-cli (1)\n")
endif()
string(APPEND seite ".PP\nThe documentation in \\fI/usr/share/doc/ostrani\\fR.\n")

file(WRITE ${AUSGABE} "${seite}")
