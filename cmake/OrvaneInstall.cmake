# What `cmake --install` puts under a prefix, and the Debian package CPack makes of it:
#   bin/orvane                         the program
#   lib/orvane/                        our shared libraries and the web engine module; found through
#                                      run paths relative to each file
#   libexec/orvane/                    the helper programs (SplashScreen, ScreenCaptureTool)
#   share/orvane/                      the program's data: the build's Resources folder (built-in
#                                      plugins, default profiles, keyboard web page, store page, ...)
#                                      and the keycap skins
#   share/applications/orvane.desktop, share/icons/hicolor/*/apps/orvane.*, lib/udev/rules.d/70-orvane.rules,
#   share/man/man1/orvane.1.gz, share/doc/orvane/
# The program finds share/orvane, lib/orvane and libexec/orvane relative to itself (src/settings/programfolders.h).
# The test-device edition orvane-vemlost is a testing tool and is not installed.
include_guard(GLOBAL)

set(ORVANE_INSTALL_LIBRARIES lib/orvane)
set(ORVANE_INSTALL_HELPERS libexec/orvane)
set(ORVANE_INSTALL_DATA share/orvane)

# Our shared libraries: every registered library target the build makes shared.
get_property(orvane_registered GLOBAL PROPERTY ORVANE_TARGETS)
set(orvane_shared_libraries "")
foreach(target IN LISTS orvane_registered)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    list(APPEND orvane_shared_libraries ${target})
  endif()
endforeach()

set_target_properties(orvane PROPERTIES INSTALL_RPATH "$ORIGIN/../${ORVANE_INSTALL_LIBRARIES}")
# The helper programs link Qt alone, so they need no run path.
set_target_properties(${orvane_shared_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS orvane RUNTIME DESTINATION bin)
install(TARGETS ${orvane_shared_libraries} LIBRARY DESTINATION ${ORVANE_INSTALL_LIBRARIES})
install(TARGETS webengine LIBRARY DESTINATION ${ORVANE_INSTALL_LIBRARIES})
install(TARGETS SplashScreen ScreenCaptureTool RUNTIME DESTINATION ${ORVANE_INSTALL_HELPERS})

install(DIRECTORY ${CMAKE_BINARY_DIR}/Resources/ DESTINATION ${ORVANE_INSTALL_DATA} PATTERN "*.stamp" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/src/skin DESTINATION ${ORVANE_INSTALL_DATA})

set(orvane_linux ${CMAKE_SOURCE_DIR}/resources/linux)
install(FILES ${orvane_linux}/orvane.desktop DESTINATION share/applications)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${orvane_linux}/icons/orvane-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME orvane.png)
endforeach()
install(FILES ${orvane_linux}/icons/orvane.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${orvane_linux}/70-orvane.rules DESTINATION lib/udev/rules.d)

# The package's documents: its copyright, a changelog of this version and the manual page,
# compressed as Debian keeps them.
set(orvane_changelog ${CMAKE_BINARY_DIR}/packaging/changelog)
set(orvane_manual ${CMAKE_BINARY_DIR}/packaging/orvane.1.gz)
string(TIMESTAMP orvane_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${orvane_changelog}
     "orvane (${ORVANE_VERSION_TEXT}) unstable; urgency=medium\n\n"
     "  * Version ${ORVANE_VERSION_TEXT}.\n\n"
     " -- Orvane developers <orvane@verrow.invalid>  ${orvane_changelog_date}\n")
add_custom_command(OUTPUT ${orvane_changelog}.gz
                   COMMAND gzip -n -9 -c ${orvane_changelog} > ${orvane_changelog}.gz
                   DEPENDS ${orvane_changelog}
                   COMMENT "Package changelog")
add_custom_command(OUTPUT ${orvane_manual}
                   COMMAND gzip -n -9 -c ${orvane_linux}/orvane.1 > ${orvane_manual}
                   DEPENDS ${orvane_linux}/orvane.1
                   COMMENT "Manual page")
add_custom_target(packagedocuments ALL DEPENDS ${orvane_changelog}.gz ${orvane_manual})
# Built with the program, so that `scripts/build.sh program` leaves a tree that installs.
add_dependencies(orvane packagedocuments)
install(FILES ${orvane_linux}/copyright ${orvane_changelog}.gz DESTINATION share/doc/orvane)
install(FILES ${orvane_manual} DESTINATION share/man/man1)

# The Debian package: `cpack -G DEB` in the build folder (or `cmake --build build --target package`).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION ${ORVANE_VERSION_TEXT})
set(CPACK_PACKAGE_CONTACT "Orvane developers <orvane@verrow.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configures and drives USB key-pads whose keys are small screens")
# The synopsis is the summary above; the description is what follows it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Orvane builds profiles of pages of actions for key-pads whose keys are small
LCD screens (some with knobs, touch strips, light strips or keyboard keys),
composes every key's picture and sends it to the device. A key press runs a
built-in action (hotkey, text, media, opening a program or web page, page or
profile switch, OBS control) or tells a plugin, a separate program that
speaks JSON over a local WebSocket.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link, from dpkg-shlibdeps (our own are private, in lib/orvane) ...
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib ${CMAKE_BINARY_DIR}/lib/orvane)
# ... and what the program loads or starts without linking it: FFmpeg's libraries of the versions
# built against (loaded at their first use; Debian's "-extra" builds of three of them do as well),
# OpenSSL's libcrypto, libarchive and libmicrohttpd of the sonames the code opens, Qt's SQLite driver, image formats and X11 platform, the sound players' GStreamer plug-ins, Node.js
# and node-ws for plugins, the title fonts, xdg-open for links and files.
pkg_check_modules(FFMPEG_PACKAGES REQUIRED libavcodec libavformat libavutil libswscale libavfilter)
set(ffmpeg_packages "")
foreach(library avcodec avformat avutil swscale avfilter)
  string(REGEX MATCH "^[0-9]+" major "${FFMPEG_PACKAGES_lib${library}_VERSION}")
  string(APPEND ffmpeg_packages "lib${library}${major}")
  if(library MATCHES "^(avcodec|avformat|avfilter)$")
    string(APPEND ffmpeg_packages " | lib${library}-extra${major}")
  endif()
  string(APPEND ffmpeg_packages ", ")
endforeach()
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "${ffmpeg_packages}libssl3, libarchive13, libmicrohttpd12, libqt6sql6-sqlite, qt6-image-formats-plugins, libqt6svg6, \
gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-pulseaudio, gstreamer1.0-libav, \
nodejs, node-ws, xdg-utils, \
fonts-dejavu-core, fonts-noto-core, fonts-noto-cjk, fonts-quicksand, fonts-comfortaa, \
fonts-arphic-ukai, fonts-arphic-uming, fonts-wqy-zenhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, gnome-keyring")
# Our own maintainer scripts: udev reads the key-pads' rule once it is installed or removed. Our
# libraries are private (lib/orvane), so they need no ldconfig call, which CPack would add otherwise.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${orvane_linux}/postinst ${orvane_linux}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# Last of the install: a user's own install (not a package being staged through DESTDIR or CPack's
# folder) lists what it wrote in share/orvane/installed-files.txt, which scripts/uninstall.sh reads,
# and the desktop learns the orvane:// handler at once, as an installed package makes it learn
# through the desktop's trigger.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "" AND NOT CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
    set(orvane_list "${CMAKE_INSTALL_PREFIX}/share/orvane/installed-files.txt")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${orvane_list}")
    list(REMOVE_DUPLICATES CMAKE_INSTALL_MANIFEST_FILES)
    list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" orvane_files)
    file(WRITE "${orvane_list}" "${orvane_files}\n")
    find_program(orvane_update_desktop update-desktop-database)
    if(orvane_update_desktop)
      execute_process(COMMAND "${orvane_update_desktop}" -q "${CMAKE_INSTALL_PREFIX}/share/applications")
    endif()
  endif()
]])
