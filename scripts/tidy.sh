#!/bin/bash
# Runs clang-tidy (the checks in .clang-tidy) over the core and the Qt layer,
# with the compile commands of a configured build, and fails on any finding.
#   scripts/tidy.sh                 every .cpp under src/
#   scripts/tidy.sh FILE...         only these files (their headers under src/ too)
# KESTREL_TIDY_BUILD names the build folder (default build-ci); it must have been
# configured (CMake writes compile_commands.json) and, for the Qt layer, built
# once, so the generated moc and version headers exist.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${KESTREL_TIDY_BUILD:-build-ci}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: no $build/compile_commands.json; configure that build first" >&2
  exit 2
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files 'src/*.cpp')
fi
[ "${#files[@]}" -gt 0 ] || exit 0

# One clang-tidy per file, as many at once as there are processors. Findings
# are errors (WarningsAsErrors in .clang-tidy), so any finding fails the run.
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$(nproc)" clang-tidy -p "$build" --quiet 2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2) ||
  { echo "tidy: findings above" >&2; exit 1; }
echo "tidy: no findings in ${#files[@]} files"
