#!/usr/bin/env bash
# Keeps tests out of the user's home folder.
#   homeguard.sh --home <folder>       fails when a test wrote under the HOME CTest gave it
#                                      (guardedhome.cmake.in): tests make their own temporary HOME.
#   homeguard.sh --sources <folder>    fails when a test program starts with Qt's own test main
#                                      instead of ORVANE_TEST_MAIN, which makes that HOME.
set -u
case "${1:-}" in
  --home)
    if [ -n "$(ls -A "$2" 2>/dev/null)" ]; then
      echo "Tests wrote into the home folder ($2):" >&2
      (cd "$2" && find . -mindepth 1 | head -50) >&2
      exit 1
    fi ;;
  --sources)
    mains=$(grep -rlE '\bQTEST_(GUILESS_|APPLESS_)?MAIN\(' "$2" --include='*.cpp' || true)
    if [ -n "$mains" ]; then
      echo "Test programs with Qt's own main (use ORVANE_TEST_MAIN):" >&2
      echo "$mains" >&2
      exit 1
    fi ;;
  *)
    echo "usage: homeguard.sh --home <folder> | --sources <folder>" >&2
    exit 2 ;;
esac
