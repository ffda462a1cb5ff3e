# The system layer (src/system) serves the viewer core (src/core) and never reaches up into it:
# a file under src/system that includes anything from core/ stops the configure, naming the file
# and the line. Every file of the layer is a configure dependency, so a new include of that kind
# stops the next build too.
#
# Also runs as a script, for its test:
#   cmake -DPICTAVO_SOURCE_DIR=<tree> -P cmake/PictavoLayering.cmake
function(pictavo_refuse_upward_includes source_dir)
  file(GLOB_RECURSE system_files ${source_dir}/src/system/*.cpp ${source_dir}/src/system/*.h)
  set(upward "")
  foreach(file ${system_files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](\\.\\./)*(src/)?core/")
    foreach(line ${lines})
      file(RELATIVE_PATH name ${source_dir} ${file})
      string(APPEND upward "\n  ${name}: ${line}")
    endforeach()
  endforeach()
  if(upward)
    message(FATAL_ERROR "src/system includes nothing from src/core (the core builds on the system "
                        "layer, not the other way round):${upward}")
  endif()
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${system_files})
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  pictavo_refuse_upward_includes(${PICTAVO_SOURCE_DIR})
endif()
