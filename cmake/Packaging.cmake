# Installation rules and the Debian package.
#
# `cmake --install BUILD --prefix P` stages the distribution folder in
# P/lib/plannora (schedule, setup, schedctl, help/, the licence text,
# Holiday.txt, nholiday.txt), links the programs into P/bin and puts the
# desktop entry, the MIME package and the icons under P/share.
# `cpack -G DEB` (scripts/package) builds plannora_<version>_<arch>.deb with
# the prefix /usr; Debian's triggers update the MIME and desktop databases
# and the icon cache when it is installed or removed.

set(_dist lib/plannora)
set(_setup_data ${PROJECT_SOURCE_DIR}/src/setup/data)

install(TARGETS schedule schedctl RUNTIME DESTINATION ${_dist} COMPONENT distribution)
if(TARGET setup)
  install(TARGETS setup RUNTIME DESTINATION ${_dist} COMPONENT distribution)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/src/res/Holiday.txt DESTINATION ${_dist} COMPONENT distribution)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/res/help DESTINATION ${_dist} COMPONENT distribution)
install(FILES ${_setup_data}/使用許諾契約書.txt ${_setup_data}/nholiday.txt DESTINATION ${_dist} COMPONENT distribution)

# The programs on the PATH: relative links into the program folder.
foreach(_program schedule schedctl)
  install(CODE "
    set(_bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(MAKE_DIRECTORY \"\${_bin}\")
    file(CREATE_LINK ../${_dist}/${_program} \"\${_bin}/${_program}\" SYMBOLIC)
    message(STATUS \"Installing: \${_bin}/${_program} -> ../${_dist}/${_program}\")"
    COMPONENT desktop)
endforeach()

install(FILES ${_setup_data}/plannora.desktop DESTINATION share/applications COMPONENT desktop)
install(FILES ${_setup_data}/plannora.xml DESTINATION share/mime/packages COMPONENT desktop)
install(FILES ${_setup_data}/plannora.svg DESTINATION share/icons/hicolor/scalable/apps COMPONENT desktop)
install(FILES ${_setup_data}/application-x-plannora-group.svg ${_setup_data}/application-x-plannora-schedule.svg
  DESTINATION share/icons/hicolor/scalable/mimetypes COMPONENT desktop)

set(CPACK_PACKAGE_NAME plannora)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Shared office schedule board")
set(CPACK_PACKAGE_DESCRIPTION "A schedule board for a team, a department or the meeting rooms of a
building. A group is one .group file in a shared folder and each month of
its schedules is one .sch file beside it; every user runs the board on
their own PC. Includes schedctl, a tool for administrators and scripts.")
set(CPACK_PACKAGE_CONTACT "Plannora maintainers <plannora@localhost>")
set(CPACK_RESOURCE_FILE_LICENSE ${_setup_data}/使用許諾契約書.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The desktop integration: the databases are updated by these packages' triggers.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, xdg-utils, hicolor-icon-theme, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
include(CPack)
