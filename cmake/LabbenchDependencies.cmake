# Every outside library the lab uses, found once. All come from Debian 12
# packages that scripts/setup.sh installs.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(SDL2 2.26 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
pkg_check_modules(GLES2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)

find_package(pugixml REQUIRED CONFIG)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)

# Chipmunk ships neither pkg-config nor a CMake package.
find_path(CHIPMUNK_INCLUDE_DIR chipmunk/chipmunk.h REQUIRED)
find_library(CHIPMUNK_LIBRARY chipmunk REQUIRED)
if(NOT TARGET Chipmunk::chipmunk)
  add_library(Chipmunk::chipmunk UNKNOWN IMPORTED)
  set_target_properties(Chipmunk::chipmunk PROPERTIES
    IMPORTED_LOCATION ${CHIPMUNK_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${CHIPMUNK_INCLUDE_DIR})
endif()
pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)

find_package(GTest 1.12 REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(benchmark REQUIRED)
include(GoogleTest)
