#!/bin/sh
# Starts the installed game: the program reads its data from its own folder.
here=$(dirname "$(readlink -f "$0")")
exec "$here/@VERDANE_LAUNCHER_TO_PROGRAM@/verdane" "$@"
