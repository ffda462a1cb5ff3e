# The build's layering rule on small source trees: a file under src/system that includes from
# core/ (in any spelling an include can take) stops the configure and is named; includes of the
# system layer's own headers, core/ in a comment and a core include outside src/system do not.
#   cmake -DPICTAVO_SOURCE_DIR=<project> -DWORK_DIR=<scratch folder> -P layering_rule_test.cmake
set(rule ${PICTAVO_SOURCE_DIR}/cmake/PictavoLayering.cmake)

function(check what file text expect_refusal)
  set(tree ${WORK_DIR}/${what})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/src/system/unix/ok_unix.cpp "#include \"system/file_io.h\"\n// core/ is above\n")
  file(WRITE ${tree}/src/core/browsing/lists.cpp "#include \"core/browsing/lists.h\"\n")
  file(WRITE ${tree}/${file} "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DPICTAVO_SOURCE_DIR=${tree} -P ${rule}
                  RESULT_VARIABLE result ERROR_VARIABLE output)
  if(expect_refusal AND (result EQUAL 0 OR NOT output MATCHES "${file}"))
    message(SEND_ERROR "${what}: not refused with the file named (${result}):\n${output}")
  elseif(NOT expect_refusal AND NOT result EQUAL 0)
    message(SEND_ERROR "${what}: refused:\n${output}")
  endif()
endfunction()

check(quoted src/system/paths.cpp "#include \"core/browsing/natural_order.h\"\n" TRUE)
check(angled src/system/win/x_win.cpp "#include <core/settings/settings.h>\n" TRUE)
check(spaced src/system/unix/y_unix.h "#pragma once\n  #  include \"core/forms/controls.h\"\n" TRUE)
check(relative src/system/win/win32/calls.cpp "#include \"../../../core/pictures/picture.h\"\n" TRUE)
check(from_src src/system/z.h "#include \"src/core/display/size_text.h\"\n" TRUE)
check(clean src/system/paths.cpp "#include \"system/native_name.h\"\n// not from core/\n" FALSE)
check(core_itself src/core/display/show.cpp "#include \"system/file_io.h\"\n" FALSE)
