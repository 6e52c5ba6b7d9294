# add_program(name sources...): one of the mod's Windows programs. A GUI program (no console) named
# name.exe, with the resources of common/res (icon group 1 and the version resource, described in
# name.rc beside the sources), small and stripped, installed into dist/ by scripts/build.
function(add_program name)
  add_executable(${name} WIN32 ${ARGN} ${name}.rc)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/common/res)
  target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions>)
  target_link_options(${name} PRIVATE -s -Wl,--gc-sections)
  target_link_libraries(${name} PRIVATE common_entry)
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()

# Flags for the code that goes into the programs.
set(PROGRAM_CODE_OPTIONS -fno-exceptions -ffunction-sections -fdata-sections)
