#!/usr/bin/env bash
# The commit that --version and the manual name: cmake/SourceCommit.cmake in
# a small project of its own, built in a git repository, then again after a
# new commit without a new configure, then once more with nothing changed;
# and the header writer run on folders that are no checkout of their own.
#
#   SourceCommitTest.sh <source dir of Karnwell>
set -euo pipefail
source=$(realpath "$1")
for tool in git cmake ninja c++; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The header writer alone: the commit named in the header it writes.
named_by_writer() {
  rm -f "$work/Header.h"
  cmake -DSOURCE_DIR="$1" -DHEADER="$work/Header.h" -P "$source/cmake/WriteSourceCommit.cmake" >/dev/null
  sed -n 's/^#define KARNWELL_SOURCE_COMMIT "\(.*\)"$/\1/p' "$work/Header.h"
}

repo=$work/repo
mkdir -p "$repo/inner" "$work/plain"
git -C "$repo" init -q
commit() {
  echo "$1" >"$repo/change.txt"
  git -C "$repo" add change.txt
  git -C "$repo" -c user.name=Test -c user.email=test@example.invalid commit -q -m "$1"
  git -C "$repo" rev-parse HEAD | cut -c1-12
}
[ "$(named_by_writer "$repo")" = unknown ] || fail "a repository without commits names $(named_by_writer "$repo")"
first=$(commit first)
for case in "$work/plain:unknown" "$repo/inner:unknown" "$repo:$first"; do
  folder=${case%:*} expected=${case##*:}
  [ "$(named_by_writer "$folder")" = "$expected" ] || fail "$folder names $(named_by_writer "$folder"), not $expected"
done

# A project that prints the commit its header names.
cat >"$repo/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(SourceCommitProbe LANGUAGES CXX)
include("$source/cmake/SourceCommit.cmake")
add_executable(probe probe.cpp)
karnwell_source_commit(probe)
CMAKE
cat >"$repo/probe.cpp" <<'CPP'
#include <cstdio>
#include "karnwell/SourceCommit.h"
int main() { std::puts(KARNWELL_SOURCE_COMMIT); }
CPP
build=$work/build
cmake -S "$repo" -B "$build" -G Ninja >/dev/null
cmake --build "$build" >/dev/null
[ "$("$build/probe")" = "$first" ] || fail "the build names $("$build/probe"), HEAD is $first"

second=$(commit second)
cmake --build "$build" >/dev/null
[ "$("$build/probe")" = "$second" ] || fail "after a new commit the build names $("$build/probe"), HEAD is $second"

# Nothing changed: the header is not rewritten, so nothing is compiled again.
log=$(cmake --build "$build" 2>&1)
! grep -q 'probe\.cpp\|Linking' <<<"$log" || fail "an unchanged commit rebuilt the probe:"$'\n'"$log"
echo "ok: $first, then $second without a new configure; unknown outside a checkout of its own"
