#!/usr/bin/env bash
# Load speed of the datasheet loader (dsbench) beside cat and grep -c on
# generated datasheet files of about 13 MB and 130 MB, and its peak memory
# on one of 530 MB; then the type reload, the point-radius search, the save
# and the merge on a file of 100,000 stations; then printing 10,000 and
# 100,000 list lines into a PDF file (dsprintbench: time and peak memory);
# the ITEMPICK saves and joins beside an awk extraction of the same values,
# Morvane's join and splits, the plot's scene build on the 100,000 stations
# as results lines; last, Pellorin's UPDATE loads and Commit.
#
# Usage: bench/bench.sh BUILD_DIR
#
# An operation and the floor it is set beside (cp, cat, grep -c, a copy
# flushed to the disk, awk) are measured alike: in rounds, each round runs
# every one of them once in turn, so that a machine that gets busier slows
# all of them, and each figure is the best of its runs. Before each run
# that writes files, what earlier runs wrote is removed and the disk is
# flushed (sync), so that no run waits behind another's dirty pages or
# pieces. The files read are in the page cache (one cat after each is made).
# The bench tools report their own time as "seconds=<float>" on their last
# line; other commands are timed whole. MB are MiB. Each check prints its
# figure and its floor or limit.
#
# The environment's DS_LINE_BITS (avx2, plain) makes every program run take
# that narrower vector way to mark line ends; a value that names no way of
# this processor stops the bench before it starts.
# Exit status 1 when a check fails or a bench tool fails, 2 on bad usage.
set -euo pipefail
export LC_ALL=C

if [[ $# -ne 1 ]]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
dsgen=$build/bench/dsgen
dsbench=$build/bench/dsbench
for tool in "$dsgen" "$dsbench" "$build/bench/dsprintbench"; do
    if [[ ! -x $tool ]]; then
        echo "bench: $tool not found; build first" >&2
        exit 2
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/dsbench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The line reader's vector way, so that the figures can be read against
# the machine; a DS_LINE_BITS that does not choose its own way would time
# another way than the one asked for.
"$dsgen" --stations 10 --seed 1 -o "$work/probe.dat" 2> /dev/null
line_bits=$("$dsbench" "$work/probe.dat" 2> "$work/probe.err" | sed -n 's/^line_bits=//p') || true
if [[ -n ${DS_LINE_BITS:-} && $line_bits != "$DS_LINE_BITS" ]]; then
    cat "$work/probe.err" >&2
    echo "bench: not run: DS_LINE_BITS=$DS_LINE_BITS is not a line-bit way of this processor" >&2
    exit 2
fi

header='^1        Quarndale Geomark Bureau'

# Seconds between two EPOCHREALTIME readings.
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f", b - a }'; }
smaller() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b + 0 < a + 0) ? b : a }'; }
sum() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f", a + b }'; }
mbps() { awk -v bytes="$1" -v s="$2" 'BEGIN { if (s <= 0) print "inf"; else printf "%.1f", bytes / 1048576 / s }'; }
mib() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1048576 }'; }

# Wall time of one run of a command with its output sent to a sink.
# grep's output goes to a file: GNU grep stops at the first match when its
# output is /dev/null, which would time nothing.
time_once() {
    local sink=$1 t0 t1
    shift
    t0=$EPOCHREALTIME
    "$@" > "$sink"
    t1=$EPOCHREALTIME
    elapsed "$t0" "$t1"
}

# One run of a bench tool (dsbench, mvbench, ...): its own "seconds=" figure,
# or its wall time when it prints none; its output on stderr when it fails.
tool_seconds() {
    local t0 t1 out seconds
    t0=$EPOCHREALTIME
    if ! out=$("$@" 2>&1); then
        echo "bench: failed: ${*#"$build/bench/"}" >&2
        printf '%s\n' "$out" >&2
        return 1
    fi
    t1=$EPOCHREALTIME
    seconds=$(printf '%s\n' "$out" | sed -n 's/^seconds=//p' | tail -n 1)
    echo "${seconds:-$(elapsed "$t0" "$t1")}"
}

# settle DIR [PATH...]: DIR made empty and the PATHs removed, what earlier
# runs wrote, and the disk flushed, so that the run that follows neither
# writes behind their dirty pages nor makes its files beside their pieces.
settle() {
    rm -rf -- "$@"
    mkdir "$1"
    sync
}
# copy_into OUT FILE...: the files copied into OUT and flushed to the disk.
copy_into() {
    local out=$1
    shift
    if [[ $# == 1 ]]; then
        dd if="$1" of="$out" bs=1M conv=fsync status=none
    else
        cat "$@" | dd of="$out" bs=1M conv=fsync status=none
    fi
}

# rounds N RUN...: N rounds, each running every RUN once in the order
# given; a RUN is a function and its words ("grep_run 13"), which prints the
# seconds of one run and fails when its program does. best[RUN] gets the
# best of its runs. Fails at the first run that fails.
declare -A best
rounds() {
    local n=$1 i run seconds
    shift
    for run; do best[$run]=""; done
    for ((i = 0; i < n; i++)); do
        for run; do
            # shellcheck disable=SC2086
            seconds=$($run) || return 1
            best[$run]=$(smaller "${best[$run]}" "$seconds")
        done
    done
}

failed=0
check() { # check VERDICT TEXT
    if [[ $1 == 1 ]]; then echo "PASS  $2"; else echo "FAIL  $2"; failed=1; fi
}
# check_figure TEXT FIGURE at-least|at-most LIMIT: the check of a figure,
# printed with the figure and its floor (at-least) or limit (at-most).
check_figure() {
    local ok
    ok=$(awk -v v="$2" -v h="$3" -v l="$4" 'BEGIN {
        if (v == "" || v == "inf" || v == "n/a") { print 0; exit }
        print (h == "at-least" ? v + 0 >= l + 0 : v + 0 <= l + 0) ? 1 : 0 }')
    check "$ok" "$1: $2 ($3 $4)"
}
# Speed of an operation against its floor: floor time / operation time
# (1 is as fast as the floor, 0.5 half as fast).
speed() { awk -v f="$1" -v t="$2" 'BEGIN { if (t <= 0 || f == "" || t == "") print "n/a"; else printf "%.2f", f / t }'; }
# Time of the larger run over the smaller one.
growth() { awk -v a="$1" -v b="$2" 'BEGIN { if (a <= 0 || a == "" || b == "") print "inf"; else printf "%.2f", b / a }'; }
# check_growth TEXT SMALL BIG FLOOR_SMALL FLOOR_BIG LIMIT: the check that an
# operation's time grows from a file to one ten times its size no more than
# LIMIT times as much as its floor's time does, read in the same rounds.
# Where a file's pages lie in memory changes the time of reading it by a
# tenth or more (the best of twenty loads of a 13 MB file ranged over 6.7
# to 8.2 ms across eight new files of the same bytes), so that a growth
# alone wanders by as much; the floor reads the same two files and wanders
# with it.
check_growth() {
    local op floor
    op=$(growth "$2" "$3")
    floor=$(growth "$4" "$5")
    check_figure "$1: ${op}x against ${floor}x (paired)" \
        "$(awk -v o="$op" -v f="$floor" 'BEGIN { if (f <= 0 || o == "inf" || f == "inf") print "inf"; else printf "%.2f", o / f }')" \
        at-most "$6"
}

# The files read, by name: ds_13mb.dat is "13".
declare -A files bytes
add_file() { # add_file NAME PATH: PATH, made, goes into the page cache
    files[$1]=$2
    bytes[$1]=$(wc -c < "$2")
    cat "$2" > /dev/null
}
cat_run() { time_once /dev/null cat "${files[$1]}"; }
grep_run() { time_once "$work/grep.out" grep -c "$header" "${files[$1]}"; }
load_run() { tool_seconds "$dsbench" "${files[$1]}"; }
# What the runs below write goes into $scratch, emptied before each.
scratch=$work/scratch
# The file copied and flushed to the disk (dd conv=fsync), into a new file.
copy_run() {
    settle "$scratch"
    time_once /dev/null copy_into "$scratch/copy" "${files[$1]}"
}

sizes=(13 130)
for mb in "${sizes[@]}"; do
    "$dsgen" --size-mb "$mb" --seed 1 -o "$work/ds_${mb}mb.dat" 2> /dev/null
    add_file "$mb" "$work/ds_${mb}mb.dat"
done
# Both sizes in the same rounds, so that their growth is read on one state
# of the machine; fifteen, as a load of 13 MB takes a few milliseconds.
load_ok=1
rounds 15 "cat_run 13" "grep_run 13" "load_run 13" "cat_run 130" "grep_run 130" "load_run 130" || load_ok=0

echo "line reader's vector way: ${line_bits:-unknown}${DS_LINE_BITS:+ (DS_LINE_BITS=$DS_LINE_BITS)}"
printf '%-7s %9s %9s %10s %12s %10s %10s\n' file MB stations "cat MB/s" "grep -c MB/s" "load MB/s" "load s"
for mb in "${sizes[@]}"; do
    load_s=n/a load_rate=n/a
    if [[ $load_ok == 1 ]]; then
        load_s=${best["load_run $mb"]}
        load_rate=$(mbps "${bytes[$mb]}" "$load_s")
    fi
    printf '%-7s %9s %9d %10s %12s %10s %10s\n' "${mb}MB" "$(mib "${bytes[$mb]}")" \
        "$(grep -c "$header" "${files[$mb]}")" "$(mbps "${bytes[$mb]}" "${best["cat_run $mb"]:-0}")" \
        "$(mbps "${bytes[$mb]}" "${best["grep_run $mb"]:-0}")" "$load_rate" "$load_s"
done
if [[ $load_ok == 1 ]]; then
    check_figure "load of 130 MB, speed against grep -c (paired)" \
        "$(speed "${best["grep_run 130"]}" "${best["load_run 130"]}")" at-least 0.6
    # grep -c is timed whole, its start (some milliseconds) weighing more on
    # the small file, so that a linear load grows some 1.3 times as much as
    # grep -c here; a load growing as n log n would read 1.6.
    check_growth "load, 130 MB time against 13 MB, growth against grep -c's" "${best["load_run 13"]}" \
        "${best["load_run 130"]}" "${best["grep_run 13"]}" "${best["grep_run 130"]}" 1.5
else
    check 0 "load of 130 MB against grep -c (dsbench failed)"
fi
file=$work/ds_530mb.dat
"$dsgen" --size-mb 530 --seed 1 -o "$file" 2> /dev/null
if out=$("$dsbench" "$file" 2>&1); then
    peak=$(printf '%s\n' "$out" | sed -n 's/^peak_kb=//p')
    check_figure "load of 530 MB ($(printf '%s\n' "$out" | sed -n 's/^stations=//p') stations), peak memory MiB" \
        "$(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }')" at-most 50
else
    printf '%s\n' "$out" >&2
    check 0 "load of 530 MB, peak memory (dsbench failed)"
fi
rm -f "$file"

# Searches on a whole state: 100,000 stations.
file=$work/ds_100k.dat
"$dsgen" --stations 100000 --seed 1 -o "$file" 2> /dev/null
add_file 100k "$file"
echo
type_run() { tool_seconds "$dsbench" type H-0 "$file"; }
if rounds 5 "cat_run 100k" "grep_run 100k" type_run; then
    printf '100,000 stations, %s MB: cat %s MB/s, grep -c %s MB/s\n' "$(mib "${bytes[100k]}")" \
        "$(mbps "${bytes[100k]}" "${best["cat_run 100k"]}")" "$(mbps "${bytes[100k]}" "${best["grep_run 100k"]}")"
    echo "type reload \"Only Horizontal Control\": ${best[type_run]} s, $(mbps "${bytes[100k]}" "${best[type_run]}") MB/s"
    check_figure "type reload, speed against grep -c (paired)" "$(speed "${best["grep_run 100k"]}" "${best[type_run]}")" \
        at-least 0.33
else
    check 0 "type reload against grep -c (dsbench failed)"
fi
radius_run() { tool_seconds "$dsbench" radius "$1" "$file"; }
if rounds 3 "radius_run X-0" "radius_run H-0"; then
    for code in X-0 H-0; do
        echo "point-radius search, 99.9 miles, type $code: ${best["radius_run $code"]} s"
    done
else
    check 0 "point-radius search (dsbench failed)"
fi

# Save As of the whole list as datasheet text into a new file, and
# Merge/Replace of 10,000 stations (about half of them new) into a copy of
# the 100,000-station file. Both flush what they write to the disk before
# they take the target's name, so they are set beside a copy that is
# flushed too (dd conv=fsync); the merge reads both files and writes the
# target: beside such a copy of each file.
part=$work/ds_10k.dat
"$dsgen" --stations 10000 --seed 2 --pid-prefix QJ --first-pid 5001 -o "$part" 2> /dev/null
add_file 10k "$part"
both_copies_run() { sum "$(copy_run 100k)" "$(copy_run 10k)"; }
save_run() {
    settle "$scratch"
    tool_seconds "$dsbench" save "$file" "$scratch/saved.dat"
}
# The merge makes its backup (dsdata0.bak) in the current directory.
merge_run() {
    settle "$scratch"
    cp "$file" "$scratch/target.dat"
    sync
    (cd "$scratch" && tool_seconds "$dsbench" merge "$part" "$scratch/target.dat")
}
if rounds 3 "copy_run 100k" save_run; then
    echo "save 100,000 stations as datasheet text: ${best[save_run]} s, $(mbps "${bytes[100k]}" "${best[save_run]}") MB/s;" \
        "copy flushed to the disk (dd conv=fsync): ${best["copy_run 100k"]} s"
    check_figure "save, speed against a flushed copy (paired)" "$(speed "${best["copy_run 100k"]}" "${best[save_run]}")" \
        at-least 0.25
else
    check 0 "save at least a quarter as fast as a flushed copy (dsbench failed)"
fi
if rounds 3 both_copies_run merge_run; then
    echo "merge 10,000 stations into 100,000: ${best[merge_run]} s; flushed copies of both files: ${best[both_copies_run]} s"
    check_figure "merge, speed against a flushed copy of both files (paired)" \
        "$(speed "${best[both_copies_run]}" "${best[merge_run]}")" at-least 0.25
else
    check 0 "merge at least a quarter as fast as a flushed copy of both files (dsbench failed)"
fi
rm -rf "$scratch"

# The memo and the list view with many lines (offscreen): the time grows no
# faster than the lines, within a margin for a busy machine. viewbench
# times all four once a run; each figure is the best of three runs.
viewbench=$build/bench/viewbench
echo
declare -A view_s=()
view_ok=0
if [[ -x $viewbench ]]; then
    view_ok=1
    for _ in 1 2 3; do
        if ! figures=$("$viewbench" 2> /dev/null); then
            view_ok=0
            break
        fi
        while IFS='=' read -r name seconds; do
            view_s[$name]=$(smaller "${view_s[$name]:-}" "$seconds")
        done <<< "$figures"
    done
fi
if [[ $view_ok == 1 ]]; then
    echo "memo, lines of 80 (set, read back, select the last): 5,000 ${view_s[memo_5000]} s; 50,000 ${view_s[memo_50000]} s"
    echo "list view, lines of 80 (assign, show the end, two jumps): 100,000 ${view_s[list_100000]} s;" \
        "1,000,000 ${view_s[list_1000000]} s"
    # At most 15 times the time, and 50 ms for a busy machine.
    ratio_ok() { awk -v a="$1" -v b="$2" 'BEGIN { print (b <= 15 * a + 0.05) ? 1 : 0 }'; }
    check "$(ratio_ok "${view_s[memo_5000]}" "${view_s[memo_50000]}")" \
        "memo, 10x the lines: $(growth "${view_s[memo_5000]}" "${view_s[memo_50000]}")x the time (at most 15x + 0.05 s)"
    check "$(ratio_ok "${view_s[list_100000]}" "${view_s[list_1000000]}")" \
        "list view, 10x the lines: $(growth "${view_s[list_100000]}" "${view_s[list_1000000]}")x the time (at most 15x + 0.05 s)"
else
    check 0 "memo and list view figures (viewbench failed)"
fi

# Printing 10,000 and 100,000 list lines into a PDF file (offscreen), both
# in the same rounds: the page printer streams, so the peak memory stays
# flat (the last run's peak of each is shown).
dsprintbench=$build/bench/dsprintbench
print_run() { # print_run LINES: into print_LINES.pdf, its peak memory into print_LINES.kb
    local out
    if ! out=$("$dsprintbench" "$1" "$work/print_$1.pdf" 2>&1); then
        printf '%s\n' "$out" >&2
        return 1
    fi
    printf '%s\n' "$out" | sed -n 's/^peak_kb=//p' > "$work/print_$1.kb"
    printf '%s\n' "$out" | sed -n 's/^seconds=//p'
}
echo
if rounds 3 "print_run 10000" "print_run 100000"; then
    printf '%-14s %10s %14s %8s\n' "print lines" seconds "peak memory MB" pages
    for lines in 10000 100000; do
        pages=n/a
        command -v pdfinfo > /dev/null && pages=$(pdfinfo "$work/print_$lines.pdf" 2> /dev/null | awk '/^Pages:/ { print $2 }')
        printf '%-14s %10s %14s %8s\n' "$lines" "${best["print_run $lines"]}" \
            "$(awk -v k="$(cat "$work/print_$lines.kb")" 'BEGIN { printf "%.1f", k / 1024 }')" "$pages"
    done
    check_figure "print 100,000 lines, peak memory against 10,000" \
        "$(awk -v a="$(cat "$work/print_10000.kb")" -v b="$(cat "$work/print_100000.kb")" 'BEGIN { printf "%.2f", b / a }')" \
        at-most 1.25
    check_figure "print 100,000 lines, time against 10,000 (paired)" \
        "$(growth "${best["print_run 10000"]}" "${best["print_run 100000"]}")" at-most 13
else
    check 0 "print 10,000 and 100,000 lines into a PDF file (dsprintbench failed)"
fi
rm -f "$work"/print_*

# ITEMPICK output on the 13 MB and 130 MB files: Kavro's save of every
# station with a dozen single values ("save"), with ALL HISTORY and RECOVERY
# TEXT ("lines"), and Morvane's ITEMPICK join ("join"); each set beside what
# a user would run instead, an awk extraction of the same values
# (bench/itempick_save.awk, bench/itempick_lines.awk) over the same file;
# both sizes and both programs in the same rounds, seven, as a run of 0.02 s
# is at the mercy of a busy moment. Each writes a new file.
itempickbench=$build/bench/itempickbench
awk_run() { # awk_run MODE NAME
    local script=$here/itempick_lines.awk
    [[ $1 != save ]] || script=$here/itempick_save.awk
    rm -rf "$scratch" && mkdir "$scratch"
    time_once "$scratch/items.awk" awk -f "$script" "${files[$2]}"
}
item_run() { # item_run MODE NAME
    rm -rf "$scratch" && mkdir "$scratch"
    tool_seconds "$itempickbench" "$1" "${files[$2]}" "$scratch/items.out"
}
if [[ -x $itempickbench ]]; then
    echo
    for mode in save lines join; do
        if ! rounds 7 "awk_run $mode 13" "item_run $mode 13" "awk_run $mode 130" "item_run $mode 130"; then
            check 0 "itempick $mode (itempickbench failed)"
            continue
        fi
        for mb in "${sizes[@]}"; do
            item_s=${best["item_run $mode $mb"]} awk_s=${best["awk_run $mode $mb"]}
            printf 'itempick %-5s %4s MB: %s s, %s MB/s (awk %s s, %s MB/s)\n' "$mode" "$mb" "$item_s" \
                "$(mbps "${bytes[$mb]}" "$item_s")" "$awk_s" "$(mbps "${bytes[$mb]}" "$awk_s")"
        done
        # A linear run grows as much as awk does; n log n would read 1.25.
        check_growth "itempick $mode, 130 MB time against 13 MB, growth against awk's" \
            "${best["item_run $mode 13"]}" "${best["item_run $mode 130"]}" "${best["awk_run $mode 13"]}" \
            "${best["awk_run $mode 130"]}" 1.2
        # On the small file the fixed costs of both weigh more: the figure is shown above.
        check_figure "itempick $mode of 130 MB, speed against awk (paired)" \
            "$(speed "${best["awk_run $mode 130"]}" "${best["item_run $mode 130"]}")" at-least 1.5
    done
    rm -rf "$scratch"
fi

# Morvane: the join of ten county files of 10 MB, datasheet text, any type,
# beside cp of the same ten files.
mvbench=$build/bench/mvbench
if [[ -x $mvbench ]]; then
    echo
    counties=()
    for n in 1 2 3 4 5 6 7 8 9 10; do
        "$dsgen" --size-mb 10 --seed "$n" --county "$(printf '%03d' "$n")" -o "$work/county_$n.dat" 2> /dev/null
        add_file "county_$n" "$work/county_$n.dat"
        counties+=("$work/county_$n.dat")
    done
    all=$(cat "${counties[@]}" | wc -c)
    # The join flushes its output to the disk before it takes the output's
    # name, so its floor is the ten files copied into one and flushed.
    join_cp_run() {
        settle "$scratch"
        time_once /dev/null cp "${counties[@]}" "$scratch/"
    }
    join_floor_run() {
        settle "$scratch"
        time_once /dev/null copy_into "$scratch/joined.cp" "${counties[@]}"
    }
    join_run() {
        settle "$scratch"
        tool_seconds "$mvbench" join "$scratch/joined.dat" "${counties[@]}"
    }
    if rounds 3 join_cp_run join_floor_run join_run; then
        echo "morvane join of 10 files, $(mib "$all") MB: ${best[join_run]} s, $(mbps "$all" "${best[join_run]}") MB/s;" \
            "cp $(mbps "$all" "${best[join_cp_run]}") MB/s, flushed copy into one file $(mbps "$all" "${best[join_floor_run]}") MB/s"
        check_figure "join, speed against a flushed copy (paired)" "$(speed "${best[join_floor_run]}" "${best[join_run]}")" \
            at-least 0.25
    else
        check 0 "join at least a quarter as fast as a flushed copy (mvbench failed)"
    fi
    rm -rf "$scratch"

    # The splits, on a file of 100 counties (about 100 MB), into an empty
    # directory; beside cp of the file and beside the files the split made,
    # created, written and renamed (mvbench floor). The runs write under the
    # build directory, not in /tmp, where tests create and delete files by
    # the thousand. Each run starts once the files of the one before are
    # removed and the disk flushed: a run that starts beside hundreds of
    # pieces, or behind their dirty pages, writes slower.
    make_counties() { # make_counties COUNT OUT [dsgen options]
        local count=$1 out=$2 n
        shift 2
        : > "$out"
        for ((n = 1; n <= count; n++)); do
            "$dsgen" --seed "$n" --county "$n" "$@" -o "$work/one.dat" 2> /dev/null
            cat "$work/one.dat" >> "$out"
        done
        rm -f "$work/one.dat"
    }
    runs=$(mktemp -d "$build/splitbench.XXXXXX")
    trap 'rm -rf "$work" "$runs"' EXIT
    out_dir=$runs/out
    make_counties 100 "$work/split_100.dat" --size-mb 1
    add_file split "$work/split_100.dat"
    # split_run ARGS... FILE: the split into a new $out_dir; the names and
    # sizes of its pieces go to $runs/pieces, for the floor.
    split_run() {
        local seconds file=${!#}
        settle "$out_dir"
        seconds=$(tool_seconds "$mvbench" "${@:1:$#-1}" "${files[$file]}" "$out_dir") || return 1
        find "$out_dir" -maxdepth 1 -type f -printf '%f %s\n' > "$runs/pieces"
        echo "$seconds"
    }
    # Creating, writing and renaming files of the names and sizes the last
    # split made: a split of hundreds of pieces is bound by the file
    # system's work per file, which cp of one file does not show.
    split_floor_run() {
        settle "$out_dir"
        tool_seconds "$mvbench" floor "$runs/pieces" "${files[split]}" "$out_dir"
    }
    split_cp_run() {
        settle "$out_dir"
        time_once /dev/null cp "${files[split]}" "$out_dir/"
    }
    # split_report ARGS...: one split's line, and its check unless one
    # station a piece (some 30,000 files, shown only); its floor is the
    # slower of cp and the floor of its pieces. Five rounds ($tries).
    split_report() {
        local s floor label="$*"
        if rounds "${tries:-5}" "split_run $* split" split_floor_run split_cp_run; then
            s=${best["split_run $* split"]}
            floor=$(awk -v f="${best[split_floor_run]}" -v c="${best[split_cp_run]}" 'BEGIN { print (f + 0 > c + 0) ? f : c }')
            echo "split $label: $s s, $(mbps "${bytes[split]}" "$s") MB/s, $(wc -l < "$runs/pieces") files" \
                "(floor: ${best[split_floor_run]} s to create, write and rename them; cp ${best[split_cp_run]} s)"
            if [[ $label != "stations 1" ]]; then
                check_figure "split $label, speed against its floor (paired)" "$(speed "$floor" "$s")" at-least 0.25
            fi
        else
            check 0 "split $label (mvbench failed)"
        fi
        rm -rf "$out_dir"
    }
    echo "split file: $(mib "${bytes[split]}") MB, $(grep -c "$header" "${files[split]}") stations"
    for args in "index quad" "index county" "bytes 1.4" "lines 20000" "stations 100"; do
        # shellcheck disable=SC2086
        split_report $args
    done

    # The quad split of 100,000 stations of 100 counties against 10,000 of
    # 10, beside coreutils split of the same files into as many pieces (the
    # time of writing hundreds of files grows with them for both alike);
    # all four in the same rounds, seven, as a run of a few hundredths of a
    # second is at the mercy of a busy moment.
    for counties in 10 100; do
        make_counties "$counties" "$work/quad_$counties.dat" --stations 1000
        add_file "quad_$counties" "$work/quad_$counties.dat"
    done
    quad_run() { # quad_run COUNTIES: also keeps the count of pieces
        split_run index quad "quad_$1" && wc -l < "$runs/pieces" > "$runs/count_$1"
    }
    coreutils_run() { # coreutils_run COUNTIES: into as many pieces as the quad split made
        settle "$out_dir"
        time_once /dev/null split -n "$(cat "$runs/count_$1")" -a 4 "${files[quad_$1]}" "$out_dir/x"
    }
    if rounds 7 "quad_run 10" "coreutils_run 10" "quad_run 100" "coreutils_run 100"; then
        for counties in 10 100; do
            echo "quad split of $((counties * 1000)) stations: ${best["quad_run $counties"]} s," \
                "$(cat "$runs/count_$counties") pieces; coreutils split into as many: ${best["coreutils_run $counties"]} s"
        done
        quad_growth=$(growth "${best["quad_run 10"]}" "${best["quad_run 100"]}")
        coreutils_growth=$(growth "${best["coreutils_run 10"]}" "${best["coreutils_run 100"]}")
        echo "quad split, 100,000 stations against 10,000: ${quad_growth}x; coreutils split: ${coreutils_growth}x"
        check_figure "quad split, growth from 10,000 to 100,000 stations against coreutils split's (paired)" \
            "$(awk -v q="$quad_growth" -v c="$coreutils_growth" 'BEGIN { if (c <= 0 || q == "inf") print "inf"; else printf "%.2f", q / c }')" \
            at-most 1.6
    else
        check 0 "quad split of 100,000 stations against 10,000 (mvbench failed)"
    fi

    # The quad split of 100,000 stations onto the pieces it made (Add),
    # beside a fresh split and a flushed copy of the kept pieces' bytes, in
    # rounds: a fresh split into a new directory; its pieces kept (copied
    # with their times, flushed) and copied into one flushed file; the split
    # onto the kept pieces.
    kept=$runs/kept
    fresh_run() {
        settle "$out_dir" "$kept" "$runs/kept.cp"
        tool_seconds "$mvbench" index quad "${files[quad_100]}" "$out_dir"
    }
    kept_copy_run() {
        rm -rf "$kept"
        mkdir "$kept"
        cp -p "$out_dir"/* "$kept"/
        settle "$out_dir" "$runs/kept.cp"
        time_once /dev/null copy_into "$runs/kept.cp" "$kept"/*
    }
    add_run() {
        settle "$out_dir" "$runs/kept.cp"
        tool_seconds "$mvbench" index quad "${files[quad_100]}" "$kept"
    }
    if rounds 5 fresh_run kept_copy_run add_run; then
        echo "quad split of 100,000 stations onto its $(cat "$runs/count_100") kept pieces (Add): ${best[add_run]} s;" \
            "fresh split ${best[fresh_run]} s, flushed copy of the kept pieces' bytes ${best[kept_copy_run]} s"
        check_figure "quad split onto kept pieces, time against a fresh split and a flushed copy of their bytes (paired)" \
            "$(awk -v a="${best[add_run]}" -v f="${best[fresh_run]}" -v c="${best[kept_copy_run]}" 'BEGIN { printf "%.2f", a / (f + c) }')" \
            at-most 1.5
    else
        check 0 "quad split onto kept pieces (mvbench failed)"
    fi
    rm -rf "$kept" "$runs/kept.cp" "$work/quad_10.dat" "$work/quad_100.dat"

    # One station a piece (some 30,000 files), shown only; last, since it
    # makes the most files.
    tries=2 split_report stations 1
    rm -rf "$runs" "$work/split_100.dat"
fi

# The plot of 100,000 results lines: the scene build is linear and well
# under a frame (16.7 ms at 60 Hz).
plotbench=$build/bench/plotbench
if [[ -x $plotbench ]] && out=$("$plotbench" "$file" 2>&1); then
    plot_all=$(printf '%s\n' "$out" | sed -n 's/^seconds=//p')
    plot_tenth=$(printf '%s\n' "$out" | sed -n 's/^tenth_seconds=//p')
    plot_centre=$(printf '%s\n' "$out" | sed -n 's/^centre_seconds=//p')
    plot_ratio=$(growth "$plot_tenth" "$plot_all")
    echo "plot scene of 100,000 results lines: $plot_all s (10,000: $plot_tenth s, ratio $plot_ratio); centre search $plot_centre s"
    check_figure "plot scene of 100,000 lines, time against 10,000 (paired)" "$plot_ratio" at-most 15
    check_figure "plot scene of 100,000 lines, seconds (half a frame)" "$plot_all" at-most 0.008
else
    printf '%s\n' "${out:-plotbench not built}" >&2
    check 0 "plot scene of 100,000 lines (plotbench failed)"
fi

# Pellorin: UPDATE's three loads and Commit of the 10,000-station file (about
# half of it new) into a copy of the 100,000-station file, with its backup.
plbench=$build/bench/plbench
if [[ -x $plbench ]]; then
    echo
    update_run() { tool_seconds "$plbench" load "$file" "$part"; }
    if rounds 5 "grep_run 100k" "grep_run 10k" update_run; then
        floor=$(sum "${best["grep_run 100k"]}" "${best["grep_run 10k"]}")
        echo "Pellorin UPDATE, three loads: ${best[update_run]} s" \
            "(grep -c of both files: ${best["grep_run 100k"]} + ${best["grep_run 10k"]} s)"
        check_figure "Pellorin's loads, speed against grep -c of both files (paired)" \
            "$(speed "$floor" "${best[update_run]}")" at-least 0.33
    else
        check 0 "Pellorin's loads at least a third as fast as grep -c on both files (plbench failed)"
    fi
    commit_run() {
        settle "$scratch"
        mkdir "$scratch/plwork"
        cp "$file" "$scratch/old.dat"
        sync
        tool_seconds "$plbench" commit "$scratch/old.dat" "$part" "$scratch/plwork"
    }
    if rounds 3 both_copies_run commit_run; then
        echo "Pellorin Commit, 10,000 stations into 100,000, with backup: ${best[commit_run]} s;" \
            "flushed copies of both files: ${best[both_copies_run]} s"
        check_figure "Pellorin's Commit, speed against a flushed copy of both files (paired)" \
            "$(speed "${best[both_copies_run]}" "${best[commit_run]}")" at-least 0.25
    else
        check 0 "Pellorin's Commit at least a quarter as fast as a flushed copy of both files (plbench failed)"
    fi
    rm -rf "$scratch"
fi
exit "$failed"
