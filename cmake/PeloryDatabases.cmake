# pelory_add_database(<target> <output file> <folder of *.table sources> [<generated .table>...])
# Builds a database file from its readable table sources (format:
# Categories/Database/README.md) with the template build tool. A generated
# source takes the place of the folder's source of the same file name.
function(pelory_add_database target output folder)
  file(GLOB tables CONFIGURE_DEPENDS ${folder}/*.table)
  list(SORT tables)
  foreach(generated IN LISTS ARGN)
    get_filename_component(name ${generated} NAME)
    list(FIND tables ${folder}/${name} at)
    if(at LESS 0)
      message(FATAL_ERROR "${generated} replaces no source of ${folder}")
    endif()
    list(REMOVE_AT tables ${at})
    list(INSERT tables ${at} ${generated})
  endforeach()
  get_filename_component(name ${output} NAME)
  add_custom_command(
    OUTPUT ${output}
    COMMAND pelrik01_template_build ${output} ${tables}
    DEPENDS pelrik01_template_build ${tables}
    COMMENT "Building ${name}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
