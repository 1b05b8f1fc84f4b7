#!/usr/bin/env bash
# Files dragged from another program onto the real program under Xvfb, with the pointer moved
# by xdotool: a club's CSV and then a colleague's name list, each taken in through the preview
# (Enter), never opened in place of the list; Ctrl+S, then the file's bytes.
# Usage: drop.sh PROGRAM DRAG-SOURCE
set -uo pipefail
source "$(dirname "$(realpath "$0")")/xdo.sh" "$1"
quelle=$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../..
ziehquelle=$(realpath "$2")

# The file is dragged from the source's window, which stands at 1000,850 above every other,
# to the middle of the main window; the source prints what the drop answered, and stays until
# the preview has been answered, for the program reads the file's address from it.
drop() {
    "$ziehquelle" "$1" >"$work/ablage.out" 2>>"$work/stderr.log" &
    quelle_pid=$!
    local id=
    for _ in $(seq 1 40); do
        id=$(xdotool search --onlyvisible --name '^Ziehquelle$' 2>/dev/null | tail -n 1)
        [[ -n $id ]] && break
        sleep 0.25
    done
    [[ -n $id ]] || fail "no drag source"
    local ziel x y b h
    ziel=$(xdotool search --onlyvisible --name "^$main\$" | tail -n 1)
    eval "$(xdotool getwindowgeometry --shell "$ziel" | sed 's/^/local /')"
    x=$((X + WIDTH / 2)) y=$((Y + HEIGHT / 2))
    xdotool mousemove 1100 900 sleep 0.3 mousedown 1 sleep 0.3
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $((1100 + (x - 1100) * step / 8)) $((900 + (y - 900) * step / 8)) sleep 0.1
    done
    xdotool sleep 0.3 mouseup 1
    for _ in $(seq 1 20); do
        [[ -s $work/ablage.out ]] && break
        sleep 0.25
    done
    [[ $(cat "$work/ablage.out") == kopiert ]] || fail "the drop of $1 was '$(cat "$work/ablage.out")'"
    answer "Aus Tabelle einlesen" Return
    kill "$quelle_pid"
    wait "$quelle_pid" 2>/dev/null
    quelle_pid=
}
quelle_pid=
trap '[[ -n $quelle_pid ]] && kill "$quelle_pid"; [[ -n $pid ]] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT

mkdir kelmar kollege
cp "$quelle/examples/NAMEN.TIF" kelmar/
printf 'Mitgliedsnummer;Vorname;Nachname;Status\r\n100533;Ingrid;Otto;J\r\n104000;Jana;Voss;N\r\n' >verein.csv
printf 'GESAMT-DATEI\r\nOtto Zander\t \t7\tG\t103000\r\n' >kollege/NAMEN.TIF
cp kollege/NAMEN.TIF kollege.vorher

start
answer "Öffnen" Return
drop "$work/verein.csv"
drop "$work/kollege/NAMEN.TIF"
save_and_close
finish
[[ $code == 0 ]] || fail "exit code $code, not 0"

{
    LC_ALL=C sed -e 's/^\(Ingrid Otto\t \t9\t\)N/\1J/' "$quelle/examples/NAMEN.TIF"
    printf 'Jana Voss\t \t41\tN\t104000\r\nOtto Zander\t \t42\tG\t103000\r\n'
} >erwartet
cmp -s erwartet kelmar/NAMEN.TIF || fail "saved file differs: $(cmp erwartet kelmar/NAMEN.TIF)"
cmp -s kollege.vorher kollege/NAMEN.TIF || fail "the colleague's list was written"
echo "a dropped table and a dropped name list taken in and saved byte for byte"
