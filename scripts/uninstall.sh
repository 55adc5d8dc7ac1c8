#!/usr/bin/env bash
# Removes what `cmake --install build --prefix PREFIX` put under PREFIX (the install lists it in
# PREFIX/share/orvane/installed-files.txt), then Orvane's own folders that this leaves empty, and
# tells the desktop that the orvane:// handler is gone. The entry "Start at login" wrote for this
# install's program goes too. The user's data (~/.local/share/Verrow/Orvane,
# ~/.config/Verrow/Orvane.conf) is kept.
#   scripts/uninstall.sh [PREFIX]      PREFIX is ~/.local when not given
set -euo pipefail
prefix="${1:-$HOME/.local}"
prefix="${prefix%/}"
list="$prefix/share/orvane/installed-files.txt"
if [ ! -f "$list" ]; then
  echo "uninstall: $list is missing: no install of Orvane under $prefix to remove" >&2
  exit 1
fi

# The autostart entry "Start at login" wrote: only one that starts this install's program (by its
# path or by the real path the program knows itself by); another install's or the user's own stays.
program="$prefix/bin/orvane"
resolved="$(readlink -f -- "$program" 2>/dev/null || true)"
autostart="${XDG_CONFIG_HOME:-$HOME/.config}/autostart/orvane.desktop"
if [ -f "$autostart" ] && [ ! -L "$autostart" ]; then
  ours=""
  while IFS= read -r line; do
    for path in "$program" "$resolved"; do
      [ -n "$path" ] || continue
      case "$line" in
        "TryExec=$path"|"Exec=$path"|"Exec=$path --RunInBackground") ours=1 ;;
      esac
    done
  done < "$autostart"
  if [ -n "$ours" ]; then
    rm -f -- "$autostart"
    echo "uninstall: removed the start at login, $autostart"
  fi
fi

# Only files under the prefix: a list that names anything else is not this install's.
while IFS= read -r file; do
  [ -n "$file" ] || continue
  case "$file" in
    "$prefix"/*) ;;
    *) echo "uninstall: left alone, not under $prefix: $file" >&2; continue ;;
  esac
  case "$file" in
    */../*|*/..) echo "uninstall: left alone: $file" >&2; continue ;;
  esac
  rm -f -- "$file"
done < "$list"

# Orvane's own folders, deepest first; the prefix's shared folders (bin, share/applications, ...) stay.
for top in "$prefix/share/orvane" "$prefix/lib/orvane" "$prefix/libexec/orvane" "$prefix/share/doc/orvane"; do
  if [ -d "$top" ]; then find "$top" -depth -type d -empty -delete; fi
done

applications="$prefix/share/applications"
if [ -d "$applications" ] && command -v update-desktop-database > /dev/null; then
  update-desktop-database -q "$applications"
  # The cache of a folder that lists no program any more holds nothing of anyone's.
  if ! ls "$applications"/*.desktop > /dev/null 2>&1; then
    rm -f -- "$applications/mimeinfo.cache"
  fi
fi
echo "uninstall: Orvane is removed from $prefix; your data in ~/.local/share/Verrow/Orvane is kept"
