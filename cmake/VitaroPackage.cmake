# `cpack -G DEB` in the build folder makes vitaro_<version>_<arch>.deb of what `cmake --install`
# puts in place, under /usr. The libraries the program links come from dpkg-shlibdeps; the
# packages it loads at run time without linking them are named here.
set(CPACK_PACKAGE_NAME vitaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vitaro")
set(CPACK_PACKAGE_CONTACT "Vitaro support <support@vitaro.example.jp>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese skill sheet (職務経歴書) editor")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vitaro.example.jp/")
# The summary above is the first line; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "ヴィタロ！ (Vitaro) is a desktop editor for the Japanese job-history document
used in the IT industry: a header, four free texts and a numbered list of
project records. A sheet is saved as a .vtr document and exported as a
formatted, printable Excel workbook (.xlsx), also from the command line
without a display.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time: the X11 and Wayland window system plug-ins, the Japanese font, and
# Qt's own Japanese texts for its dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils")

include(CPack)
