#!/usr/bin/env bash
# Removes what `cmake --install build --prefix PREFIX` put under PREFIX, from the list of files CMake
# wrote at that install (build/install_manifest.txt), then Orvane's own folders that this leaves
# empty, and tells the desktop that the orvane:// handler is gone. The user's data
# (~/.local/share/Verrow/Orvane, ~/.config/Verrow/Orvane.conf) is kept.
#   scripts/uninstall.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
manifest="$build_dir/install_manifest.txt"
if [ ! -f "$manifest" ]; then
  echo "uninstall: $manifest is missing: nothing was installed from $build_dir (cmake --install writes it)" >&2
  exit 1
fi

applications=""
while IFS= read -r file; do
  [ -n "$file" ] || continue
  case "$file" in
    */share/applications/orvane.desktop) applications="$(dirname "$file")" ;;
  esac
  rm -f -- "$file"
done < "$manifest"

# Orvane's own folders, deepest first; the prefix's shared folders (bin, share/applications, ...) stay.
prefix="$(sed -n 's#/bin/orvane$##p' "$manifest" | head -1)"
if [ -n "$prefix" ]; then
  for top in "$prefix/share/orvane" "$prefix/lib/orvane" "$prefix/libexec/orvane" "$prefix/share/doc/orvane"; do
    if [ -d "$top" ]; then find "$top" -depth -type d -empty -delete; fi
  done
fi

if [ -n "$applications" ] && [ -d "$applications" ] && command -v update-desktop-database > /dev/null; then
  update-desktop-database -q "$applications"
  # The cache of a folder that lists no program any more is ours alone.
  if ! ls "$applications"/*.desktop > /dev/null 2>&1; then
    rm -f -- "$applications/mimeinfo.cache"
  fi
fi
echo "uninstall: removed the files listed in $manifest"
