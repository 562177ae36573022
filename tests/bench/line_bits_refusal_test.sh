#!/usr/bin/env bash
# bench.sh stops before it measures anything when DS_LINE_BITS names no
# line-bit way of this processor: exit status 2, the reader's note and the
# bench's own line on stderr, nothing on stdout.
# Usage: line_bits_refusal_test.sh BENCH_SH BUILD_DIR
set -uo pipefail
bench=$1 build=$2
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail() { echo "FAIL: $*"; echo "--- stdout"; cat "$out"; echo "--- stderr"; cat "$err"; exit 1; }
for value in avx1024 AVX2 "avx2 "; do
    DS_LINE_BITS=$value timeout 120 bash "$bench" "$build" > "$out" 2> "$err"
    status=$?
    [[ $status == 2 ]] || fail "DS_LINE_BITS='$value': exit status $status, not 2"
    [[ ! -s $out ]] || fail "DS_LINE_BITS='$value': the bench printed figures"
    grep -qF "DS_LINE_BITS=$value names no line-bit way of this processor (" "$err" ||
        fail "DS_LINE_BITS='$value': no note from the line reader"
    grep -q "plain)" "$err" || fail "DS_LINE_BITS='$value': the note does not name the known ways"
    grep -qF "bench: not run: DS_LINE_BITS=$value " "$err" || fail "DS_LINE_BITS='$value': the bench does not say it refused"
done
echo "PASS"
