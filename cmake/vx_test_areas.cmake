# The test areas: every folder of tests/ with a CMakeLists.txt must be an area (or one that the
# top-level build adds itself), so that no folder of tests is silently left out of the build.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)  # the policies of the project's build
endif()

function(vx_check_test_folders tests_dir areas added_elsewhere)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${tests_dir} ${tests_dir}/*)
  foreach(child ${children})
    if(EXISTS ${tests_dir}/${child}/CMakeLists.txt AND NOT child IN_LIST areas
       AND NOT child IN_LIST added_elsewhere)
      message(FATAL_ERROR "tests/${child} has a CMakeLists.txt but is not a test area: add it to "
                          "vx_all_test_areas in tests/CMakeLists.txt")
    endif()
  endforeach()
endfunction()

# Run as a script (cmake -DTESTS_DIR=... -DAREAS=... -DELSEWHERE=... -P), the check alone.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  vx_check_test_folders("${TESTS_DIR}" "${AREAS}" "${ELSEWHERE}")
endif()
