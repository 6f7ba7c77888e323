# Fails when a file under framework/ reaches into the program: an #include of res/, ui/ or
# actions/, or a build or resource file naming a path there. The layer is handed what it needs
# (resources by id, names and messages as arguments); it never looks for them.
# Run as: cmake -DSOURCE_DIR=<the project> -P LayerIncludes.cmake
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/framework/*.h ${SOURCE_DIR}/framework/*.cpp)
file(GLOB_RECURSE builds RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/framework/CMakeLists.txt ${SOURCE_DIR}/framework/*.cmake ${SOURCE_DIR}/framework/*.qrc)
set(program "(res|ui|actions)/")
set(found "")
foreach(file IN LISTS sources)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](\\.\\./)*${program}")
  foreach(line IN LISTS lines)
    string(APPEND found "\n  ${file}: ${line}")
  endforeach()
endforeach()
foreach(file IN LISTS builds)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "(PROJECT_SOURCE_DIR}/|\\.\\./)${program}")
  foreach(line IN LISTS lines)
    string(APPEND found "\n  ${file}: ${line}")
  endforeach()
endforeach()
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no framework sources under ${SOURCE_DIR}/framework")
endif()
if(found)
  message(FATAL_ERROR "framework/ reaches into the program (res/, ui/ or actions/):${found}")
endif()
message(STATUS "${count} framework sources, none reaching into res/, ui/ or actions/")
