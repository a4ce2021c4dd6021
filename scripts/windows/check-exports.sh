#!/usr/bin/env bash
# Reads the export directory of npkp32.dll with the cross objdump and checks
# that it holds exactly the rows of host/exports/export_table.def: every stored name
# at its ordinal, no other name and no export without a name.
# Usage: check-exports.sh DLL
set -euo pipefail
dll=${1:?usage: check-exports.sh DLL}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The table's rows as "ordinal stored-name", in ordinal order.
sed -n 's/^KP_EXPORT_ROW([A-Za-z0-9_]*, \([0-9]*\), [0-9]*, "\([^"]*\)")$/\1 \2/p' \
  "$root/host/exports/export_table.def" | sort -n > "$work/expected"
rows=$(wc -l < "$work/expected")

i686-w64-mingw32-objdump -p "$dll" > "$work/dump"
# The directory's counts, its ordinal base and the name table (the numbers in
# brackets are ordinals less the base).
awk -v out="$work/found" -v counts="$work/counts" '
  /^Ordinal Base/ { base = $NF }
  /^Number in:/ { in_counts = 1; next }
  in_counts && /Export Address Table/ { addresses = $NF }
  in_counts && /Name Pointer\/Ordinal\] Table/ { names = $NF; in_counts = 0 }
  /^\[Ordinal\/Name Pointer\] Table/ { in_names = 1; next }
  in_names && /^$/ { in_names = 0 }
  in_names {
    line = $0
    sub(/^[ \t]*\[ */, "", line)
    index_text = line; sub(/\].*$/, "", index_text)
    name = line; sub(/^[^\]]*\] /, "", name)
    print (index_text + base) " " name > out
  }
  END { print addresses " " names > counts }
' "$work/dump"
sort -n "$work/found" -o "$work/found"
read -r addresses names < "$work/counts"
addresses=$((16#${addresses:-0}))
names=$((16#${names:-0}))

status=0
if [[ "$addresses" != "$rows" || "$names" != "$rows" ]]; then
  echo "npkp32.dll exports $addresses functions with $names names; the table has $rows rows" >&2
  status=1
fi
if ! diff -u "$work/expected" "$work/found" > "$work/diff"; then
  echo "npkp32.dll's export directory differs from host/exports/export_table.def (- table, + library):" >&2
  cat "$work/diff" >&2
  status=1
fi
if [[ $status -eq 0 ]]; then
  echo "npkp32.dll exports the $rows stored names of host/exports/export_table.def at their ordinals, and nothing else"
fi
exit $status
