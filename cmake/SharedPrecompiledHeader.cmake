# Most files include the component registry and, through it, the JSON library, and every test
# includes the test framework; parsing them is a large part of each file's compile time. One target
# precompiles them for the libraries and programs, one for the tests, and every other target reuses
# its kind's copy. CMake adds -Winvalid-pch, which reports a target that could not use it.

# The targets defined in `dir` and the folders below it.
function(schoolyard_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    schoolyard_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Makes `target` reuse `owner`'s precompiled header, or precompile `headers` when it is the owner.
function(schoolyard_share_pch target owner headers)
  if(target STREQUAL owner)
    target_precompile_headers(${target} PRIVATE ${headers})
  else()
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()

schoolyard_targets_below(${PROJECT_SOURCE_DIR} targets)
set(test_pch_owner "")
foreach(target IN LISTS targets)
  get_target_property(type ${target} TYPE)
  get_target_property(dir ${target} SOURCE_DIR)
  if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
    continue()
  endif()
  if(dir MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
    if(NOT test_pch_owner)
      set(test_pch_owner ${target})
    endif()
    schoolyard_share_pch(${target} ${test_pch_owner} "platform/core/Registry.h;<gtest/gtest.h>;<gmock/gmock.h>")
  else()
    schoolyard_share_pch(${target} platform_core platform/core/Registry.h)
  endif()
endforeach()
