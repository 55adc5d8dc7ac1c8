#!/usr/bin/env bash
# Builds the Debian package from the built tree (CPack, into a folder of its own) and inspects it: its
# file list, its dependencies on the Debian packages the program uses, its maintainer scripts, and
# lintian, which must report no error or warning.
#   tst_debpackage.sh <build folder>
set -euo pipefail
build_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack did not build the package"; }
deb="$(ls "$work"/orvane_*_amd64.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || fail "no package orvane_VERSION_amd64.deb"

files="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for path in ./usr/bin/orvane ./usr/lib/orvane/libapp.so ./usr/lib/orvane/orvane-webengine.so \
            ./usr/libexec/orvane/SplashScreen ./usr/libexec/orvane/ScreenCaptureTool \
            ./usr/share/orvane/plugins/com.verrow.orvane.system.hotkey.ovPlugin/manifest.json \
            ./usr/share/orvane/defaultData/defaultProfiles/SibrowProUS/en/KeyBoard.orvaneProfile \
            ./usr/share/applications/orvane.desktop ./usr/share/icons/hicolor/48x48/apps/orvane.png \
            ./usr/share/icons/hicolor/scalable/apps/orvane.svg ./usr/lib/udev/rules.d/70-orvane.rules \
            ./usr/share/man/man1/orvane.1.gz ./usr/share/doc/orvane/copyright ./usr/share/doc/orvane/changelog.gz; do
  grep -qxF "$path" <<<"$files" || fail "the package lacks $path"
done
# Nothing of the build's own: no tests, no test-device edition, no build stamps; nothing of a user's
# own install (its file list, a desktop cache).
! grep -E '/tst_|orvane-vemlost|\.stamp$|/CMakeFiles/|installed-files\.txt$|mimeinfo\.cache$' <<<"$files" \
  || fail "the package holds build, test or local-install files"

depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6core6 libqt6webenginecore6 libqt6websockets6 libqt6sql6-sqlite libhidapi-hidraw0 libudev1 \
               libavcodec59 libavformat59 libswscale6 libavfilter8 libmicrohttpd12 libarchive13 libssl3 libpulse0 \
               gstreamer1.0-plugins-good nodejs node-ws xdg-utils fonts-noto-cjk; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "the package does not depend on $package: $depends"
done
# Only Debian's packages: none of the project's own libraries is asked for.
! grep -qE 'lib(OVCommon|app|plugin)[^a-z]' <<<"$depends" || fail "the package depends on its own libraries"

# The maintainer scripts reload udev's rules; there is no ldconfig call for private libraries.
mkdir "$work/control"
dpkg-deb -e "$deb" "$work/control"
grep -q "udevadm control --reload-rules" "$work/control/postinst" || fail "postinst does not reload udev's rules"
! grep -q ldconfig "$work/control/postinst" || fail "postinst calls ldconfig"

# On purge the autostart entry "Start at login" wrote for the user who purges (sudo's SUDO_USER) goes,
# removed as that user; an entry of that name that starts another program stays, and so does the
# entry on a plain remove. runuser stands in, running the command in a home of the test's own.
home="$work/home"
entry="$home/.config/autostart/orvane.desktop"
mkdir -p "$home/.config/autostart" "$work/stubs"
cat > "$work/stubs/runuser" <<STUB
#!/bin/sh
[ "\$1" = -u ] && [ "\$2" = tester ] && [ "\$3" = -- ] || { echo "runuser \$*" >> "$work/runuser.log"; exit 9; }
shift 3
HOME="$home" exec "\$@"
STUB
printf '#!/bin/sh\n' > "$work/stubs/udevadm"
chmod +x "$work/stubs/runuser" "$work/stubs/udevadm"
postrm() { SUDO_USER=tester PATH="$work/stubs:$PATH" sh "$work/control/postrm" "$@"; }
ours='[Desktop Entry]\nType=Application\nName=Orvane\nTryExec=/usr/bin/orvane\nExec=/usr/bin/orvane --RunInBackground\n'
printf "$ours" > "$entry"
postrm remove || fail "postrm remove failed"
[ -f "$entry" ] || fail "postrm remove took the autostart entry"
postrm purge || fail "postrm purge failed"
[ ! -e "$entry" ] || fail "postrm purge left the autostart entry of /usr/bin/orvane"
printf '[Desktop Entry]\nType=Application\nName=Mine\nExec=/opt/mine/orvane\n' > "$entry"
postrm purge || fail "postrm purge failed"
[ -f "$entry" ] || fail "postrm purge removed an entry that starts another program"
[ ! -f "$work/runuser.log" ] || fail "postrm ran runuser otherwise: $(cat "$work/runuser.log")"

# lintian at its most particular: every tag it gives (errors, warnings, information, pedantic and
# experimental ones) must be listed with a reason in lintian-allowed.txt beside this script.
command -v lintian > /dev/null || fail "lintian is missing (scripts/install-deps.sh --tests installs it)"
allowed="$(dirname "$0")/lintian-allowed.txt"
lintian -I -E --pedantic --tag-display-limit 0 "$deb" > "$work/lintian.txt" 2>&1 || true
while IFS= read -r line; do
  case "$line" in
    [EWIPXO]:\ *) ;;
    *) continue ;;
  esac
  # A tag is listed whole, or with its first word ("spelling-error-in-binary/Faild").
  tag="$(awk '{print $3}' <<<"$line")"
  word="$(awk '{print $4}' <<<"$line")"
  grep -qE "^($tag|$tag/$word)[[:space:]]+[^[:space:]]" "$allowed" \
    || fail "lintian: $line (not in $(basename "$allowed") with a reason)"
done < "$work/lintian.txt"
echo "PASS: the Debian package"
