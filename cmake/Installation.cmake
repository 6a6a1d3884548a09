# Install rules of the shipped libraries: the shared library, its public
# headers under include/ostrani/ (so that "plotvane/Diagram.h" reads as in our
# own sources) and a CMake package, so that another program can write
#
#   find_package(Plotvane 1 REQUIRED)
#   target_link_libraries(app PRIVATE Plotvane::plotvane)
#
# ostrani_bibliothek_installieren(<target> <package name>
#     HEADERS <header>... QT <Qt component>...)
# Headers are given relative to src/, with their folder, and keep it.
include(CMakePackageConfigHelpers)

set(OSTRANI_INCLUDE_UNTERORDNER "ostrani")

function(ostrani_bibliothek_installieren target paket)
  cmake_parse_arguments(B "" "" "HEADERS;QT" ${ARGN})
  set(quelle ${PROJECT_SOURCE_DIR}/src)
  set(include_ziel ${CMAKE_INSTALL_INCLUDEDIR}/${OSTRANI_INCLUDE_UNTERORDNER})
  set(cmake_ziel ${CMAKE_INSTALL_LIBDIR}/cmake/${paket})

  target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:${include_ziel}>)
  install(TARGETS ${target} EXPORT ${paket}Targets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  foreach(h IN LISTS B_HEADERS)
    get_filename_component(ordner ${h} DIRECTORY)
    install(FILES ${quelle}/${h} DESTINATION ${include_ziel}/${ordner})
  endforeach()
  install(EXPORT ${paket}Targets NAMESPACE ${paket}:: DESTINATION ${cmake_ziel})

  set(OSTRANI_PAKET ${paket})
  set(OSTRANI_PAKET_QT ${B_QT})
  set(OSTRANI_PAKET_ZIEL ${target})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/BibliothekConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/${paket}Config.cmake
    INSTALL_DESTINATION ${cmake_ziel})
  get_target_property(version ${target} VERSION)
  write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/${paket}ConfigVersion.cmake
    VERSION ${version} COMPATIBILITY SameMajorVersion)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${paket}Config.cmake
                ${CMAKE_CURRENT_BINARY_DIR}/${paket}ConfigVersion.cmake
          DESTINATION ${cmake_ziel})
endfunction()
