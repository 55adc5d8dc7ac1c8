#!/usr/bin/env bash
# Runs the install script against stand-in apt-get, dpkg-query and id programs and checks what it
# would run: only missing packages, installed without upgrading what is already there; the tests'
# packages only with --tests.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# The script runs from a copy of the tree with a lock file of the tests' npm packages of its own.
mkdir -p "$work/tree/scripts" "$work/tree/tests/mcp/node"
cp "$1" "$work/tree/scripts/install-deps.sh"
script="$work/tree/scripts/install-deps.sh"
echo '{"lockfileVersion":3}' > "$work/tree/tests/mcp/node/package-lock.json"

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
cat > "$work/bin/npm" <<STUB
#!/bin/sh
echo "\$(pwd) \$*" >> "$work/npm.log"
mkdir -p node_modules
STUB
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

# The tests' npm packages are installed from their lock file, once.
[ "$(cat "$work/npm.log")" = "$work/tree/tests/mcp/node ci --no-audit --no-fund --loglevel=error" ] \
  || fail "npm not run as expected: $(cat "$work/npm.log")"
rm "$work/npm.log"
PATH="$work/bin:$PATH" bash "$script" --tests || fail "the script failed a second time"
[ ! -f "$work/npm.log" ] || fail "npm ran again for the same lock file: $(cat "$work/npm.log")"

# Without --tests only the application's packages: nodejs, not xvfb.
rm "$work/apt-get.log"
PATH="$work/bin:$PATH" bash "$script" || fail "the script failed without --tests"
install="$(grep -E '(^| )install ' "$work/apt-get.log" || true)"
case " $install " in *" nodejs "*) ;; *) fail "the application's nodejs not asked for: $install" ;; esac
case " $install " in *" xvfb "*) fail "a test package asked for without --tests: $install" ;; esac
[ ! -f "$work/npm.log" ] || fail "npm ran without --tests"

# Nothing missing: apt-get is not run at all.
rm "$work/apt-get.log"
printf '#!/bin/sh\nprintf "install ok installed"\n' > "$work/bin/dpkg-query"
PATH="$work/bin:$PATH" bash "$script" --tests || fail "the script failed with nothing missing"
[ ! -f "$work/apt-get.log" ] || fail "apt-get ran although nothing was missing: $(cat "$work/apt-get.log")"
echo "PASS"
