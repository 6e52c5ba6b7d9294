# The shipped build: 32-bit Windows programs (PE32), as the game itself is.
set(MINGW_TRIPLE i686-w64-mingw32)
set(MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
