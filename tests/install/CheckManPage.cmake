# The generated man page names the options, the console commands and the files.
file(READ "${PAGE}" page)
foreach(needle "headless" "device\\-storage" "Console commands" "screenshot FILE" "FILES" "savegame.txt" "vexaloria.log" "XDG_STATE_HOME")
  string(FIND "${page}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "man page ${PAGE} lacks '${needle}'")
  endif()
endforeach()
