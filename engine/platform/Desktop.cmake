# vx_platform_desktop: the SDL2 window, OpenGL 3.3 context, ImGui and the renderer hook.
# Debian's libimgui.a already holds the SDL2 and OpenGL3 backends (imgui_impl_sdl.o,
# imgui_impl_opengl3.o); its headers are under /usr/include/imgui/backends.
foreach(pkg SDL2:sdl2 EPOXY:epoxy)
  string(REPLACE ":" ";" pair ${pkg})
  list(GET pair 0 var)
  list(GET pair 1 module)
  if(NOT TARGET PkgConfig::${var})
    pkg_check_modules(${var} REQUIRED IMPORTED_TARGET GLOBAL ${module})
  endif()
endforeach()
set(VX_PLATFORM_DESKTOP_SOURCES DesktopBackend.cpp DesktopDeviceServices.cpp)
vx_library(vx_platform_desktop
  SOURCES ${VX_PLATFORM_DESKTOP_SOURCES}
  DEPS vx_platform vx_render vx_ui_draw vx_storage PkgConfig::SDL2
  PRIVATE_DEPS PkgConfig::EPOXY ${CMAKE_DL_LIBS})
target_include_directories(vx_platform_desktop PRIVATE /usr/include/imgui/backends)
