# Install layout (GNUInstallDirs): the binary in bin/, its catalogues, sounds and window icon in
# share/vexaloria-skyhopps/, the desktop entry, icons, AppStream metadata and man page where
# desktops look for them. The binary finds share/ relative to its own folder (InstallLayout).
set(VX_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/vexaloria-skyhopps)
set(VX_DESKTOP_SRC ${PROJECT_SOURCE_DIR}/data/desktop)
set(VX_DESKTOP_FILE ${VX_DESKTOP_SRC}/${VX_APP_ID}.desktop)
set(VX_METAINFO_FILE ${PROJECT_BINARY_DIR}/${VX_APP_ID}.metainfo.xml)
configure_file(${VX_DESKTOP_SRC}/${VX_APP_ID}.metainfo.xml.in ${VX_METAINFO_FILE} @ONLY)

install(TARGETS vexaloria RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
file(GLOB VX_CATALOGUES ${PROJECT_SOURCE_DIR}/data/*.json)
install(FILES ${VX_CATALOGUES} DESTINATION ${VX_SHARE_DIR}/data)
install(DIRECTORY ${PROJECT_BINARY_DIR}/sounds/ DESTINATION ${VX_SHARE_DIR}/sounds FILES_MATCHING PATTERN "*.wav")
install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "*.png")
install(FILES ${PROJECT_BINARY_DIR}/icons/hicolor/128x128/apps/${VX_APP_ID}.png DESTINATION ${VX_SHARE_DIR}
        RENAME icon.png)
install(FILES ${VX_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VX_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# The man page, from --help and --version (help2man) plus data/desktop/vexaloria.h2m.
find_program(HELP2MAN_PROGRAM help2man)
if(HELP2MAN_PROGRAM)
  set(VX_MAN_PAGE ${PROJECT_BINARY_DIR}/vexaloria.6)
  add_custom_command(
    OUTPUT ${VX_MAN_PAGE}
    COMMAND ${HELP2MAN_PROGRAM} --no-info --section 6 --version-string ${PROJECT_VERSION} --include ${VX_DESKTOP_SRC}/vexaloria.h2m
            --output ${VX_MAN_PAGE} $<TARGET_FILE:vexaloria>
    DEPENDS vexaloria ${VX_DESKTOP_SRC}/vexaloria.h2m
    COMMENT "Man page from vexaloria --help"
    VERBATIM)
  add_custom_target(manpage ALL DEPENDS ${VX_MAN_PAGE})
  install(FILES ${VX_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found: no man page (tools/setup.sh installs it)")
endif()

if(BUILD_TESTING)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  if(DESKTOP_FILE_VALIDATE)
    add_test(NAME desktop_entry_valid COMMAND ${DESKTOP_FILE_VALIDATE} ${VX_DESKTOP_FILE})
  endif()
  if(APPSTREAMCLI)
    add_test(NAME metainfo_valid COMMAND ${APPSTREAMCLI} validate --no-net --pedantic --explain ${VX_METAINFO_FILE})
  endif()
  # Installs into a temporary prefix, moves the build tree away and plays a trip from the
  # installed binary. It renames the build tree, so it runs alone.
  add_test(NAME install_and_play
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/install_and_play.sh ${PROJECT_BINARY_DIR}
                   ${CMAKE_INSTALL_BINDIR} ${VX_APP_ID})
  set_tests_properties(install_and_play PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
  if(HELP2MAN_PROGRAM)
    add_test(NAME man_page_describes_console_and_files
             COMMAND ${CMAKE_COMMAND} -DPAGE=${VX_MAN_PAGE} -P ${PROJECT_SOURCE_DIR}/tests/install/CheckManPage.cmake)
  endif()
endif()
