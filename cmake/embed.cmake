# escape_embed(<target> <function> <files...>): a static library whose function
# `std::vector<rt::DataFile> <function>()` returns the files' bytes, embedded at build time.
set(ESCAPE_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_run.cmake)
function(escape_embed target func)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded.cpp)
  set(files ${ARGN})
  string(REPLACE ";" "|" joined "${files}")
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DFUNC=${func} -DROOT=${PROJECT_SOURCE_DIR} "-DFILES=${joined}" -P ${ESCAPE_EMBED_SCRIPT}
    DEPENDS ${files} ${ESCAPE_EMBED_SCRIPT}
    COMMENT "Embedding data for ${target}"
    VERBATIM)
  add_library(${target} STATIC ${out})
  target_link_libraries(${target} PUBLIC runtime)
endfunction()
