#!/usr/bin/env bash
# `make run`: starts the most complete program the build has, on the virtual mouse.
set -euo pipefail
bin="${1:-build}/bin"
if [ -x "$bin/vantor" ]; then
  exec "$bin/vantor" --demo
elif [ -x "$bin/vantorctl" ]; then
  "$bin/vantorctl" --device sim status
  exec "$bin/vantorctl" --device sim show
else
  echo "run: nothing to start yet: neither $bin/vantor nor $bin/vantorctl was built" >&2
  exit 1
fi
