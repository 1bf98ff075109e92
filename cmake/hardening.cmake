# Debian's hardening for every target: a position-independent executable, stack protection,
# read-only relocations bound at start-up, and checked libc calls where the compiler optimizes
# (_FORTIFY_SOURCE needs it; AddressSanitizer checks those calls itself).
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
add_compile_options(-fstack-protector-strong)
add_link_options(-Wl,-z,relro,-z,now)
if(NOT FONTLENS_SANITIZE)
  add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE$<SEMICOLON>-D_FORTIFY_SOURCE=2>)
endif()
