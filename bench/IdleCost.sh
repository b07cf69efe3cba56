#!/usr/bin/env bash
# What the app costs while idle: the CPU, memory and network readouts on, the
# panel closed, for SECONDS_TO_MEASURE (default 120) after a short settle. btop refreshing
# each second in a detached tmux is measured side by side in the same run.
# Both are read from /proc: CPU as utime+stime over the window (clock ticks)
# and, for ours, as the scheduler's run time of its threads (schedstat, in
# nanoseconds; threads that ended within the window are not in it), memory
# from the page tables as anonymous plus shared memory (what only the
# process's letting go gives back) and, apart, the file pages (the program's
# and its libraries', which the page cache keeps whoever maps them), at the
# end and the peak of the per-second samples from the launch on. Goals: both
# CPU figures at most 0.08 % of a core, and below btop's; anonymous plus
# shared memory at most 40 MB at its peak.
#
#   bench/IdleCost.sh [build/tessary]
#
# READOUTS="cpu memory network" chooses the readouts (module names as stored).
# SMAPS_OUT=FILE keeps the app's /proc/PID/smaps at the end (and its threads'
# names in FILE.threads).
# PANEL_SECTIONS=default keeps a new install's panel sections (whose services
# run whether or not the panel is open); by default every section is off so
# the figure is the readouts' own.
# WAKE_SECONDS (default 30; 0 skips it) after the measure, each thread's
# wake-ups per second and, where perf is installed, what our code ran at idle
# with why it has to: each CPU sample is put down to the outermost function of
# ours on its stack (what the timer or queued work called), so work nobody
# gave a reason for shows as such.
set -euo pipefail

app=$(realpath "${1:-build/tessary}")
seconds=${SECONDS_TO_MEASURE:-120}
settle=${SETTLE_SECONDS:-5}
display=${IDLE_COST_DISPLAY:-:97}
work=$(mktemp -d /tmp/tessary-idle-cost.XXXXXX)
socket="tessary-idle-cost-$$"
xvfb_pid=""
tray_pid=""
app_pid=""

cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    # Waited for, so that nothing it writes as it quits races the removal.
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true
    [ -n "$tray_pid" ] && kill "$tray_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

write_settings() {
    local folder="$work/home/config/Tessary"
    mkdir -p "$folder"
    local sections=""
    if [ "${PANEL_SECTIONS:-none}" != default ]; then
        local json="["
        for name in volume displays system network disks files battery clipboard keyboard controls timer devServers containers aiUsage ssh; do
            json+="{\"section\":\"$name\",\"isEnabled\":false},"
        done
        json="${json%,}]"
        sections="<key>panel.sections</key><data>$(printf '%s' "$json" | base64 -w0)</data>"
    fi
    local modules=""
    for name in ${READOUTS:-cpu memory network}; do
        modules+="<string>$name</string>"
    done
    cat >"$folder/settings.plist" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>menuBar.modules</key><array>$modules</array>
<key>welcome.completed</key><true/>
<key>whatsNew.lastSeenBuild</key><integer>9223372036854775807</integer>
$sections
</dict></plist>
EOF
}

# utime + stime in clock ticks
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
# Nanoseconds on a CPU of every thread alive now.
run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%d\n", n }'; }
# "rss anonymous shared" in kB: shared memory is what is mapped shared and
# writable ("sh" among a mapping's flags), which no file of a program is.
memory_kb() {
    local rollup
    rollup=$(awk '/^Rss:/ { rss = $2 } /^Anonymous:/ { anon = $2 } END { printf "%d %d", rss, anon }' "/proc/$1/smaps_rollup")
    awk -v rollup="$rollup" '/^Rss:/ { r = $2 } /^VmFlags:/ { if ((substr($0, 9) " ") ~ / sh /) s += r }
        END { printf "%s %d\n", rollup, s }' "/proc/$1/smaps"
}
# Peaks in kB of each process's anonymous plus shared memory and of its file pages.
declare -A own_peak file_peak
sample_memory() {
    local pid rss anon shared
    for pid in "$@"; do
        read -r rss anon shared < <(memory_kb "$pid")
        [ "$((anon + shared))" -gt "${own_peak[$pid]:-0}" ] && own_peak[$pid]=$((anon + shared))
        [ "$((rss - anon - shared))" -gt "${file_peak[$pid]:-0}" ] && file_peak[$pid]=$((rss - anon - shared))
    done
    return 0
}

write_settings
mkdir -p "$work/btop/btop"
printf 'update_ms = 1000\n' >"$work/btop/btop/btop.conf"

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
# Without a tray the app opens its main window in place of the status item,
# which is not the idle state being measured.
DISPLAY="$display" trayer --edge top --align right --widthtype request >/dev/null 2>&1 &
tray_pid=$!
sleep 1

DISPLAY="$display" TESSARY_HOME="$work/home" QT_QPA_PLATFORM=xcb "$app" >"$work/app.log" 2>&1 &
app_pid=$!
XDG_CONFIG_HOME="$work/btop" tmux -L "$socket" new-session -d -x 160 -y 48 "exec btop"
btop_pid=$(tmux -L "$socket" list-panes -F '#{pane_pid}')

for _ in $(seq "$settle"); do
    sleep 1
    sample_memory "$app_pid" "$btop_pid"
done
if grep -q "showing the main window" "$work/app.log"; then
    echo "no tray was found, so the main window opened; not an idle measurement" >&2
    exit 1
fi
for pid in "$app_pid" "$btop_pid"; do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "process $pid is not running; app log:" >&2
        cat "$work/app.log" >&2
        exit 1
    fi
done

ticks=$(getconf CLK_TCK)
app_start=$(cpu_ticks "$app_pid")
app_run_start=$(run_ns "$app_pid")
btop_start=$(cpu_ticks "$btop_pid")
for _ in $(seq "$seconds"); do
    sleep 1
    sample_memory "$app_pid" "$btop_pid"
done
app_end=$(cpu_ticks "$app_pid")
app_run_end=$(run_ns "$app_pid")
btop_end=$(cpu_ticks "$btop_pid")
# Where the resident pages are, per mapping, for a closer look.
if [ -n "${SMAPS_OUT:-}" ]; then
    cat "/proc/$app_pid/smaps" >"$SMAPS_OUT"
    ls "/proc/$app_pid/task" | while read -r task; do cat "/proc/$app_pid/task/$task/comm"; done >"$SMAPS_OUT.threads"
fi

# Voluntary and forced switches of each thread, "tid name count" per line.
thread_switches() {
    for task in /proc/"$1"/task/*; do
        printf '%s %s %s\n' "${task##*/}" "$(tr ' ' '_' <"$task/comm")" \
            "$(awk '/ctxt_switches/ { n += $2 } END { print n }' "$task/status")"
    done 2>/dev/null
}

# Why each piece of our code runs at idle. A new timer shows up unexplained.
idle_reasons() {
    cat <<'REASONS'
Features::MenuBar::MenuBarService|each second, on the shared beat: the CPU, memory and network readouts the tray shows
Features::MenuBar::MenuBarTitle|the tray's picture of the readouts, painted when what it shows changed (above; the stack was cut short)
Core::SystemMonitor|every 2 s, every second beat: the CPU and memory readouts' figures; every second sample the apps working hardest, whose rates need the one before
Features::Network::NetworkMonitor|each second, on the shared beat: the network readout's rates (kernel counters read from kept-open files)
Features::Disks::DiskService|every 2 s, every second beat, kept by the Disks section: its throughput is a difference of two samples, so it opens with rates; free space read, the mount table and its devices looked at again only when the kernel marks it changed
Platform::Linux::LinuxMountedVolumes|the disk monitor's volumes (above; the stack was cut short)
Core::Sensor|every 5 s, every fifth beat, kept by the System section with sensors on: temperatures and fans
Features::Sound::VolumeMixerService|every 2 s, every second beat, kept by the Volume section: the sound server's outputs and streams (nothing sent to its queue while no server is connected)
Platform::Linux::PulseAudioSoundServer|the sound server's replies to the mixer's reading
Features::Battery|every 10 s, every tenth beat, kept by the Battery section: the charge and the low-battery notice
Features::Bluetooth::|every 60 s, kept by the Battery section: accessories' charge
Features::Network::VPNService|on the shared beat, a read every 3 s, kept by the Network section: whether a VPN came up or went down
Features::Alerts::AccessoryAlertFeed|every 15 s with the alert sampler: accessories' charge against their low-charge alert
Features::Alerts::AlertCoordinator|every 15 s, alert thresholds switched on by default (high CPU), checked on the system monitor's samples
Features::Displays|every 5 s, every fifth beat, kept by the Displays section: displays plugged in or out
Core::SharedTick|the one beat the periodic refreshes above share (each second while a readout is on), so they wake the app together
Platform::Linux::KernelRoutingChanges|netlink route changes: only when the network changes
Platform::Linux::FileChanges|inotify on watched files: only when they change
Base::nameCurrentThread|a pool thread started again for queued work (threads idle 30 s end)
REASONS
}

list_idle_work() {
    local pid=$1 wake=$2
    local before after
    before=$(thread_switches "$pid")
    if command -v perf >/dev/null && echo "what ran at idle, by share of its CPU time (samples of 20 us):" && perf record -q -e cpu-clock -c 20000 --call-graph dwarf,16384 -p "$pid" \
        -o "$work/idle.perf" -- sleep "$wake" >/dev/null 2>&1; then
        after=$(thread_switches "$pid")
        perf script -i "$work/idle.perf" -F comm,ip,sym 2>/dev/null | awk -v reasons="$(idle_reasons)" '
            BEGIN { n = split(reasons, lines, "\n"); for (i = 1; i <= n; i++) { split(lines[i], f, "|"); key[i] = f[1]; why[i] = f[2] } }
            function flush() {
                if (root == "") root = beat
                if (root == "") root = "(event loop, X and the kernel: " comm ")"
                count[root]++; total++
            }
            /^[^ \t]/ { if (inSample) flush(); comm = $1; inSample = 1; root = ""; beat = ""; next }
            /^[ \t]*$/ { if (inSample) flush(); inSample = 0; next }
            { $1 = ""; frame = substr($0, 2); sub(/\(.*$/, "", frame)
              # The shared beat only hands out the refreshes; the refresh it called is the reason.
              if (frame ~ /^Core::(SharedTick|TickSchedule)/) beat = frame
              else if (frame ~ /^(Features|Platform|Shell|UI|Core|App|Base)::/) root = frame }
            END {
                if (inSample) flush()
                for (r in count) {
                    reason = "NO REASON LISTED"
                    if (r ~ /^\(/) reason = "waiting for and handing out the wake-ups below"
                    for (i = 1; i <= n; i++) if (index(r, key[i]) == 1) { reason = why[i]; break }
                    printf "  %5.1f %%  %s: %s\n", 100 * count[r] / total, r, reason
                }
            }' | sort -t'%' -k1,1 -rn
    else
        sleep "$wake"
        after=$(thread_switches "$pid")
    fi
    echo "wake-ups per second by thread over ${wake} s:"
    join <(sort <<<"$before") <(sort <<<"$after") | awk -v s="$wake" '$5 > $3 { printf "  %6.2f  %s\n", ($5 - $3) / s, $2 }' | sort -rn
}

# "anonymous plus shared, file pages" in kB at the end, then their peaks.
memory_figures() {
    local rss anon shared
    sample_memory "$1"
    read -r rss anon shared < <(memory_kb "$1")
    echo "$((anon + shared)) $((rss - anon - shared)) ${own_peak[$1]} ${file_peak[$1]}"
}
report() {
    local own file ownPeak filePeak
    read -r own file ownPeak filePeak < <(memory_figures "$3")
    awk -v name="$1" -v used="$2" -v hz="$ticks" -v s="$seconds" -v own="$own" -v file="$file" -v ownPeak="$ownPeak" \
        -v filePeak="$filePeak" 'BEGIN {
        printf "%-8s CPU %.3f %% of one core   anonymous + shared %.1f MiB (peak %.1f)   file pages %.1f MiB (peak %.1f)\n",
            name, 100 * used / hz / s, own / 1024, ownPeak / 1024, file / 1024, filePeak / 1024
    }'
}
wake=${WAKE_SECONDS:-30}
[ "$wake" -gt 0 ] && list_idle_work "$app_pid" "$wake"
echo "idle for ${seconds} s, readouts: ${READOUTS:-cpu memory network}; panel sections: ${PANEL_SECTIONS:-none}"
report tessary "$((app_end - app_start))" "$app_pid"
report btop "$((btop_end - btop_start))" "$btop_pid"
read -r own file ownPeak filePeak < <(memory_figures "$app_pid")
read -r btopOwn btopFile btopOwnPeak btopFilePeak < <(memory_figures "$btop_pid")
awk -v used="$((app_end - app_start))" -v btopUsed="$((btop_end - btop_start))" -v hz="$ticks" -v s="$seconds" \
    -v own="$own" -v file="$file" -v ownPeak="$ownPeak" -v filePeak="$filePeak" \
    -v btopOwn="$btopOwn" -v btopFile="$btopFile" -v btopOwnPeak="$btopOwnPeak" \
    -v sections="${PANEL_SECTIONS:-no}" -v load="$(cut -d' ' -f1 /proc/loadavg)" \
    -v runNs="$((app_run_end - app_run_start))" 'BEGIN {
    cpu = 100 * used / hz / s; btopCpu = 100 * btopUsed / hz / s; goal = 40e6 / 1048576
    run = 100 * runNs / 1e9 / s; most = 0.08
    printf "MEASURE idle with %s panel sections, %d s | ours anonymous + shared %.1f MiB (peak from the launch on %.1f), file pages %.1f MiB (peak %.1f), CPU %.3f %% of a core by ticks, %.3f %% by schedstat | btop anonymous + shared %.1f MiB (peak %.1f), file pages %.1f MiB, CPU %.3f %% | goal anonymous + shared peak <= %.1f MiB (40 MB), CPU <= %.2f %% by both and below btop | %s | load %s\n",
        sections == "default" ? "a new install'"'"'s" : "no", s, own / 1024, ownPeak / 1024, file / 1024, filePeak / 1024, cpu, run,
        btopOwn / 1024, btopOwnPeak / 1024, btopFile / 1024, btopCpu, goal, most,
        (ownPeak / 1024 <= goal && cpu < btopCpu && cpu <= most && run <= most) ? "HELD" : "MISSED", load
}'
