cmake_minimum_required(VERSION 3.25)
# Layer rules the build enforces (run with cmake -DROOT=<tree> -P CheckLayers.cmake):
# - no header under src/ or libs/ includes nlohmann/json.hpp (json_fwd.hpp names the type);
# - nothing under libs/ includes a header of src/.
if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers: ROOT not given")
endif()

set(problems "")

file(GLOB_RECURSE headers ${ROOT}/src/*.hpp ${ROOT}/src/*.h ${ROOT}/libs/*.hpp ${ROOT}/libs/*.h)
foreach(file IN LISTS headers)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]nlohmann/json\\.hpp[>\"]")
  if(lines)
    file(RELATIVE_PATH rel ${ROOT} ${file})
    string(APPEND problems "  ${rel}: includes nlohmann/json.hpp (a header names the type through nlohmann/json_fwd.hpp; values are RawJson)\n")
  endif()
endforeach()

# The first folder of every src/ include path: core, client, models ...
file(GLOB src_folders LIST_DIRECTORIES true RELATIVE ${ROOT}/src ${ROOT}/src/*)
set(src_names "")
foreach(folder IN LISTS src_folders)
  if(IS_DIRECTORY ${ROOT}/src/${folder})
    list(APPEND src_names ${folder})
  endif()
endforeach()
file(GLOB_RECURSE lib_files ${ROOT}/libs/*.hpp ${ROOT}/libs/*.h ${ROOT}/libs/*.cpp)
foreach(file IN LISTS lib_files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" path "${line}")
    string(REGEX REPLACE "/.*" "" first "${path}")
    if(first IN_LIST src_names OR path MATCHES "(^|/)src/")
      file(RELATIVE_PATH rel ${ROOT} ${file})
      string(APPEND problems "  ${rel}: includes \"${path}\" from src/ (libs/ sees only libs/)\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "layer rules broken:\n${problems}")
endif()
