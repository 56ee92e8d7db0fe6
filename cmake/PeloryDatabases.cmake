# pelory_add_database(<target> <output file> <folder of *.table sources>)
# Builds a database file from its readable table sources (format:
# Categories/Database/README.md) with the template build tool.
function(pelory_add_database target output folder)
  file(GLOB tables CONFIGURE_DEPENDS ${folder}/*.table)
  list(SORT tables)
  get_filename_component(name ${output} NAME)
  add_custom_command(
    OUTPUT ${output}
    COMMAND pelrik01_template_build ${output} ${tables}
    DEPENDS pelrik01_template_build ${tables}
    COMMENT "Building ${name}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
