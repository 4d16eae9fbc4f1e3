#!/bin/sh
# Puts each fault of mutations.txt into a copy of the tree, builds the
# differential test there with the software extended number, runs it at CI's
# size (KALKULATOR_DIFFERENTIAL_OPS as CI leaves it unless set) and prints
# the mismatches it counted, per fault and per kind of operation; fails when
# the test let a fault through with fewer than 100 mismatches. The tree
# itself is never touched; the copy and its build stay in $OUT for the next
# run. Needs the x87 unit (x86-64).
#
# usage: tests/soft_extended/mutations/run.sh [name filter]
# environment: OUT (default build-mutations), JOBS (default 4), CXX (g++)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out=${OUT:-$root/build-mutations}
jobs=${JOBS:-4}
filter=${1:-}
mkdir -p "$out"
src="$out/src"
build="$out/build"

# A fresh copy of the tree as it is now, committed or not.
rm -rf "$src"
mkdir -p "$src"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    tar --null -T - -cf -) | tar -xf - -C "$src"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="${CXX:-g++}" \
    -DKALKULATOR_SOFT_EXTENDED=ON -DKALKULATOR_WINDOW=OFF >"$out/configure.log"

# Builds the test and prints "total<TAB>kind=count,..." from one run.
run_test() {
    cmake --build "$build" -j"$jobs" --target soft_extended_tests >"$out/build.log" 2>&1 ||
        { cat "$out/build.log" >&2; return 1; }
    "$build/tests/soft_extended/soft_extended_tests" --gtest_brief=1 >"$out/test.log" 2>&1 || true
    awk -F': ' '/ operations, [0-9]+ mismatches/ {
            split($2, f, " "); n = f[3] + 0; total += n
            if (n) kinds = kinds (kinds ? ", " : "") $1 " " n
        }
        END { printf "%d\t%s\n", total, kinds }' "$out/test.log"
}

# Replaces the one occurrence of `from` by `to` in a file, or fails.
mutate() {
    python3 - "$@" <<'PY'
import sys
path, old, new = sys.argv[1], sys.argv[2].replace("\\n", "\n"), sys.argv[3].replace("\\n", "\n")
text = open(path).read()
if text.count(old) != 1:
    sys.exit(f"{path}: {old!r} occurs {text.count(old)} times")
open(path, "w").write(text.replace(old, new))
PY
}

printf 'unchanged: '
result=$(run_test)
printf '%s mismatches\n' "${result%%	*}"
[ "${result%%	*}" = 0 ] || { echo "the unchanged tree already mismatches" >&2; exit 1; }

name= file= from=
weak=0
while IFS= read -r line; do
    case $line in
        name:*) name=${line#name: } ;;
        file:*) file=${line#file: } ;;
        from:*) from=${line#from: } ;;
        to:*)
            to=${line#to:}
            to=${to#"${to%%[! ]*}"}
            case $name in *"$filter"*) ;; *) continue ;; esac
            cp "$src/calc/soft/$file" "$out/saved"
            mutate "$src/calc/soft/$file" "$from" "$to"
            result=$(run_test) || { cp "$out/saved" "$src/calc/soft/$file"; exit 1; }
            cp "$out/saved" "$src/calc/soft/$file"
            printf '%s: %s mismatches (%s)\n' "$name" "${result%%	*}" "${result#*	}"
            [ "${result%%	*}" -ge 100 ] || weak=$((weak + 1))
            ;;
    esac
done <"$here/mutations.txt"
if [ "$weak" -gt 0 ]; then
    echo "$weak fault(s) caught fewer than 100 times" >&2
    exit 1
fi
