# Installs the build into PREFIX and checks what a desktop needs of it.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(program_dir "${PREFIX}/${LIBDIR}/vornik-gui-designer")
foreach(path "${program_dir}/vornik-gui-designer" "${program_dir}/prefs.xml" "${program_dir}/Languages/English.lng"
             "${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/vornik-gui-designer.svg"
             "${PREFIX}/${DATADIR}/applications/vornik-gui-designer.desktop")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

set(link "${PREFIX}/${BINDIR}/vornik-gui-designer")
if(NOT IS_SYMLINK "${link}")
  message(FATAL_ERROR "no link ${link}")
endif()
file(REAL_PATH "${link}" target)
file(REAL_PATH "${program_dir}/vornik-gui-designer" program)
if(NOT target STREQUAL program)
  message(FATAL_ERROR "${link} leads to ${target}, not ${program}")
endif()

file(READ "${PREFIX}/${DATADIR}/applications/vornik-gui-designer.desktop" entry)
foreach(line "Exec=${program_dir}/vornik-gui-designer" "Icon=vornik-gui-designer" "Type=Application"
             "Name=Vornik GUI designer")
  string(FIND "${entry}" "${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks ${line}:\n${entry}")
  endif()
endforeach()
find_program(VALIDATE desktop-file-validate)
if(NOT VALIDATE)
  message(FATAL_ERROR "desktop-file-validate is missing (scripts/setup-deps test installs desktop-file-utils)")
endif()
execute_process(COMMAND "${VALIDATE}" "${PREFIX}/${DATADIR}/applications/vornik-gui-designer.desktop"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()

# The installed program checks a file.
execute_process(COMMAND "${link}" --check "${program_dir}/Languages/English.lng" RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed program failed (${result}): ${out}${err}")
endif()

# The program started through the link, from another folder, finds its
# installation: it works in its program folder, so the picture of its window,
# asked for by a bare file name, lands there and not in the folder it was
# started from or in the link's.
set(elsewhere "${PREFIX}/elsewhere")
file(MAKE_DIRECTORY "${elsewhere}")
execute_process(COMMAND "${link}" --screenshot shot.png WORKING_DIRECTORY "${elsewhere}" TIMEOUT 60
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed program failed to start (${result}): ${out}${err}")
endif()
if(NOT EXISTS "${program_dir}/shot.png")
  message(FATAL_ERROR "the program started through ${link} did not work in ${program_dir}: ${out}${err}")
endif()
foreach(wrong "${elsewhere}/shot.png" "${PREFIX}/${BINDIR}/shot.png")
  if(EXISTS "${wrong}")
    message(FATAL_ERROR "the program started through ${link} worked in ${wrong}")
  endif()
endforeach()
