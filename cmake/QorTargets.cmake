# Shared compile settings and helpers for the project's targets.

add_library(qor_options INTERFACE)
target_compile_options(qor_options INTERFACE -Wall -Wextra)
# The ThreadSanitizer tree builds with clang, GCC the others. These warnings of clang's -Wall have no
# counterpart in GCC's, so both compilers hold the code to one set.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(qor_options INTERFACE -Wno-overloaded-virtual -Wno-inconsistent-missing-override
    -Wno-mismatched-tags -Wno-unused-private-field -Wno-self-assign-overloaded
    -Wno-potentially-evaluated-expression -Wno-unknown-warning-option)
endif()
if(QOR_WERROR)
  target_compile_options(qor_options INTERFACE -Werror)
endif()
if(QOR_SANITIZE)
  target_compile_options(qor_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
  target_link_options(qor_options INTERFACE -fsanitize=address,undefined)
endif()
if(QOR_TSAN)
  target_compile_options(qor_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(qor_options INTERFACE -fsanitize=thread)
endif()
# The code asks which sanitizer watches it by the macros GCC defines; clang is told them the same way.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  if(QOR_SANITIZE)
    target_compile_definitions(qor_options INTERFACE __SANITIZE_ADDRESS__=1)
    # GCC's undefined-behaviour checks do not include the type of a function called through a pointer;
    # the tests' stand-in text engine answers many slots of a suite through one function of its own.
    target_compile_options(qor_options INTERFACE -fno-sanitize=function)
  endif()
  if(QOR_TSAN)
    target_compile_definitions(qor_options INTERFACE __SANITIZE_THREAD__=1)
  endif()
endif()

# Sources of a folder, found again whenever a file is added or removed.
function(qor_glob out)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${ARGN})
  list(SORT _files)
  set(${out} ${_files} PARENT_SCOPE)
endfunction()

function(qor_unity target)
  if(QOR_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 24)
  endif()
endfunction()

# lld links the large test programs in a third of the CPU time of the system linker. One thread per
# link: the build already runs a compile or a link on every core it is given.
find_program(QOR_LLD ld.lld)
if(QOR_LLD)
  target_link_options(qor_options INTERFACE -fuse-ld=lld -Wl,--threads=1)
endif()
