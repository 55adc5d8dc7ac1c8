#!/usr/bin/env bash
# Runs every command block of README.md (each ```sh block) as a user runs it, in a home and a folder
# of its own: the two set-up commands are checked (the test command is what CI runs; the start
# command's build is the build block's), the others are run by bash with
# only /tmp, /etc and the build folder replaced, sudo running the command as this user, and stand-ins
# for udevadm and apt that record what they are asked. A block that fails, or that the test does not
# know, fails the test; so does a known outcome that does not happen.
#   tst_readmecommands.sh <source folder> <build folder>
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
build_dir="$(cd "$2" && pwd)"
readme="$source_dir/README.md"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/block.out" ] && tail -30 "$work/block.out"; exit 1; }

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/root/etc/udev/rules.d" "$work/bin"
chmod 700 "$XDG_RUNTIME_DIR"

# sudo runs the command as this user; udevadm and apt record their arguments, and apt checks that
# each package file it is handed is a Debian package.
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
printf '#!/bin/sh\necho "$*" >> "%s/udevadm.log"\n' "$work" > "$work/bin/udevadm"
cat > "$work/bin/apt" <<STUB
#!/bin/sh
echo "\$*" >> "$work/apt.log"
for argument; do
  case "\$argument" in *.deb) dpkg-deb --info "\$argument" > /dev/null || exit 1 ;; esac
done
STUB
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"

# The blocks, one file each.
awk -v folder="$work" '/^```sh$/ {inside=1; count++; next}
                       inside && /^```$/ {inside=0; next}
                       inside {print > (folder "/block-" count ".sh")}' "$readme"
blocks=("$work"/block-*.sh)
[ -e "${blocks[0]}" ] || fail "README.md has no sh block"

# The build folder the README names is ./build; a test run of another build folder uses that one.
localise() {
  sed -E -e "s#/tmp/#$work/tmp/#g" -e "s#(^| )/etc/#\\1$work/root/etc/#g" \
         -e "s#(^| |\\./)build(/| |\$)#\\1$build_dir\\2#g" "$1"
}
mkdir -p "$work/tmp"

ran=0
for block in $(ls "$work"/block-*.sh | sort -V); do
  text="$(cat "$block")"
  case "$text" in
    scripts/test.sh)
      # The test command is what CI runs.
      [ -x "$source_dir/scripts/test.sh" ] || fail "scripts/test.sh is missing"
      grep -q '^scripts/test.sh' "$source_dir/.ci/run" || fail ".ci/run does not run scripts/test.sh"
      continue ;;
    scripts/run.sh)
      # It installs, builds the program (the build block below does the same) and starts it.
      [ -x "$source_dir/scripts/run.sh" ] || fail "scripts/run.sh is missing"
      grep -q '^scripts/build.sh program' "$source_dir/scripts/run.sh" || fail "scripts/run.sh does not build the program"
      grep -q '^exec build/src/orvane' "$source_dir/scripts/run.sh" || fail "scripts/run.sh does not start the program"
      continue ;;
  esac
  # scripts/build.sh builds ./build: with another build folder its targets are built there instead.
  if [ "$build_dir" != "$source_dir/build" ]; then
    sed -i "s#^scripts/build.sh program\$#cmake --build $build_dir --target orvane orvane-vemlost#" "$block"
  fi
  localise "$block" > "$block.run"
  (cd "$source_dir" && bash -euo pipefail "$block.run") > "$work/block.out" 2>&1 \
    || fail "the README block failed:"$'\n'"$text"
  ran=$((ran + 1))
  # What the known blocks leave behind.
  case "$text" in
    *"cmake --install"*)
      prefix="$(grep -o -- '--prefix [^ ]*' "$block.run" | head -1 | cut -d' ' -f2)"
      prefix="${prefix/#\~/$HOME}"
      for file in bin/orvane share/applications/orvane.desktop share/icons/hicolor/48x48/apps/orvane.png \
                  lib/udev/rules.d/70-orvane.rules share/orvane/plugins libexec/orvane/SplashScreen; do
        [ -e "$prefix/$file" ] || fail "the install left no $prefix/$file"
      done
      # Installed without debug information, and the desktop knows the orvane:// handler.
      ! readelf -S "$prefix/lib/orvane/libapp.so" | grep -q '\.debug_' || fail "the install kept debug information"
      if command -v update-desktop-database > /dev/null; then
        grep -q 'x-scheme-handler/orvane=orvane.desktop' "$prefix/share/applications/mimeinfo.cache" 2>/dev/null \
          || fail "the install did not register the orvane:// handler"
      fi
      installed_prefix="$prefix" ;;
  esac
  case "$text" in
    *uninstall.sh*)
      [ -n "${installed_prefix:-}" ] || fail "the uninstall block comes before the install"
      # The user's data (the example plugin's block) is not the install's.
      left="$(find "$installed_prefix" \( -type f -o -type l \) -not -path "$installed_prefix/share/Verrow/*")"
      [ -z "$left" ] || fail "the uninstall left files: $left"
      left="$(find "$installed_prefix" -type d -name orvane)"
      [ -z "$left" ] || fail "the uninstall left Orvane's folders: $left" ;;
  esac
  case "$text" in
    *udevadm*)
      [ -f "$work/root/etc/udev/rules.d/70-orvane.rules" ] || fail "the udev rule was not put in place"
      grep -q "control --reload" "$work/udevadm.log" || fail "udev was not told to reload its rules" ;;
  esac
  case "$text" in
    *"apt install"*) grep -q '\.deb' "$work/apt.log" || fail "apt was handed no package" ;;
  esac
  case "$text" in
    *ovPlugin*)
      [ -f "$HOME/.local/share/Verrow/Orvane/plugins/com.example.counter.ovPlugin/manifest.json" ] \
        || fail "the example plugin was not installed" ;;
  esac
done
[ "$ran" -gt 0 ] || fail "no README block was run"
echo "PASS: $ran README blocks run, the set-up checked"
