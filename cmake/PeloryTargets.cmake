# Settings every target of the build gets, applied once all folders are read
# (pelory_finish_targets() at the end of the top CMakeLists.txt), so a new
# folder with a CMakeLists.txt needs nothing more:
#
#  - include rules: headers are included relative to the repository root
#    ("platform/values/Variant.h"), but a target sees only its own folder and
#    the folders of the targets it links. Each folder is reached through a link
#    under build/include/<folder>/, made a PUBLIC include directory of the
#    folder's targets.
#  - layering: a folder links only targets of its own or a lower layer.
#  - precompiled headers: the Qt, standard and GoogleTest headers, built once
#    per kind of target and reused by every target of that kind.
#  - sanitizer build: every program gets the runtime options of
#    cmake/SanitizerOptions.cpp.

option(PELORY_PCH "Precompile the Qt, standard and GoogleTest headers" ON)

# Layers, lowest first. Folders not named here (tests, bench) sit on top.
# The table sources' reader (Categories/Database), a build-time tool every
# database build uses, sits at the bottom; the build tools under tools/ (the
# print definitions' generator reads every form's declaration) sit above the
# categories. Categories has floors of its own: the category-form protocol,
# the form kit, the category folders (Categories/<any other folder>), the
# catalogue with the start-up supply, the shell.
set(PELORY_LAYERS platform compression Categories/Database KivControls PLCalc PLGlobal PLPrint
  Categories/protocol Categories/formkit Categories Categories/catalogue Categories/shell tools)
set(PELORY_LAYER_platform 0)
set(PELORY_LAYER_compression 0)
set(PELORY_LAYER_Categories/Database 0)
set(PELORY_LAYER_KivControls 1)
set(PELORY_LAYER_PLCalc 1)
set(PELORY_LAYER_PLGlobal 2)
set(PELORY_LAYER_PLPrint 3)
set(PELORY_LAYER_Categories/protocol 4)
set(PELORY_LAYER_Categories/formkit 5)
set(PELORY_LAYER_Categories 6)
set(PELORY_LAYER_Categories/catalogue 7)
set(PELORY_LAYER_Categories/shell 8)
set(PELORY_LAYER_tools 9)

set(PELORY_PCH_CORE
  <algorithm> <cmath> <cstdint> <cstring> <functional> <limits> <map> <memory>
  <optional> <string> <utility> <vector>
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QMap> <QObject> <QString> <QStringList> <QVariant>)
set(PELORY_PCH_WIDGETS
  <QApplication> <QEvent> <QFont> <QImage> <QKeyEvent> <QLabel> <QLineEdit>
  <QPainter> <QPixmap> <QPushButton> <QTableWidget> <QWidget>)
set(PELORY_PCH_TEST <gmock/gmock.h> <gtest/gtest.h> <QTemporaryDir>)

# Every target defined in <dir> and below.
function(_pelory_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _pelory_targets_in(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The target itself, the targets it links, and theirs.
function(_pelory_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    get_target_property(imported ${t} IMPORTED)
    set(deps "")
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(own ${t} LINK_LIBRARIES)
      if(own)
        list(APPEND deps ${own})
      endif()
    endif()
    get_target_property(public ${t} INTERFACE_LINK_LIBRARIES)
    if(public)
      list(APPEND deps ${public})
    endif()
    foreach(d IN LISTS deps)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" d "${d}")
      if(d MATCHES "^::@" OR d MATCHES "^\\$<" OR NOT TARGET ${d})
        continue()
      endif()
      get_target_property(aliased ${d} ALIASED_TARGET)
      if(aliased)
        set(d ${aliased})
      endif()
      list(APPEND queue ${d})
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The folder a target belongs to, by where its first source file lies (else
# where it is defined): platform/<layer>, a deliverable's Database/ folder of
# build-time tools, a folder of Categories, or the first folder of the path.
function(_pelory_folder_of target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${source})
      set(source ${dir}/${source})
    endif()
    file(RELATIVE_PATH source_rel ${CMAKE_SOURCE_DIR} ${source})
    if(NOT source_rel MATCHES "^\\.\\." AND NOT source MATCHES "^${CMAKE_BINARY_DIR}/")
      set(rel ${source_rel})
      break()
    endif()
  endforeach()
  if(rel MATCHES "^(platform/[^/]+|[^/]+/Database)/")
    set(folder ${CMAKE_MATCH_1})
  elseif(rel MATCHES "^(Categories/[^/]+)(/|$)")
    set(folder ${CMAKE_MATCH_1})
  elseif(rel MATCHES "^[^/]+")
    set(folder ${CMAKE_MATCH_0})
  else()
    set(folder "")
  endif()
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

function(_pelory_layer_of folder out)
  string(REGEX REPLACE "/.*" "" top "${folder}")
  if(DEFINED PELORY_LAYER_${folder})
    set(${out} ${PELORY_LAYER_${folder}} PARENT_SCOPE)
  elseif(DEFINED PELORY_LAYER_${top})
    set(${out} ${PELORY_LAYER_${top}} PARENT_SCOPE)
  else()
    set(${out} 99 PARENT_SCOPE)
  endif()
endfunction()

# build/include/<id>/<folder> -> the source folder; returns build/include/<id>.
function(_pelory_include_root folder out)
  string(REPLACE "/" "_" id ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${id})
  if(NOT EXISTS ${root}/${folder})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# The target whose precompiled headers targets of <kind> reuse (made on first use).
# Programs are compiled as position-independent code like the libraries (and
# linked as position-independent executables), so one header serves both.
function(_pelory_pch_owner kind out)
  set(owner pelory_pch_${kind})
  if(NOT TARGET ${owner})
    set(source ${CMAKE_BINARY_DIR}/pch/${owner}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// precompiled headers only\n")
    add_library(${owner} STATIC EXCLUDE_FROM_ALL ${source})
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF AUTORCC OFF)
    set(headers ${PELORY_PCH_CORE})
    target_link_libraries(${owner} PRIVATE Qt6::Core)
    if(kind MATCHES "widgets")
      list(APPEND headers ${PELORY_PCH_WIDGETS})
      target_link_libraries(${owner} PRIVATE Qt6::Gui Qt6::Widgets)
    endif()
    if(kind MATCHES "_gtest")
      list(APPEND headers ${PELORY_PCH_TEST})
      target_link_libraries(${owner} PRIVATE GTest::gtest GTest::gmock)
    endif()
    target_precompile_headers(${owner} PRIVATE ${headers})
    if(kind MATCHES "_test")
      _pelory_test_optimization(${owner})
    endif()
    if(kind MATCHES "_data")
      _pelory_data_optimization(${owner})
    endif()
  endif()
  set(${out} ${owner} PARENT_SCOPE)
endfunction()

# Test code is compiled for debugging, not speed (-Og instead of -O2): it
# compiles about a quarter faster. Test programs and their precompiled headers
# get the same flags.
function(_pelory_test_optimization target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-Og>)
endfunction()

# A library of declarations (property PELORY_DATA: forms declared as big
# aggregate initialisers in a few long functions) is compiled with -Og in a
# Debug build: at -O0 the sanitizers' checks on every temporary make GCC's
# register allocation grow faster than the function, and one such unit cost
# twice as much as at -Og. Every sanitizer check stays; the library has
# precompiled headers of its own.
function(_pelory_data_optimization target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-Og>)
endfunction()

function(_pelory_use_pch target folder closure)
  get_target_property(own_pch ${target} PRECOMPILE_HEADERS)
  get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
  if(NOT "Qt6::Core" IN_LIST closure OR own_pch OR reused)
    return()
  endif()
  if("Qt6::Widgets" IN_LIST closure)
    set(kind widgets)
  else()
    set(kind core)
  endif()
  # Test code (tests/) is compiled with other optimisation flags than the
  # rest where the build optimises, so there it has precompiled headers of
  # its own (a header precompiled with other optimisation flags crashes GCC);
  # a Debug build compiles both alike and shares them. Benchmarks build like
  # the libraries.
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(folder STREQUAL "tests" AND (multi_config OR NOT CMAKE_BUILD_TYPE STREQUAL "Debug"))
    string(APPEND kind _test)
  endif()
  get_target_property(data ${target} PELORY_DATA)
  if(data AND (multi_config OR CMAKE_BUILD_TYPE STREQUAL "Debug"))
    string(APPEND kind _data)
  endif()
  # GoogleTest's headers, for the targets that link it (its definitions
  # must match too).
  if("GTest::gtest" IN_LIST closure OR "GTest::gmock" IN_LIST closure)
    string(APPEND kind _gtest)
  endif()
  _pelory_pch_owner(${kind} owner)
  target_precompile_headers(${target} REUSE_FROM ${owner})
  # The unit AUTOMOC adds is empty in most targets and includes what it needs
  # in the others: loading the precompiled headers costs it more than it saves.
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  # A header that cannot be used costs a full parse in every file: say so.
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Winvalid-pch>)
endfunction()

function(pelory_finish_targets)
  _pelory_targets_in(${CMAKE_SOURCE_DIR} targets)
  if(PELORY_SANITIZE)
    add_library(pelory_sanitizer_options OBJECT ${CMAKE_SOURCE_DIR}/cmake/SanitizerOptions.cpp)
  endif()
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY)$"
       OR target MATCHES "^pelory_pch_")
      continue()
    endif()
    _pelory_folder_of(${target} folder)
    if(NOT folder)
      continue()
    endif()

    # Its own folder, for itself and for whoever links it.
    _pelory_include_root(${folder} root)
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_include_directories(${target} INTERFACE ${root})
      continue()
    endif()
    target_include_directories(${target} PUBLIC ${root})
    if(type STREQUAL "EXECUTABLE")
      # -fPIC, not -fPIE: the libraries' precompiled headers fit its units.
      # The toolchain links a position-independent executable either way.
      set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(${target} PRIVATE -fPIC)
      if(PELORY_SANITIZE)
        # Linked at a fixed address: an instrumented program carries about a
        # million relocations of its own, applied again at every start (each
        # test program, and each run of the organizer a test starts).
        target_link_options(${target} PRIVATE -no-pie)
      else()
        target_link_options(${target} PRIVATE -pie)
      endif()
    endif()
    if(PELORY_SANITIZE AND type STREQUAL "EXECUTABLE")
      target_link_libraries(${target} PRIVATE pelory_sanitizer_options)
    endif()
    get_target_property(data ${target} PELORY_DATA)
    if(data)
      _pelory_data_optimization(${target})
    endif()
    if(folder STREQUAL "tests")
      _pelory_test_optimization(${target})
      # A test program's files compile as one unit too (one unit per file
      # cost the build twice as much): file-local fixtures, case tables and
      # helpers of one program need names of their own. A fixture in an
      # anonymous namespace is what GoogleTest's own test classes derive
      # from; GCC warns about that only because the unit includes the file.
      if(PELORY_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
    # Tests and benchmarks share the fixtures under tests/.
    if(folder STREQUAL "bench")
      _pelory_include_root(tests tests_root)
      target_include_directories(${target} PRIVATE ${tests_root})
      if(type STREQUAL "EXECUTABLE" AND TARGET benchmarks)
        add_dependencies(benchmarks ${target})
      endif()
    endif()

    _pelory_layer_of(${folder} layer)
    _pelory_link_closure(${target} closure)
    foreach(linked IN LISTS closure)
      get_target_property(imported ${linked} IMPORTED)
      if(imported OR linked STREQUAL target OR linked STREQUAL "pelory_sanitizer_options")
        continue()
      endif()
      _pelory_folder_of(${linked} linked_folder)
      _pelory_layer_of("${linked_folder}" linked_layer)
      if(linked_layer GREATER layer)
        message(FATAL_ERROR "${target} (${folder}) links ${linked} (${linked_folder}), "
          "which sits above it. Layers, lowest first: ${PELORY_LAYERS}.")
      endif()
    endforeach()

    if(NOT "Qt6::Core" IN_LIST closure)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTORCC OFF)
    elseif(PELORY_PCH)
      _pelory_use_pch(${target} ${folder} "${closure}")
    endif()
  endforeach()
  if(PELORY_COVERAGE)
    _pelory_coverage_source_paths("${targets}")
  endif()
endfunction()

# Coverage names a header by the path it was included through: map each
# include root back to the source tree, so header code counts as the
# source file it is (and a file filter on its name finds it).
function(_pelory_coverage_source_paths targets)
  file(GLOB roots LIST_DIRECTORIES true ${CMAKE_BINARY_DIR}/include/*)
  set(maps)
  foreach(root IN LISTS roots)
    list(APPEND maps -fcoverage-prefix-map=${root}/=${CMAKE_SOURCE_DIR}/)
  endforeach()
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_compile_options(${target} PRIVATE ${maps})
    endif()
  endforeach()
endfunction()
