#!/usr/bin/env bash
# Lays out a program folder: the sub-folders an installation has and our templates.
# Existing data (diplomas, history, notes) is kept.
set -euo pipefail
build=$1
demo=$2
mkdir -p "$demo"/{Admini,Dyplomy,Notatki,Terminarz,Wzory,FONT}
if [ -x "$build/bin/make_templates" ]; then
  "$build/bin/make_templates" "$demo/Wzory"
fi
