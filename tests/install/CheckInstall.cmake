# Installs the build into PREFIX and checks what a desktop needs of it: the
# program in bin, the sample catalog in share, the desktop entry, the icon,
# the metainfo and the manual page; the installed program runs.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(sample "${PREFIX}/${DATADIR}/vornik-gui-designer/sample")
set(program "${PREFIX}/${BINDIR}/vornik-gui-designer")
foreach(path "${program}" "${sample}/prefs.xml" "${sample}/Languages/English.lng"
             "${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/vornik-gui-designer.svg"
             "${PREFIX}/${DATADIR}/applications/vornik-gui-designer.desktop"
             "${PREFIX}/${DATADIR}/metainfo/org.vornik.gui_designer.metainfo.xml"
             "${PREFIX}/${MANDIR}/man1/vornik-gui-designer.1.gz")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
if(IS_SYMLINK "${program}")
  message(FATAL_ERROR "${program} is a link, not the program")
endif()

file(READ "${PREFIX}/${DATADIR}/applications/vornik-gui-designer.desktop" entry)
foreach(line "Exec=vornik-gui-designer" "Icon=vornik-gui-designer" "Type=Application" "Name=Vornik GUI designer")
  string(FIND "${entry}" "${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks ${line}:\n${entry}")
  endif()
endforeach()

# The installed program checks the installed sample.
execute_process(COMMAND "${program}" --check "${sample}/Languages/English.lng" RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed program failed (${result}): ${out}${err}")
endif()
