# The same sources as 64-bit Windows programs. Used only to run the Windows-side tests on machines whose
# kernel refuses 32-bit code (no IA32 emulation), where 32-bit Wine cannot start; the shipped programs
# are always the 32-bit build.
set(MINGW_TRIPLE x86_64-w64-mingw32)
set(MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
