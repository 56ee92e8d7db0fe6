# A category folder's two libraries, and the category list the catalogue and
# the start-up supply are written from.
#
#  pelory_category_libraries(<name> DECLARATIONS <sources> FORMS <sources>
#                            [DECLARATIONS_LINKS <targets>] [FORMS_LINKS <targets>])
#
# <name>_declarations: the forms' declarations and data rules (widget-free,
# over the client data store), listed by the catalogue. <name>_forms: the
# forms' own classes over the form kit's engine and the supply function,
# linked into the program.
function(pelory_category_libraries name)
  cmake_parse_arguments(arg "" "" "DECLARATIONS;FORMS;DECLARATIONS_LINKS;FORMS_LINKS" ${ARGN})
  add_library(${name}_declarations STATIC ${arg_DECLARATIONS})
  set_target_properties(${name}_declarations PROPERTIES PELORY_DATA ON)
  target_link_libraries(${name}_declarations PUBLIC formkit_spec categoryprotocol plglobal
    ${arg_DECLARATIONS_LINKS})
  add_library(${name}_forms STATIC ${arg_FORMS})
  target_link_libraries(${name}_forms PUBLIC formkit ${name}_declarations ${arg_FORMS_LINKS})
  target_link_libraries(form_catalogue PUBLIC ${name}_declarations)
  target_link_libraries(category_forms INTERFACE ${name}_forms)
endfunction()

#  pelory_category(<folder> <descriptor function> [<supply function>])
#
# One line of the category list: the folder (read once), the function that
# returns its descriptor, and the function that supplies its forms and rules.
# The catalogue lists the descriptors, and the program calls the supply
# functions, in the order of the lines.
function(pelory_category folder descriptor)
  get_property(folders GLOBAL PROPERTY PELORY_CATEGORY_FOLDERS)
  if(NOT folder IN_LIST folders)
    set_property(GLOBAL APPEND PROPERTY PELORY_CATEGORY_FOLDERS ${folder})
    add_subdirectory(${folder})
  endif()
  set_property(GLOBAL APPEND PROPERTY PELORY_CATEGORY_DESCRIPTORS ${descriptor})
  if(ARGC GREATER 2)
    set_property(GLOBAL APPEND PROPERTY PELORY_CATEGORY_SUPPLIES ${ARGV2})
  endif()
endfunction()

# For each function of <functions>: its declaration with <signature>
# ("Personal::Descriptor" -> "namespace Personal { <signature>Descriptor(); }")
# into <declarations>, and "<prefix><function>()<suffix>" into <uses>.
function(_pelory_category_code functions signature prefix suffix declarations uses)
  set(declared "")
  set(used "")
  foreach(function IN LISTS functions)
    if(function MATCHES "^(.*)::([^:]+)$")
      string(APPEND declared "namespace ${CMAKE_MATCH_1} { ${signature}${CMAKE_MATCH_2}(); }\n")
    else()
      string(APPEND declared "${signature}${function}();\n")
    endif()
    string(APPEND used "${prefix}${function}()${suffix}\n")
  endforeach()
  set(${declarations} "${declared}" PARENT_SCOPE)
  set(${uses} "${used}" PARENT_SCOPE)
endfunction()

# Writes the catalogue's FormCatalogue::Descriptors() and the program's
# SupplyCategoryImplementations() from the list, into form_catalogue and
# category_supply.
function(pelory_write_category_lists)
  get_property(descriptors GLOBAL PROPERTY PELORY_CATEGORY_DESCRIPTORS)
  get_property(supplies GLOBAL PROPERTY PELORY_CATEGORY_SUPPLIES)
  set(dir ${CMAKE_BINARY_DIR}/Categories/catalogue)
  set(heading "// Written by the build from the category list in Categories/CMakeLists.txt.")

  _pelory_category_code("${descriptors}" "const FormKit::CategoryDescriptor &" "        &" "," declarations entries)
  file(CONFIGURE OUTPUT ${dir}/CategoryDescriptors.cpp CONTENT "${heading}

#include \"Categories/catalogue/FormCatalogue.h\"
#include \"Categories/formkit/CategoryDescriptor.h\"

${declarations}
const QList<const FormKit::CategoryDescriptor *> &FormCatalogue::Descriptors()
{
    static const QList<const FormKit::CategoryDescriptor *> descriptors{
${entries}    };
    return descriptors;
}
" @ONLY)

  _pelory_category_code("${supplies}" "void " "    " ";" declarations calls)
  file(CONFIGURE OUTPUT ${dir}/CategorySupplies.cpp CONTENT "${heading}

#include \"Categories/catalogue/CategoryImplementations.h\"
#include \"Categories/catalogue/FormCatalogue.h\"

${declarations}
void SupplyCategoryImplementations()
{
    FormCatalogue::RegisterCategories();
${calls}}
" @ONLY)

  target_sources(form_catalogue PRIVATE ${dir}/CategoryDescriptors.cpp)
  target_sources(category_supply PRIVATE ${dir}/CategorySupplies.cpp)
endfunction()
