#!/bin/sh
# needs_glibc.sh FILE VERSION: fails, naming the symbols, when the ELF program FILE asks
# for a glibc newer than VERSION (such as 2.31); prints the newest version it asks for.
set -eu
file=$1 floor=GLIBC_$2
newest=$(objdump -T "$file" | grep -o 'GLIBC_[0-9][0-9.]*' | sort -uV | tail -n 1)
[ -n "$newest" ] || { echo "FAIL: no glibc symbol versions in $file" >&2; exit 1; }
if [ "$(printf '%s\n' "$floor" "$newest" | sort -V | tail -n 1)" != "$floor" ]; then
    echo "FAIL: $file needs $newest for: $(objdump -T "$file" | grep -F "($newest)" | awk '{print $NF}' | tr '\n' ' ')" >&2
    exit 1
fi
echo "$newest"
