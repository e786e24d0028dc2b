# Run by CPack on the staged package before it is packed: strips the installed programs as Debian's
# dh_strip does (no symbols but a library's exported ones, no .comment or .note sections). CPACK_TEMPORARY_INSTALL_DIRECTORY is the
# staged root.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file ${staged})
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")  # an ELF file
    set(extra)
    if(file MATCHES "\\.so(\\.|$)")
      set(extra --strip-unneeded)  # a shared library keeps the symbols it exports
    endif()
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note ${extra} "${file}"
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "strip failed on ${file}")
    endif()
  endif()
endforeach()
