# Libraries that expose only their own headers.
#
# Every header is included by its path below the project root ("model/x.h").
# Instead of the whole tree, each library publishes the headers of its own
# folder: links to them under build/include/<library>/<folder>/. A target
# sees the headers of the libraries it links (directly or through their
# public dependencies) and no other, so a layer that includes a header of a
# library it does not depend on fails to build.

# vantor_expose_headers(TARGET FOLDER [EXCEPT header...])
# Publishes the headers directly in FOLDER (not its subfolders, which are
# libraries of their own), less the EXCEPT ones, as TARGET's headers.
function(vantor_expose_headers target folder)
  cmake_parse_arguments(H "" "" "EXCEPT;ONLY" ${ARGN})
  set(source "${PROJECT_SOURCE_DIR}/${folder}")
  if(H_ONLY)
    set(headers ${H_ONLY})
  else()
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE "${source}" "${source}/*.h")
    if(H_EXCEPT)
      list(REMOVE_ITEM headers ${H_EXCEPT})
    endif()
  endif()
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  # Made afresh at every configure, so a removed header does not linger.
  file(REMOVE_RECURSE "${root}/${folder}")
  file(MAKE_DIRECTORY "${root}/${folder}")
  foreach(header ${headers})
    file(CREATE_LINK "${source}/${header}" "${root}/${folder}/${header}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# vantor_expose_generated(TARGET HEADER)
# A header generated at configure time (generated/<folder>/<name>.h) that
# only TARGET and its users include.
function(vantor_expose_generated target header)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  get_filename_component(folder "${header}" DIRECTORY)
  file(MAKE_DIRECTORY "${root}/${folder}")
  file(CREATE_LINK "${CMAKE_BINARY_DIR}/generated/${header}" "${root}/${header}" SYMBOLIC)
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
