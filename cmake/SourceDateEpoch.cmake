# The build's SOURCE_DATE_EPOCH, the date no file the build makes or packs may be later than
# (Debian's reproducible builds): the environment's when it is set, else the time of the
# checkout's last commit, else the date of the top CMakeLists.txt (a tree without git). Two
# checkouts of one commit so date their files alike, whenever they were written.
#
# Included, it defines verdane_source_date_epoch(). Run as a script, it writes the epoch to
# OUTPUT, and touches OUTPUT only when the epoch changed, so that what depends on it is
# made again only then:
#   cmake -DSOURCE_DIR=... -DGIT_EXECUTABLE=... -DOUTPUT=... -P SourceDateEpoch.cmake

function(verdane_source_date_epoch out source_dir git)
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT epoch MATCHES "^[0-9]+$" AND git)
    execute_process(COMMAND "${git}" log -1 --format=%ct WORKING_DIRECTORY "${source_dir}"
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    file(TIMESTAMP "${source_dir}/CMakeLists.txt" epoch "%s" UTC)
  endif()
  set(${out} ${epoch} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  verdane_source_date_epoch(epoch "${SOURCE_DIR}" "${GIT_EXECUTABLE}")
  set(written "")
  if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" written)
  endif()
  if(NOT written STREQUAL "${epoch}\n")
    file(WRITE "${OUTPUT}" "${epoch}\n")
  endif()
endif()
