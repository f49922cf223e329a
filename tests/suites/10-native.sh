# The platform-free core's unit tests (ASan and UBSan), then the fuzz targets' seed inputs
# replayed through the same sanitizers (tests/fuzz), one check per target.
cd "$(dirname "$0")/../.."
source tools/buildroot.sh
B=$KESTREL_BUILD_ROOT
mkdir -p "$B/logs"
line=$(tests/run_gtest.sh native "$B/logs/native.log" "$B/native/bin/kestrel_native_tests" | tail -1)
passed=$(sed -n 's/.*: \([0-9]*\) passed.*/\1/p' <<<"$line")
failed=$(sed -n 's/.* \([0-9]*\) failed.*/\1/p' <<<"$line")
passed=${passed:-0} failed=${failed:-1}
for source in tests/fuzz/*_fuzz.cpp; do
  target=$(basename "$source" .cpp)
  name=${target%_fuzz}
  log=$B/logs/fuzz-$name.log
  if timeout 120 "$B/native/bin/$target" "tests/fuzz/seeds/$name" >"$log" 2>&1; then
    passed=$((passed + 1))
    [ "${KESTREL_VERBOSE:-}" = 1 ] && echo "ok the seeds of $name: $(tail -1 "$log")" >&2
  else
    failed=$((failed + 1))
    echo "FAIL the seeds of $name replayed (exit $?): $log" >&2
    tail -5 "$log" >&2
  fi
done
echo "native: $passed passed, $failed failed"
