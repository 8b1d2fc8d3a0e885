# Hotplug with the desktop program and udevd: a product plugged in is opened
# at once; the cable pulled in the middle of a macro download has the macro
# sent again, whole, on the receiver; the cable plugged back takes the writes
# again, and no setting is lost on the way.

# 62 clicks: 124 commands, 15 packets of the macro download (0.9 s at 60 ms
# a packet), the most a download's packet count can say.
LONG_MACRO="A B C D E F G H I J K L M N O P Q R S T U V W X Y Z A B C D E F G H I J K L M N O P Q R S T U V W X Y Z A B C D E F G H I J"

desk() {
  vantorctl --config-dir /tmp/s/desk "$@" >/tmp/s/out 2>&1 ||
    fail "vantorctl $* through the program: $(cat /tmp/s/out)"
}

# True once INTERFACE has received, since MARK, a whole macro download as
# its last packets: indexes 0 to n-1 in order, n being the count they carry.
download_complete() {
  mouse_frames "$1" set "$2" | awk '
    $3 != "0E" { next }
    { i = index("0123456789ABCDEF", substr($6, 1, 1)) - 1
      c = index("0123456789ABCDEF", substr($6, 2, 1)) - 1
      if (i == 0) { next_index = 1; count = c } else if (i == next_index) next_index++
      else next_index = -1 }
    END { exit !(count > 0 && next_index == count) }'
}

download_started() { mouse_frames "$1" set "$2" | grep -q '^0C 01 0E '; }

opened() { since_mark "$1" | grep -q " open $2\$"; }

# A DPI frame on INTERFACE since MARK.
dpi_frame() { mouse_frames "$1" set "$2" | grep -q '^0C 01 05 '; }

# The 0x0E packets without their sequence byte, which depends on what the
# sender sent before.
macro_packets() { awk '$3 == "0E" { $5 = "--"; print }'; }

scenario_hotplug() {
  start_udevd
  start_mouse --links both
  start_desktop /tmp/s/desk
  wait_for 30 "the desktop program's first status read" \
    grep -Eq '^< 0C [0-9A-F]{2} 20 ' /tmp/desktop.out

  # A product plugged in while the program runs.
  mouse unplug receiver
  mark replug-receiver
  mouse plug receiver
  wait_for 5 "the program to open the receiver again" opened replug-receiver receiver/feature
  figure "plug_to_open_ms $(ms_between "$(mark_time replug-receiver)" \
    "$(since_mark replug-receiver | awk '$2 == "open" && $3 == "receiver/feature" { print $1; exit }')")"

  # The frames the in-process virtual mouse gets for the same download.
  vantorctl --device sim --config-dir /tmp/s/sim --trace macro create Games/Long $LONG_MACRO \
    ';' button 5 macro:Games/Long >/tmp/s/sim.out
  trace_sent /tmp/s/sim.out | macro_packets >/tmp/s/want
  [ "$(wc -l </tmp/s/want)" -ge 10 ] || fail "the virtual mouse got $(wc -l </tmp/s/want) macro packets"

  desk macro create Games/Long $LONG_MACRO
  mark download
  vantorctl --config-dir /tmp/s/desk button 5 macro:Games/Long >/tmp/s/button.out 2>&1 &
  local button=$!
  wait_for 5 "the macro download on the cable" download_started download cable/feature
  mark pulled
  mouse unplug cable
  wait_for 10 "the whole macro on the receiver" download_complete pulled receiver/feature
  wait "$button" || fail "vantorctl button 5 through the program: $(cat /tmp/s/button.out)"
  download_complete download cable/feature && fail "the cable took the whole download before it was pulled"
  mouse_frames pulled set receiver/feature | macro_packets >/tmp/s/got
  # The receiver's last download is the whole macro, as the virtual mouse got it.
  tail -n "$(wc -l </tmp/s/want)" /tmp/s/got | diff -u /tmp/s/want - >/tmp/s/diff ||
    fail "the macro sent again differs from the virtual mouse's:
$(cat /tmp/s/diff)"
  figure "pull_to_resend_ms $(ms_between "$(mark_time pulled)" "$(first_time pulled set receiver/feature)")"

  # A change while the cable is away goes to the receiver.
  mark away
  # The program answers once the change is made and sends it on its own time.
  desk dpi 1 1600
  wait_for 5 "the change while away on the receiver" dpi_frame away receiver/feature

  # The cable back: opened at once, and the writes go to it again.
  mark replug-cable
  mouse plug cable
  wait_for 5 "the program to open the cable again" opened replug-cable cable/feature
  figure "plug_to_open_ms_cable $(ms_between "$(mark_time replug-cable)" \
    "$(since_mark replug-cable | awk '$2 == "open" && $3 == "cable/feature" { print $1; exit }')")"
  desk dpi 1 800
  wait_for 5 "the change after the replug on the cable" dpi_frame replug-cable cable/feature
  [ -z "$(since_mark replug-cable | awk '$2 == "set" && $3 == "receiver/feature"')" ] ||
    fail "writes went to the receiver with the cable back"

  # Nothing lost: the program still holds the macro on button 5 and the DPI.
  desk show
  grep -q 'Games/Long' /tmp/s/out || fail "button 5 lost its macro: $(cat /tmp/s/out)"
  grep -q '800' /tmp/s/out || fail "level 1 lost its DPI: $(cat /tmp/s/out)"
}
