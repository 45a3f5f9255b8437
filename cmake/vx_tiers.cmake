# The tiers of the product code, and the rule that includes only point down:
#   kit/core < kit/platform < kit < logic < the programs (start, menu, navig, planner) and tools.
# A program includes no other program's folder and no tool; a tool includes no program and no
# other tool. Only quoted includes of the project's own folders are looked at.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)  # the policies of the project's build
endif()

set(vx_tier_program_folders start menu navig planner)

# The tier of a path relative to the source root (0 kit/core .. 4 programs and tools) and, in the
# top tier, its group: the program's folder, or tools/<tool>. Empty tier: not product code.
function(vx_tier_of path out_tier out_group)
  set(tier "")
  set(group "")
  if(path MATCHES "^kit/core/")
    set(tier 0)
  elseif(path MATCHES "^kit/platform/")
    set(tier 1)
  elseif(path MATCHES "^kit/")
    set(tier 2)
  elseif(path MATCHES "^logic/")
    set(tier 3)
  elseif(path MATCHES "^(start|menu|navig|planner)/")
    set(tier 4)
    set(group ${CMAKE_MATCH_1})
  elseif(path MATCHES "^(tools/[^/]+)/")
    set(tier 4)
    set(group ${CMAKE_MATCH_1})
  endif()
  set(${out_tier} "${tier}" PARENT_SCOPE)
  set(${out_group} "${group}" PARENT_SCOPE)
endfunction()

# Stops with every include that runs upward or sideways, one line each.
function(vx_check_tiers root)
  set(tier_names "kit/core" "kit/platform" "kit" "logic" "programs and tools")
  file(GLOB_RECURSE sources RELATIVE ${root}
       ${root}/kit/*.h ${root}/kit/*.cpp ${root}/logic/*.h ${root}/logic/*.cpp
       ${root}/start/*.h ${root}/start/*.cpp ${root}/menu/*.h ${root}/menu/*.cpp
       ${root}/navig/*.h ${root}/navig/*.cpp ${root}/planner/*.h ${root}/planner/*.cpp
       ${root}/tools/*.h ${root}/tools/*.cpp)
  set(faults "")
  foreach(source ${sources})
    vx_tier_of(${source} tier group)
    if(tier STREQUAL "")
      continue()
    endif()
    file(STRINGS ${root}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      if(NOT line MATCHES "\"([^\"]+)\"")
        continue()
      endif()
      set(included ${CMAKE_MATCH_1})
      vx_tier_of(${included} included_tier included_group)
      if(included_tier STREQUAL "")
        continue()
      endif()
      list(GET tier_names ${tier} from_name)
      list(GET tier_names ${included_tier} to_name)
      if(included_tier GREATER tier)
        string(APPEND faults "\n  ${source} (${from_name}) includes ${included} (${to_name})")
      elseif(tier EQUAL 4 AND NOT included_tier LESS 4 AND NOT group STREQUAL included_group)
        string(APPEND faults "\n  ${source} (${group}) includes ${included} (${included_group})")
      endif()
    endforeach()
  endforeach()
  if(NOT faults STREQUAL "")
    message(FATAL_ERROR "Includes that run against the tiers (kit/core < kit/platform < kit < "
                        "logic < programs and tools; no program or tool includes another):"
                        "${faults}")
  endif()
endfunction()

# Run as a script (cmake -DROOT=... -P), the check alone.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  vx_check_tiers("${ROOT}")
endif()
