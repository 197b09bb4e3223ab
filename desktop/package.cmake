# The Debian package (cpack -G DEB, see scripts/package): the runner in
# /usr/games, the game and engine libraries privately in
# /usr/lib/games/dressup, the artwork and the host's jar in
# /usr/share/games/dressup, a menu entry, icons and the copyright file.
# The runner finds its libraries by RUNPATH and its files relative to itself
# (InstallLayout), so the unpacked tree works wherever it lies.
set(DRESSUP_PRIVATE_LIBS lib/games/dressup)
set_target_properties(dressup_runner PROPERTIES INSTALL_RPATH "$ORIGIN/../${DRESSUP_PRIVATE_LIBS}")
set_target_properties(dressup engine PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS dressup_runner RUNTIME DESTINATION games)
install(TARGETS dressup engine LIBRARY DESTINATION ${DRESSUP_PRIVATE_LIBS} NAMELINK_SKIP)
# Every picture set, of every language too: stored as WebP they come to
# about 26 MB installed, under the 30 MB the package test holds it to.
install(DIRECTORY ${DRESSUP_ASSET_DIR}/ DESTINATION share/games/dressup/assets
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${DRESSUP_HOST_JAR} DESTINATION share/games/dressup
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES package/dressup.desktop DESTINATION share/applications)
foreach(size ${DRESSUP_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/dressup.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian wants the changelog and the manual page compressed, reproducibly.
set(_doc ${CMAKE_BINARY_DIR}/package-doc)
find_program(DRESSUP_GZIP gzip REQUIRED)
foreach(page changelog dressup.6)
  add_custom_command(OUTPUT ${_doc}/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_doc}
    COMMAND ${DRESSUP_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/package/${page} > ${_doc}/${page}.gz
    DEPENDS package/${page}
    VERBATIM)
endforeach()
add_custom_target(dressup_package_docs ALL DEPENDS ${_doc}/changelog.gz ${_doc}/dressup.6.gz)
install(FILES package/copyright ${_doc}/changelog.gz DESTINATION share/doc/dressup)
install(FILES ${_doc}/dressup.6.gz DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dressup)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Dress-up developers <dressup@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "children's dress-up game with four animals")
# CPack puts the summary first and indents these lines itself.
set(CPACK_PACKAGE_DESCRIPTION "A child picks a cat, a dog, a bear or a rabbit and its body type,
dresses it from paged menus of clothes, hats, accessories and
backgrounds, and saves the finished picture to the Pictures folder or
sends it by e-mail. The newest pictures are shown on the title screen.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# The game runs without Java (no album or e-mail then); with it, fully.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "default-jre-headless | java17-runtime-headless")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
