#!/usr/bin/env bash
# Runs a command in a network namespace of its own that has only the loopback interface, so
# that a test passes only if everything it reaches is on 127.0.0.1. Skips (77) where the
# machine cannot make one (not root, no unshare or ip).
# Usage: run_without_network.sh COMMAND [ARGUMENT...]
set -u
(($# > 0)) || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }
if ! command -v unshare >/dev/null || ! command -v ip >/dev/null ||
  ! unshare --net true 2>/dev/null; then
  echo "SKIP: no network namespace can be made here"
  exit 77
fi
# shellcheck disable=SC2016
exec unshare --net sh -c 'ip link set lo up && exec "$@"' sh "$@"
