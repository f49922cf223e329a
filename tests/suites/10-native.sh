# The platform-free core's unit tests (ASan and UBSan).
cd "$(dirname "$0")/../.."
tests/run_gtest.sh native build/logs/native.log build/native/bin/kestrel_native_tests
