# The house rule that arrows point one way, run by every build and by the tests:
#   cmake -DVEXO_SOURCE_DIR=<source tree> -P cmake/CheckLayers.cmake
# A folder of src/ may include only itself and the folders cmake/Layers.cmake says it uses, and
# each of those must stand below it. So the include graph has no cycle, core/ includes nothing
# above it and no subsystem includes app/. A breach fails with the file and the include line.
cmake_minimum_required(VERSION 3.25)
include("${VEXO_SOURCE_DIR}/cmake/Layers.cmake")

set(placed)
set(breaches)
foreach(folder IN LISTS VEXO_FOLDERS)
  foreach(used IN LISTS VEXO_USES_${folder})
    if(NOT used IN_LIST placed)
      list(APPEND breaches "${folder} is listed as using ${used}, which does not stand below it")
    endif()
  endforeach()
  file(GLOB files "${VEXO_SOURCE_DIR}/src/${folder}/*.h" "${VEXO_SOURCE_DIR}/src/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" target "${line}")
      if(NOT target STREQUAL folder AND NOT target IN_LIST VEXO_USES_${folder})
        file(RELATIVE_PATH rel "${VEXO_SOURCE_DIR}" "${file}")
        list(APPEND breaches "${rel}: ${line} (${folder} does not use ${target})")
      endif()
    endforeach()
  endforeach()
  list(APPEND placed ${folder})
endforeach()
if(breaches)
  list(JOIN breaches "\n  " text)
  message(FATAL_ERROR "Include arrows that break the layers:\n  ${text}")
endif()
