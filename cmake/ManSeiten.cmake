# The man pages ostrani(1) and ostrani-cli(1), written at build time from the
# programs' own --help (cmake/ManSeite.cmake) and installed.
set(man_seiten)
foreach(programm ostrani ostrani-cli)
  set(seite ${CMAKE_CURRENT_BINARY_DIR}/man/${programm}.1)
  add_custom_command(OUTPUT ${seite}
    COMMAND ${CMAKE_COMMAND} -DPROGRAMM=$<TARGET_FILE:${programm}> -DNAME=${programm}
            -DVERSION=${PROJECT_VERSION} -DAUSGABE=${seite}
            -DARBEIT=${CMAKE_CURRENT_BINARY_DIR}/man/home-${programm}
            -P ${PROJECT_SOURCE_DIR}/cmake/ManSeite.cmake
    DEPENDS ${programm} ${PROJECT_SOURCE_DIR}/cmake/ManSeite.cmake
    COMMENT "Man page ${programm}(1)"
    VERBATIM)
  list(APPEND man_seiten ${seite})
endforeach()
add_custom_target(man_seiten ALL DEPENDS ${man_seiten})
install(FILES ${man_seiten} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
