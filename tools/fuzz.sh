#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds the fuzz targets of tests/fuzz with clang's libFuzzer (ASan and
# UBSan) into $KESTREL_BUILD/fuzz and runs each for SECONDS (default 60), one after another,
# from a copy of its seeds (build/fuzz/corpus/NAME, which keeps what the fuzzer finds). Prints
# each target's runs; ends with 1 when a target found a fault (its input in build/fuzz/NAME/).
set -u
cd "$(dirname "$0")/.."
source tools/buildroot.sh
seconds=${1:-60}
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "usage: tools/fuzz.sh [SECONDS]" >&2; exit 64; }
cc=$(command -v clang-14 || command -v clang) || { echo "fuzz.sh: clang is missing (tools/deps.sh)" >&2; exit 1; }
cxx=$(command -v clang++-14 || command -v clang++) || { echo "fuzz.sh: clang++ is missing" >&2; exit 1; }
out=$KESTREL_BUILD_ROOT/fuzz
mkdir -p "$out"
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DKESTREL_FUZZ=ON >"$out/configure.log" 2>&1 || { tail -20 "$out/configure.log"; exit 1; }
cmake --build "$out" -j"$(nproc)" --target kestrel_fuzz >"$out/build.log" 2>&1 ||
  { grep -E 'error' "$out/build.log" | head -20; exit 1; }
failed=0
for source in tests/fuzz/*_fuzz.cpp; do
  target=$(basename "$source" .cpp)
  name=${target%_fuzz}
  corpus=$out/corpus/$name
  mkdir -p "$corpus" "$out/$name"
  cp tests/fuzz/seeds/"$name"/* "$corpus"/ 2>/dev/null
  log=$out/$name.log
  (cd "$out/$name" && "$out/bin/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "$corpus") >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$rc" -eq 0 ]; then
    echo "$name: ${runs:-?} runs in $seconds s, clean"
  else
    failed=1
    echo "$name: FAULT after ${runs:-?} runs (exit $rc); $log, the input in $out/$name/"
    grep -m3 -E "ERROR|runtime error|deadly signal|timeout" "$log"
  fi
done
exit $failed
