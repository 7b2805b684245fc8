#!/usr/bin/env bash
# The choices scripts/lib.sh makes from what it finds: the Debian package names on a release whose
# archive has a given set of packages, and how many jobs a machine of given cores and memory runs.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

failed=0 passed=0
check() {  # check WHAT GOT WANT
  if [ "$2" = "$3" ]; then passed=$((passed + 1))
  else failed=$((failed + 1)); printf 'FAILED %s\n  got:  %s\n  want: %s\n' "$1" "$2" "$3"; fi
}

known=""
in_archive() { [[ " $known " == *" $1 "* ]]; }

# Each row: the release, the packages its archive has among those asked about, its default clang's
# major version, the names asked for, and the packages chosen (!NAME: the release has none).
wanted="cmake clang-rt wine xvfb libgl1-mesa-dri"
while IFS='|' read -r release archive clang names want; do
  [ -n "$release" ] || continue
  known=$archive
  check "packages on $release" "$(zq_choose_packages in_archive "$clang" $names)" "$want"
done <<EOF2
bookworm|cmake libclang-rt-dev libclang-rt-14-dev wine64 wine xvfb libgl1-mesa-dri|14|$wanted|cmake libclang-rt-dev wine64 xvfb libgl1-mesa-dri
newer, runtime only versioned|cmake libclang-rt-18-dev libclang-rt-19-dev wine64 wine xvfb libgl1-mesa-dri|19|$wanted|cmake libclang-rt-19-dev wine64 xvfb libgl1-mesa-dri
newer, one wine package|cmake libclang-rt-dev wine xvfb|19|$wanted|cmake libclang-rt-dev wine xvfb !libgl1-mesa-dri
default clang unknown|libclang-rt-19-dev wine32||$wanted|!cmake !clang-rt !wine !xvfb !libgl1-mesa-dri
empty archive lists||14|clang-rt npm|!clang-rt !npm
EOF2
# No names asked for: nothing chosen. An unknown group is an error, not an empty group.
known=""
check "no names" "$(zq_choose_packages in_archive 14)" ""
check "an unknown group fails" "$(zq_group_packages nosuch 2>/dev/null; echo $?)" 1

# Jobs: cores, available memory in kB, GB per job -> jobs at once.
while read -r cores kb per want; do
  check "jobs for $cores cores, $kb kB, $per GB each" "$(zq_parallel "$cores" "$kb" "$per")" "$want"
done <<'EOF2'
8 8388608 2 4
8 67108864 2 8
2 25165824 2 2
8 1048576 2 1
4 0 2 4
1 0 2 1
EOF2

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
