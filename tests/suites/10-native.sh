# The platform-free core's unit tests (ASan and UBSan).
cd "$(dirname "$0")/../.."
source tools/buildroot.sh
B=$KESTREL_BUILD_ROOT
mkdir -p "$B/logs"
tests/run_gtest.sh native "$B/logs/native.log" "$B/native/bin/kestrel_native_tests"
