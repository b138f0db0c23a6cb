#!/usr/bin/env bash
# Renders the gallery's exported paper as an office suite shows it: the first
# page and the page where the answers begin, as PNG beside the .odt.
# Needs LibreOffice (libreoffice-writer-nogui) and poppler-utils; the gallery
# itself renders the same document without them.
set -euo pipefail
odt=${1:?usage: office-pages.sh OUTDIR/PaperExport.odt}
dir=$(dirname "$odt")
base=$(basename "$odt" .odt)
soffice --headless --convert-to pdf "$odt" --outdir "$dir" >/dev/null
pdf="$dir/$base.pdf"
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
answers=1
for ((i = 1; i <= pages; i++)); do
  if pdftotext -f "$i" -l "$i" "$pdf" - | grep -q "答案："; then answers=$i; break; fi
done
pdftoppm -r 72 -png -singlefile -f 1 -l 1 "$pdf" "$dir/$base-office-page1"
pdftoppm -r 72 -png -singlefile -f "$answers" -l "$answers" "$pdf" "$dir/$base-office-answers"
echo "$dir/$base-office-page1.png $dir/$base-office-answers.png (answers on page $answers of $pages)"
