#!/usr/bin/env bash
# Runs the install script against stand-in apt-get, dpkg-query and id programs and checks what it
# would run: only missing packages, installed without upgrading what is already there; the tests'
# packages only with --tests.
set -euo pipefail
script="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# Every package counts as installed except nodejs and xvfb.
cat > "$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for last; do :; done
case "$last" in nodejs|xvfb) exit 1 ;; esac
printf 'install ok installed'
STUB
cat > "$work/bin/apt-get" <<STUB
#!/bin/sh
echo "\$*" >> "$work/apt-get.log"
STUB
printf '#!/bin/sh\necho 0\n' > "$work/bin/id"
chmod +x "$work/bin/"*

fail() { echo "FAIL: $*"; exit 1; }

PATH="$work/bin:$PATH" bash "$script" --tests || fail "the script failed"
[ -f "$work/apt-get.log" ] || fail "apt-get was not run"
install="$(grep -E '(^| )install ' "$work/apt-get.log" || true)"
[ -n "$install" ] || fail "no apt-get install in: $(cat "$work/apt-get.log")"
case " $install " in *" --no-upgrade "*) ;; *) fail "installs without --no-upgrade: $install" ;; esac
for package in $install; do
  case "$package" in
    -*|install) ;;
    nodejs|xvfb) ;;
    *) fail "asks for a package that is already there: $package" ;;
  esac
done
for package in nodejs xvfb; do
  case " $install " in *" $package "*) ;; *) fail "missing package $package not asked for: $install" ;; esac
done

# Without --tests only the application's packages: nodejs, not xvfb.
rm "$work/apt-get.log"
PATH="$work/bin:$PATH" bash "$script" || fail "the script failed without --tests"
install="$(grep -E '(^| )install ' "$work/apt-get.log" || true)"
case " $install " in *" nodejs "*) ;; *) fail "the application's nodejs not asked for: $install" ;; esac
case " $install " in *" xvfb "*) fail "a test package asked for without --tests: $install" ;; esac

# Nothing missing: apt-get is not run at all.
rm "$work/apt-get.log"
printf '#!/bin/sh\nprintf "install ok installed"\n' > "$work/bin/dpkg-query"
PATH="$work/bin:$PATH" bash "$script" --tests || fail "the script failed with nothing missing"
[ ! -f "$work/apt-get.log" ] || fail "apt-get ran although nothing was missing: $(cat "$work/apt-get.log")"
echo "PASS"
