# ostrani_text_tabelle(<target> <symbol> <tsv file>)
# Compiles a text table (UTF-8, tab-separated) into <target> as a string
# constant named <symbol>; TextTabelle parses it on first use. The source is
# written at configure time; a change of the table re-runs the configuration.
function(ostrani_text_tabelle target symbol tsv)
  get_filename_component(tsv_abs ${tsv} ABSOLUTE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tsv_abs})
  file(READ ${tsv_abs} inhalt)
  string(FIND "${inhalt}" ")OSTRANI_TSV\"" konflikt)
  if(NOT konflikt EQUAL -1)
    message(FATAL_ERROR "${tsv_abs} contains the closing delimiter")
  endif()
  file(CONFIGURE OUTPUT ${out} CONTENT
"// Generated from ${tsv_abs}; do not edit.
extern const char ${symbol}[];
const char ${symbol}[] = R\"OSTRANI_TSV(@inhalt@)OSTRANI_TSV\";
" @ONLY)
  target_sources(${target} PRIVATE ${out})
endfunction()
