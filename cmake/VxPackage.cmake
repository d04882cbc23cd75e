# CPack: `cpack -G DEB` in the build tree makes vexaloria-skyhopps_<version>_<arch>.deb from the
# install rules; the shared-library dependencies are computed by dpkg-shlibdeps, the data-only
# ones (the fonts) are named here.
set(CPACK_PACKAGE_NAME "vexaloria-skyhopps")
set(CPACK_PACKAGE_VENDOR "The Vexaloria Skyhopps developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Vexaloria Skyhopps developers <maintainers@skyhopps.vexaloria.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${PROJECT_DESCRIPTION}
 Run a bus company among 54 planets: plan trips on a star map, book passengers,
 keep the bus in shape, and drive each trip yourself through a 3D route.")
set(CPACK_STRIP_FILES ON)
include(CPack)
