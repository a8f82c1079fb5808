#!/usr/bin/env bash
# Checks that the C++ sources follow .clang-format (clang-format 14); lists
# every file that does not and fails.
#
#   scripts/check-format.sh            every tracked .cpp and .h file
#   scripts/check-format.sh FILE...    only these
#   scripts/check-format.sh --fix      formats the files in place instead
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
    echo "check-format.sh: clang-format 14 is missing (scripts/install-deps.sh installs it)" >&2
    exit 127
fi
fix=0
if [ "${1:-}" = "--fix" ]; then
    fix=1
    shift
fi
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
if [ "$fix" = 1 ]; then
    "$format" -i --style=file "${files[@]}"
    exit 0
fi
unformatted=()
for file in "${files[@]}"; do
    "$format" --style=file --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    printf '%s\n' "${unformatted[@]}" >&2
    echo "check-format.sh: ${#unformatted[@]} file(s) differ from .clang-format; scripts/check-format.sh --fix formats them" >&2
    exit 1
fi
