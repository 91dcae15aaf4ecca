# The disc checker's judgement, which needs no toolkit: the checker builds it with the FLTK
# look (fltk_look.cpp, font_measure.cpp), the fuzzer alone with a fake one.
set(DISCMENU_CHECK_SOURCES disc.cpp checks.cpp settings_checks.cpp launch_checks.cpp medium_checks.cpp looks.cpp
    contrast.cpp words.cpp report.cpp json.cpp probes.cpp)
list(TRANSFORM DISCMENU_CHECK_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
