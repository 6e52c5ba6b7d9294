# add_program(name sources...): one of the mod's Windows programs. A GUI program (no console) named
# name.exe, with the resources of common/res (icon group 1 and the version resource, described in
# name.rc beside the sources), small and stripped, installed into dist/ by scripts/build.
function(add_program name)
  add_executable(${name} WIN32 ${ARGN} ${name}.rc)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/common/res)
  target_compile_options(${name} PRIVATE ${PROGRAM_CODE_OPTIONS})
  target_link_options(${name} PRIVATE -s -Wl,--gc-sections ${PROGRAM_LINK_OPTIONS})
  # Optimised as one whole at the link (LTO): calls across files are inlined or dropped as within one
  # file, which takes an eighth off each program (the launcher 73,216 bytes before, 64,000 after). The
  # test programs link the same sources compiled without it (common/CMakeLists.txt): MinGW's GCC fails
  # on some of them, and mixes of the two kinds do not link.
  set_property(TARGET ${name} PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
  # The entry and the lean runtime, which keeps the library's exception machinery out of the program.
  target_link_libraries(${name} PRIVATE common_entry common_program)
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()

# Flags for the code that goes into the programs: no exceptions, and every function and datum in a
# section of its own, so the linker drops what no program calls. The programs run one thread: a
# function-local static needs no lock, which would pull in the thread runtime (six times a tool's size,
# and imports Windows XP lacks).
set(PROGRAM_CODE_OPTIONS -fno-exceptions -ffunction-sections -fdata-sections -fno-threadsafe-statics)
# No build time in the PE header: the same sources give the same program, byte for byte.
set(PROGRAM_LINK_OPTIONS -Wl,--no-insert-timestamp)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  # 32-bit Windows unwinds a stack by its frames, not by tables. GCC's DWARF unwind tables serve only C++
  # exceptions, which the programs do not use, and each table entry would keep its function from being
  # dropped. (64-bit Windows unwinds by tables: that build keeps them.)
  list(APPEND PROGRAM_CODE_OPTIONS -fno-asynchronous-unwind-tables)
  # The oldest Windows the shipped programs load on, written into their PE header: Windows XP, 5.01, as
  # both the subsystem and the operating system version (the linker would write 4.00).
  list(APPEND PROGRAM_LINK_OPTIONS -Wl,--major-subsystem-version,5,--minor-subsystem-version,1
       -Wl,--major-os-version,5,--minor-os-version,1)
endif()
