# expose_headers(target folder): the users of target (and target itself) include its headers as
# "<folder>/Name.h", and see nothing else of the source tree. Each target gets an include root
# of its own in the build tree, holding one link to its folder, so that a target can only
# include the headers of what it links.
function(expose_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# expose_entries(target folder entries...): like expose_headers, but only the named files and
# folders of folder, each at the root ("Name.h", "Sub/Name.h"): a target whose folder also holds
# another target's headers sees only its own.
function(expose_entries target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  foreach(entry ${ARGN})
    if(NOT EXISTS ${root}/${entry})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${entry} ${root}/${entry} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
