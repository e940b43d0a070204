# The Debian package: `cmake --build --preset default --target package`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quellmar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quellmar developers")
set(CPACK_PACKAGE_CONTACT "The Quellmar developers <developers@quellmar.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "joke character score for a name")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quellmar is a small desktop program with a Chinese user interface. Type a
name and press Enter: the window reports the name, a character score from
0 to 100 and a teasing verdict for it. The same name always gets the same
score, on Linux and on Windows.

It stores nothing and uses no network. 'quellmar --report NAME' prints the
same report on the terminal, without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A joke program in the desktop's games menu, but not a game kept in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quellmar.org/")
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
