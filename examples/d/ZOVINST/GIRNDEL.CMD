#!/bin/bash
# Stand-in for the install-pass script: GIRNDEL.CMD DRIVE. It notes how it was called in
# tools.log beside the machine description.
log="$(dirname "$VELMORAD_HOST")/tools.log"
{ printf 'GIRNDEL.CMD'; [ $# -gt 0 ] && printf ' %s' "$@"; printf '\n'; } >> "$log"
exit 0
