# A private PulseAudio server with one null sink, "testsink", recorded through its monitor:
# the sound tests of both builds hear what the menu plays through it. Sourced by the test
# libraries (POSIX sh); the caller provides fail() and ends PULSE_PID and PAREC_PID.
# shellcheck shell=sh

# Clients never autospawn a daemon (a stray one would outlive the test).
pulse_client_config() { # DIR
    PULSE_CLIENTCONFIG=$1/pulse-client.conf
    printf 'autospawn = no\n' >"$PULSE_CLIENTCONFIG"
    export PULSE_CLIENTCONFIG
}

# _pulse_wait TENTHS COMMAND...: polls COMMAND; a bound against hangs.
_pulse_wait() {
    _limit=$1
    shift
    _tenths=0
    until "$@"; do
        _tenths=$((_tenths + 1))
        [ "$_tenths" -lt "$_limit" ] || return 1
        sleep 0.1
    done
}

_pulse_answers() { pactl info >/dev/null 2>&1; }
_pulse_recording() { pactl list short source-outputs 2>/dev/null | grep -q .; }

# pulse_start DIR: the server, with its files under DIR; sets PULSE_PID, exports PULSE_SERVER.
pulse_start() {
    _d=$1
    mkdir -p "$_d/run" "$_d/home" "$_d/state" "$_d/config"
    chmod 700 "$_d/run"
    pulse_client_config "$_d"
    # As root PulseAudio warns but runs in user mode; its own HOME and runtime dirs keep
    # parallel tests apart.
    env HOME="$_d/home" XDG_RUNTIME_DIR="$_d/run" XDG_CONFIG_HOME="$_d/config" \
        PULSE_RUNTIME_PATH="$_d/run/pulse" PULSE_STATE_PATH="$_d/state" \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
        --log-target=stderr -L "module-null-sink sink_name=testsink" \
        -L "module-native-protocol-unix socket=$_d/socket auth-anonymous=1" \
        >"$_d/log" 2>&1 </dev/null &
    PULSE_PID=$!
    PULSE_SERVER="unix:$_d/socket"
    export PULSE_SERVER
    _pulse_wait 200 _pulse_answers || { cat "$_d/log" >&2; fail "PulseAudio did not start"; }
    pactl set-default-sink testsink || fail "no null sink"
}

# pulse_record_start FILE: records the sink (s16le, 44100 Hz, stereo) into FILE; sets PAREC_PID.
pulse_record_start() {
    parec --raw -d testsink.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=20 \
        >"$1" 2>"$1.err" </dev/null &
    PAREC_PID=$!
    _pulse_wait 100 _pulse_recording || fail "parec did not connect"
}

pulse_record_stop() {
    kill -TERM "$PAREC_PID" 2>/dev/null || true
    wait "$PAREC_PID" 2>/dev/null || true
}

# pulse_peak FILE [SECONDS]: the peak amplitude (0..1) of a recording, or of its last
# SECONDS; "none" when there is nothing to measure.
pulse_peak() {
    if [ -n "${2:-}" ]; then tail -c $((44100 * 4 * $2)) "$1"; else cat "$1"; fi |
        sox -t raw -r 44100 -e signed -b 16 -c 2 - -n stat 2>&1 |
        awk '/^Maximum amplitude/ {print $3; found=1} END {if (!found) print "none"}'
}

# pulse_louder_than FILE LEVEL [SECONDS]
pulse_louder_than() {
    awk -v p="$(pulse_peak "$1" "${3:-}")" -v l="$2" 'BEGIN {exit !(p != "none" && p > l)}'
}

pulse_idle() { [ -z "$(pactl list short sink-inputs 2>/dev/null)" ]; }

# pulse_long_sound FILE QUIET_SECONDS LOUD_SECONDS: a sound that is quiet but for its
# end, so that hearing it loud is hearing it reach its end.
pulse_long_sound() {
    sox -n -r 44100 -c 2 -b 16 -e signed-integer "$1.quiet.wav" synth "$2" sine 440 vol 0.02 &&
        sox -n -r 44100 -c 2 -b 16 -e signed-integer "$1.loud.wav" synth "$3" sine 440 vol 0.5 &&
        sox "$1.quiet.wav" "$1.loud.wav" "$1" && rm -f "$1.quiet.wav" "$1.loud.wav" ||
        fail "sox could not make $1"
}

# pulse_tone FILE SECONDS: a loud tone.
pulse_tone() {
    sox -n -r 44100 -c 2 -b 16 -e signed-integer "$1" synth "$2" sine 440 vol 0.5 || fail "sox could not make $1"
}
