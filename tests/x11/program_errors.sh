#!/bin/bash
# A program that cannot be started (missing, or without x bit and neither ELF nor script),
# from a button or from the automatic launch: the reason goes to stderr and to the error
# box, centred and in French. Left open past the automatic launch and exit ticks, the box
# keeps the menu from doing anything behind it: nothing is launched and the menu does not
# end itself; dismissing it ends the program with status 1.
. "$(dirname "$0")/lib.sh" "$@"

# case | settings (;-separated) | what to click (- = wait for the timer) | stderr must contain (@ = disc) | box kept past the exit tick
CASES='
missing program, Command4   | exe1=absent.sh;cmdexe1=Quatre              | 4 | @/absent.sh                | no
missing program, Command4   | exe1=absent.sh;cmdexe1=Quatre              | 4 | No such file or directory  | no
not a program, Command5     | exe2=plain.sh;cmdexe2=Cinq                 | 5 | @/plain.sh                 | no
not a program, Command5     | exe2=plain.sh;cmdexe2=Cinq                 | 5 | Permission denied          | no
directory, Command5         | exe2=dossier;cmdexe2=Cinq                  | 5 | @/dossier                  | no
missing autoexe on its tick | autoexe=absent.sh;timer auto=2             | - | @/absent.sh                | no
missing program, kept open  | exe1=absent.sh;cmdexe1=Quatre;timer auto=3;arret auto=8;autofich=doc.html | 4 | @/absent.sh | yes
missing autoexe, kept open  | autoexe=absent.sh;timer auto=2;arret auto=7                            | - | @/absent.sh | yes
'

start_x 96
while IFS= read -r row; do
    split_row "$row" name settings button expected keep || continue
    log "case: $name"
    : >"$REC_LOG"
    make_disc
    make_picture "$DISC/fond.bmp" 640 480
    # Without x bit, "#!" line or ELF header: nothing says how to run it.
    printf 'exit 0\n' >"$DISC/plain.sh"
    chmod 644 "$DISC/plain.sh"
    mkdir "$DISC/dossier"
    echo "<p>document</p>" >"$DISC/doc.html"
    IFS=';' read -r -a extra <<<"$settings"
    # Buttons stop the timer; until then it must stay clear of the click.
    case $settings in *"timer auto"*) ;; *) extra+=("timer auto=25") ;; esac
    write_ini image=fond.bmp "${extra[@]}"
    start_menu
    wait_menu_window
    [ "$button" = - ] || { rect_var=RECT_COMMAND$button; click_centre "${!rect_var}"; }

    box=$(wait_error_box 20)
    shown_at=$(uptime_now)
    expected=${expected//@/$DISC}
    grep -qF -- "$expected" "$DM_ERR" || fail "$name: stderr does not contain '$expected'"
    if [ "$keep" = yes ]; then
        quit_after=$(printf '%s\n' "${extra[@]}" | sed -n 's/^arret auto=//p')
        # Two ticks past the exit tick, counted from the start: a "nothing happens" check.
        until_time=$(awk -v s="$DM_START" -v q="$quit_after" 'BEGIN {print s + q + 2}')
        while awk -v now="$(uptime_now)" -v end="$until_time" 'BEGIN {exit !(now < end)}'; do
            menu_running || fail "$name: the menu ended behind its error box (status $(cat "$DM_STATUS_FILE"))"
            sleep 0.2
        done
        menu_running || fail "$name: the menu ended behind its error box"
        [ -n "$(wait_window_named "$ERROR_BOX_TITLE" 1)" ] || fail "$name: the error box went away by itself"
        late=$(awk -F'\t' -v shown="$shown_at" '{sub(/^t=/, "", $2); if ($2 > shown) print}' "$REC_LOG")
        [ -z "$late" ] || fail "$name: launched behind the error box: $late"
    fi
    press_on "$box" Return
    expect_exit 10 1 "$name: after dismissing the box"
    [ "$keep" = yes ] || [ ! -s "$REC_LOG" ] || fail "$name: something was launched: $(cat "$REC_LOG")"
done <<<"$CASES"

pass
