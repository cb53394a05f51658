# One check of the package, by CHECK:
#   DesktopEntry  desktop-file-validate finds nothing to say about the entry
#   Metainfo      appstreamcli validates the metainfo without network, pedantic
#                 notes included, and its newest release is the project's version
#   ManPage       man renders the page without a warning
#   Deb           cpack makes the package; lintian reports no error (its report
#                 is kept in WORK_DIR/lintian.txt); the package's files unpacked
#                 into a scratch root form a complete installation whose program
#                 answers --help and checks the installed sample cleanly

function(tool variable name)
  find_program(${variable} ${name})
  if(NOT ${variable})
    message(FATAL_ERROR "${name} is missing: scripts/setup-deps test installs it")
  endif()
  set(${variable} ${${variable}} PARENT_SCOPE)
endfunction()

# Runs a command; fails with its output unless it ends with status 0.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${result}):\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_in text what)
  string(FIND "${text}" "${what}" at)
  if(at LESS 0)
    message(FATAL_ERROR "no \"${what}\" in:\n${text}")
  endif()
endfunction()

set(desktop ${SOURCE_DIR}/data/vornik-gui-designer.desktop)
set(metainfo ${SOURCE_DIR}/data/org.vornik.gui_designer.metainfo.xml)

if(CHECK STREQUAL "DesktopEntry")
  tool(VALIDATE desktop-file-validate)
  run(${VALIDATE} ${desktop})
  if(NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${out}${err}")
  endif()
elseif(CHECK STREQUAL "Metainfo")
  tool(APPSTREAMCLI appstreamcli)
  run(${APPSTREAMCLI} validate --no-net --pedantic ${metainfo})
  expect_in("${out}${err}" "Validation was successful.")
  string(FIND "${out}${err}" "pedantic:" pedantic)
  if(NOT pedantic LESS 0)
    message(FATAL_ERROR "appstreamcli has notes:\n${out}${err}")
  endif()
  file(READ ${metainfo} text)
  string(REGEX MATCH "<release version=\"([^\"]*)\"" newest "${text}")
  if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "the newest release in the metainfo is ${CMAKE_MATCH_1}, the project is ${VERSION}")
  endif()
elseif(CHECK STREQUAL "ManPage")
  tool(MAN man)
  set(ENV{MANWIDTH} 80)
  set(ENV{LC_ALL} C.UTF-8)
  run(${MAN} --warnings -l ${SOURCE_DIR}/data/vornik-gui-designer.1)
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "man warns:\n${err}")
  endif()
  foreach(part "NAME" "SYNOPSIS" "OPTIONS" "KEYS" "FILES" "EXIT STATUS" "--catalog folder")
    expect_in("${out}" "${part}")
  endforeach()
  expect_in("${out}" "vornik-gui-designer ${VERSION}")
elseif(CHECK STREQUAL "Deb")
  tool(CPACK cpack)
  tool(DPKG_DEB dpkg-deb)
  tool(LINTIAN lintian)
  tool(APPSTREAMCLI appstreamcli)
  set(out_dir ${WORK_DIR}/deb)
  file(REMOVE_RECURSE ${out_dir})
  run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${out_dir})
  file(GLOB debs ${out_dir}/*.deb)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(deb ${out_dir}/vornik-gui-designer_${VERSION}_${arch}.deb)
  if(NOT debs STREQUAL deb)
    message(FATAL_ERROR "cpack made ${debs}, not ${deb}")
  endif()

  run(${DPKG_DEB} --field ${deb} Depends)
  expect_in("${out}" "libqt6widgets6")
  expect_in("${out}" "libc6")

  # Errors fail the check; warnings and notes are kept for the report.
  execute_process(COMMAND ${LINTIAN} -I -E --pedantic ${deb} RESULT_VARIABLE result
                  OUTPUT_VARIABLE report ERROR_VARIABLE report)
  file(WRITE ${WORK_DIR}/lintian.txt "${report}")
  string(REGEX MATCHALL "(^|\n)E: [^\n]*" errors "${report}")
  if(errors OR NOT result EQUAL 0)
    message(FATAL_ERROR "lintian (${result}):\n${report}")
  endif()

  set(root ${WORK_DIR}/root)
  file(REMOVE_RECURSE ${root})
  run(${DPKG_DEB} -x ${deb} ${root})
  foreach(path usr/bin/vornik-gui-designer usr/share/vornik-gui-designer/sample/prefs.xml
               usr/share/vornik-gui-designer/sample/Languages/English.lng
               usr/share/applications/vornik-gui-designer.desktop
               usr/share/icons/hicolor/scalable/apps/vornik-gui-designer.svg
               usr/share/metainfo/org.vornik.gui_designer.metainfo.xml usr/share/man/man1/vornik-gui-designer.1.gz
               usr/share/doc/vornik-gui-designer/copyright usr/share/doc/vornik-gui-designer/changelog.gz)
    if(NOT EXISTS ${root}/${path})
      message(FATAL_ERROR "the package lacks /${path}")
    endif()
  endforeach()
  run(${APPSTREAMCLI} validate-tree --no-net ${root})

  set(program ${root}/usr/bin/vornik-gui-designer)
  run(${program} --help)
  expect_in("${out}" "--catalog FOLDER")
  file(GLOB languages ${root}/usr/share/vornik-gui-designer/sample/Languages/*.lng)
  list(LENGTH languages count)
  if(count LESS 2)
    message(FATAL_ERROR "the installed sample holds ${count} language files")
  endif()
  run(${program} --check ${languages})
else()
  message(FATAL_ERROR "unknown check ${CHECK}")
endif()
