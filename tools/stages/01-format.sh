# Every C++ file of the tree as the project's .clang-format writes it.
set -euo pipefail
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format-14 --dry-run -Werror "${files[@]}"
echo "format: ${#files[@]} files clean"
