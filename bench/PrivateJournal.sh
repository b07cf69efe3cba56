#!/bin/bash
# Runs a command beside a systemd journal of its own, for benchmarks that
# read the journal: in a private mount namespace, /run/systemd, /run/log and
# /var/log/journal (where it exists) are fresh in-memory folders where journald serves its
# sockets and keeps its files, so nothing reaches the machine's journal and
# no other program starts writing to this one. Needs root (as on CI).
#   bench/PrivateJournal.sh build-bench/bench/SettingsTransfer_bench
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 command [arguments]" >&2; exit 2; }
journald=/lib/systemd/systemd-journald
[ -x "$journald" ] || { echo "no $journald: install systemd" >&2; exit 1; }
exec unshare --mount --propagation private bash -c '
set -euo pipefail
for folder in /run/systemd /run/log /var/log/journal; do
    # Without a persistent folder journald keeps to /run/log; none is made.
    [ "$folder" != /var/log/journal ] || [ -d "$folder" ] || continue
    mkdir -p "$folder"
    mount -t tmpfs -o mode=0755 tmpfs "$folder"
done
mkdir -p /run/systemd/journal
"$0" >/dev/null 2>&1 &
journald=$!
trap "kill $journald 2>/dev/null; wait $journald 2>/dev/null || true" EXIT
for _ in $(seq 100); do
    [ -S /run/systemd/journal/socket ] && break
    sleep 0.05
done
[ -S /run/systemd/journal/socket ] || { echo "journald did not start" >&2; exit 1; }
"$@"' "$journald" "$@"
