#!/usr/bin/env bash
# Fails when the platform or model tiers include a header of the interface tier
# (our own interface folders, or the toolkit's window headers).
set -u
src=${1:-src}
iface='(app|view|frame|controls|toolbars|windows|panels|dialogs)'
wxwin='wx/(wx|frame|dialog|window|panel|msgdlg|button|stattext|textctrl|sizer|menu|toolbar|statusbr|aui/[a-z]+|richtext/richtextctrl|choicdlg|textdlg|filedlg|dirdlg|docview|docmdi|app)\.h'
bad=0
for tier in gdiplus geometry archive properties items io; do
  [ -d "$src/$tier" ] || continue
  while IFS= read -r line; do
    echo "interface header included from the $tier tier: $line"
    bad=1
  done < <(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](\.\./)*($iface/|$wxwin)" "$src/$tier" 2>/dev/null)
done
[ $bad -eq 0 ] && echo "layers: ok"
exit $bad
