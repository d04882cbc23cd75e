# vx_version: a target that refreshes ${PROJECT_BINARY_DIR}/generated/VxVersion.h at every
# build (project version and `git describe`), so --version names the commit that was built.
set(VX_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
add_custom_target(vx_version
  COMMAND ${CMAKE_COMMAND} -DVX_SOURCE=${PROJECT_SOURCE_DIR} -DVX_OUTPUT=${VX_GENERATED_DIR}/VxVersion.h
          -DVX_VERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/VxVersionScript.cmake
  BYPRODUCTS ${VX_GENERATED_DIR}/VxVersion.h
  COMMENT "Version header"
  VERBATIM)
