# One place for build hygiene: every target of the project links vitaro_build.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_library(vitaro_build INTERFACE)
target_compile_options(vitaro_build INTERFACE
  -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
  -Wshadow -Wcast-qual -Wformat=2 -Wimplicit-fallthrough)
target_compile_definitions(vitaro_build INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_FOREACH QT_NO_KEYWORDS QT_DISABLE_DEPRECATED_UP_TO=0x060400)
if(VITARO_WERROR)
  target_compile_options(vitaro_build INTERFACE -Werror)
endif()
if(VITARO_SANITIZE)
  target_compile_options(vitaro_build INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(vitaro_build INTERFACE -fsanitize=address,undefined)
  # GCC's flow warnings read the sanitizers' instrumentation as out-of-bounds or uninitialised
  # accesses (in Qt's inline headers too); the plain build keeps them as errors.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(vitaro_build INTERFACE
      -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-maybe-uninitialized)
  endif()
endif()

# The Qt and standard headers nearly every source includes, precompiled once per library
# (src/) and once for all the test programs (tests/) instead of parsed for every source.
set(VITARO_PCH_HEADERS <QByteArray> <QDate> <QDir> <QFile> <QFileInfo> <QHash> <QList>
    <QString> <QStringList> <algorithm> <array> <functional> <memory> <optional> <vector>)
