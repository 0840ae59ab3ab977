#!/usr/bin/env bash
# Redraws the pictures of every shipped layout in docs/walllayouts and docs/kindlayouts from a
# sample project (photos, day texts, a holiday) in three themes: a picture theme, a plaid and a
# solid colour. Wall pages: one JPEG per layout and theme; the other kinds: one JPEG per layout
# with the three themes side by side. Run from the source tree after a build:
#   scripts/docs-pictures.sh            (BUILD=<folder> for a build tree other than build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
docs=$build/tests/printing/printing_docs
kinds=$build/tests/printing/printing_tst_kindpictures
[ -x "$docs" ] && [ -x "$kinds" ] || { echo "build first: $docs and $kinds are missing" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8
themes=("Black Speckle" "Highland Tartan" "Navy Classic")
slugs=(speckle tartan navy)
for i in 0 1 2; do
  "$docs" "$tmp/wall-${slugs[$i]}" "${themes[$i]}" >/dev/null
  CALENDRA_DOCS_DIR="$tmp/kind-${slugs[$i]}" CALENDRA_DOCS_THEME="${themes[$i]}" "$kinds" >/dev/null
done
rm -f docs/walllayouts/*.png docs/walllayouts/*.jpg docs/kindlayouts/*.png docs/kindlayouts/*.jpg
for f in "$tmp"/wall-speckle/*.jpg; do
  layout=$(basename "$f" .jpg)
  for s in "${slugs[@]}"; do cp "$tmp/wall-$s/$layout.jpg" "docs/walllayouts/$layout-$s.jpg"; done
done
for f in "$tmp"/kind-speckle/*.png; do
  name=$(basename "$f" .png)
  case $name in
    dialog-*) "$docs" --beside "docs/kindlayouts/$name.jpg" "$f" ;; # the dialogs, once
    *) "$docs" --beside "docs/kindlayouts/$name.jpg" "$f" "$tmp/kind-tartan/$name.png" "$tmp/kind-navy/$name.png" ;;
  esac
done
echo "docs pictures: $(ls docs/walllayouts/*.jpg | wc -l) wall, $(ls docs/kindlayouts/*.jpg | wc -l) kind"
