# The Debian package: `cmake --preset package && cmake --build --preset package`, where
# warnings stay warnings (a newer compiler's new warning must not stop a user's build).
# The development build makes the same package: `cmake --build --preset default --target package`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quellmar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quellmar developers")
# Debian wants a maintainer with an address, and the program has no mail address of its own:
# the reserved top-level domain .invalid says so to anyone who reads it, and never reaches
# anybody. There is no homepage either, so the package names none.
set(CPACK_PACKAGE_CONTACT "The Quellmar developers <developers@quellmar.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "joke character score for a name")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quellmar is a small desktop program with a Chinese user interface. Type a
name and press Enter: the window reports the name, a character score from
0 to 100 and a teasing verdict for it. The same name always gets the same
score, on Linux and on Windows.

It stores nothing and uses no network. 'quellmar --report NAME' prints the
same report on the terminal, without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package's dependencies are those of the release it is built on (libicu72 on Debian 12,
# libicu76 on 13), so its version and file name say which release that is, as Debian's own
# rebuilds for a stable release do: quellmar_1.0.0~deb12_amd64.deb, quellmar_1.0.0~deb13_amd64.deb.
# A release without a number yet (testing) is named by its code name, another distribution by
# its id and version (1.0.0~ubuntu24.04).
cmake_host_system_information(RESULT quellmar_distro QUERY DISTRIB_ID)
cmake_host_system_information(RESULT quellmar_distro_version QUERY DISTRIB_VERSION_ID)
cmake_host_system_information(RESULT quellmar_distro_codename QUERY DISTRIB_VERSION_CODENAME)
if(quellmar_distro STREQUAL "debian" AND quellmar_distro_version)
  set(quellmar_package_release "deb${quellmar_distro_version}")
elseif(quellmar_distro STREQUAL "debian" AND quellmar_distro_codename)
  set(quellmar_package_release "${quellmar_distro_codename}")
elseif(quellmar_distro)
  set(quellmar_package_release "${quellmar_distro}${quellmar_distro_version}")
endif()
if(quellmar_package_release)
  set(CPACK_DEBIAN_PACKAGE_VERSION "${PROJECT_VERSION}~${quellmar_package_release}")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A joke program in the desktop's games menu, but not a game kept in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies come from the libraries the binary links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without a Chinese face every character of the window is a box. AR PL UMing is the Ming
# face nearest to 宋体 (and has bitmaps made for 12 and 16 pixels); Noto CJK or WenQuanYi,
# which Chinese desktops usually have, also draw the window well. Qt's own texts (the message
# box's button, the context menus) come from its Chinese catalogue. The libraries found by
# dpkg-shlibdeps are added to this.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming | fonts-noto-cjk | fonts-wqy-zenhei, qt6-translations-l10n")
# On a Wayland desktop the window runs through XWayland; without an X server it is a Wayland
# client, which needs Qt's Wayland plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-arphic-uming, qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")
include(CPack)
