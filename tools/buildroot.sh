# Sourced by every script that uses a build tree: KESTREL_BUILD names it, absolute or relative
# to the project's root (as tools/build.sh takes it), default build/.
# KESTREL_ROOT is the project's root, KESTREL_BUILD_ROOT the build tree as an absolute path.
KESTREL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kestrel_build_root() {
  case ${KESTREL_BUILD:-build} in
    /*) echo "$KESTREL_BUILD" ;;
    *) echo "$KESTREL_ROOT/${KESTREL_BUILD:-build}" ;;
  esac
}
KESTREL_BUILD_ROOT=$(kestrel_build_root)
