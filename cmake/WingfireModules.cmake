# One static library per module, with the direction of its dependencies declared.
#
#   wf_module(<target> DIRS <folders under src/> [BASE <folder under src/>] [FILES <files>]
#             [EXCLUDE <files>] [INTERNAL <headers>] [DEPENDS <targets>]
#             [PRIVATE_DEPENDS <targets>] [NO_PCH] [NO_UNITY])
#
# A module is the .cpp and .hpp files of its folders (not their subfolders), plus FILES,
# less EXCLUDE (all paths relative to src/, or to src/BASE/ when BASE is given: the game's
# subsystems live in src/game/<subsystem>/ and are included as "<subsystem>/name.hpp").
# Its public headers are reachable as "folder/name.hpp" only by the module itself and by targets that link it, directly
# or through DEPENDS: each module publishes its headers through its own include tree
# in the build folder (links to the sources), never through src/ as a whole. So an
# include against the declared direction fails to compile. INTERNAL headers are seen by
# the module's own sources only. Third-party libraries go in PRIVATE_DEPENDS of the
# module that wraps them. NO_PCH: the module's flags differ from the others' (SDL2
# defines _REENTRANT), so it cannot share the precompiled standard headers below.
#
# With WINGFIRE_UNITY a module compiles as batches of WINGFIRE_UNITY_BATCH (eight) of its
# files; names in anonymous namespaces must differ between a module's files (the CI builds
# every module as one batch, WINGFIRE_UNITY_BATCH=0, so a clash fails there whatever the
# batches; NO_UNITY: a module whose files cannot share a batch).
set(WF_SRC ${CMAKE_SOURCE_DIR}/src)
set(WF_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# The standard library is nearly all a source file of ours parses: every module reads it
# from one precompiled header, made with the first module (wf_core).
option(WINGFIRE_PCH "Precompile the standard library headers every module uses" ON)
set(WF_PCH_HEADERS <algorithm> <cmath> <cstdint> <deque> <filesystem> <functional> <map> <memory> <optional>
  <span> <string> <string_view> <type_traits> <typeindex> <unordered_map> <variant> <vector>)

function(wf_link_headers root dir)
  file(REMOVE_RECURSE ${dir})
  foreach(header ${ARGN})
    get_filename_component(parent ${dir}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${root}/${header} ${dir}/${header} SYMBOLIC)
  endforeach()
endfunction()

function(wf_module target)
  cmake_parse_arguments(M "NO_PCH;NO_UNITY" "BASE" "DIRS;FILES;EXCLUDE;INTERNAL;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  set(root ${WF_SRC})
  if(M_BASE)
    set(root ${WF_SRC}/${M_BASE})
  endif()
  set(files ${M_FILES})
  foreach(dir ${M_DIRS})
    file(GLOB found CONFIGURE_DEPENDS RELATIVE ${root} ${root}/${dir}/*.cpp ${root}/${dir}/*.hpp)
    list(APPEND files ${found})
  endforeach()
  if(M_EXCLUDE)
    list(REMOVE_ITEM files ${M_EXCLUDE})
  endif()
  set(sources)
  set(public)
  set(internal)
  foreach(f ${files})
    if(f MATCHES "\\.cpp$")
      list(APPEND sources ${root}/${f})
    elseif(f IN_LIST M_INTERNAL)
      list(APPEND internal ${f})
    else()
      list(APPEND public ${f})
    endif()
  endforeach()
  wf_link_headers(${root} ${WF_INCLUDE_ROOT}/${target} ${public})
  wf_link_headers(${root} ${WF_INCLUDE_ROOT}/${target}-internal ${internal})
  if(sources)
    add_library(${target} STATIC ${sources})
    if(WINGFIRE_UNITY AND NOT M_NO_UNITY)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${WINGFIRE_UNITY_BATCH})
    endif()
    if(WINGFIRE_PCH AND NOT M_NO_PCH)
      get_property(owner GLOBAL PROPERTY WF_PCH_OWNER)
      if(owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
      else()
        target_precompile_headers(${target} PRIVATE ${WF_PCH_HEADERS})
        set_property(GLOBAL PROPERTY WF_PCH_OWNER ${target})
      endif()
    endif()
    target_include_directories(${target} PUBLIC ${WF_INCLUDE_ROOT}/${target})
    if(internal)
      target_include_directories(${target} PRIVATE ${WF_INCLUDE_ROOT}/${target}-internal)
    endif()
    target_link_libraries(${target} PUBLIC ${M_DEPENDS} PRIVATE ${M_PRIVATE_DEPENDS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${WF_INCLUDE_ROOT}/${target})
    target_link_libraries(${target} INTERFACE ${M_DEPENDS})
  endif()
endfunction()
