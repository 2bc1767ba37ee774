# Cross build of the platform-neutral host library and the Windows backends.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# The C libraries the set-up cross-built from Debian's sources (scripts/windows-libraries) come
# first, then the toolchain's own.
get_filename_component(zarim_mingw_libraries "${CMAKE_CURRENT_LIST_DIR}/../../.cache/mingw/current" ABSOLUTE)
if(NOT EXISTS "${zarim_mingw_libraries}/.done")
  message(FATAL_ERROR "No Windows libraries in ${zarim_mingw_libraries}: run ./scripts/setup first")
endif()
set(CMAKE_FIND_ROOT_PATH ${zarim_mingw_libraries} /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
# Static runtime so the test programs run under Wine without DLLs beside them.
# GCC 12 in C++23 mode defines type_info::operator== inline and libstdc++.a defines it too.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--allow-multiple-definition")
