# The programs for the keyboard alone, for a screen reader and under any palette.
# Screen-reader checks talk to the accessibility bus with Debian's /usr/bin/python3.

access_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# start_accessibility_bus: a session bus and the accessibility bus of this case, in a
# process group of their own that ends with the case; programs started afterwards
# speak to screen readers.
start_accessibility_bus() {
  local address=$folder.bus deadline=$((SECONDS + wait_limit))
  setsid sh -c '
    dbus-daemon --session --nofork --print-address=3 3>"$1" &
    until [ -s "$1" ]; do sleep 0.05; done
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$1") exec /usr/libexec/at-spi-bus-launcher --launch-immediately
  ' sh "$address" >>"$case_log" 2>&1 &
  case_pids+=("-$!")
  until [ -s "$address" ]; do
    ((SECONDS < deadline)) || fail "no session bus"
    sleep 0.05
  done
  export DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address")
  until dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "no accessibility bus"
    sleep 0.05
  done
}

# screen_reader_check PID [TEXT]: every shown window of the program named and with a
# proper role, every control that takes input named, every button focusable; TEXT
# said by one of them.
screen_reader_check() {
  /usr/bin/python3 -B "$access_scripts/accessibility.py" "$1" "$wait_limit" "${@:2}" >>"$case_log" 2>&1 ||
    fail "what a screen reader finds (see the log): $(grep '^  ' "$case_log" | head -n 3 | paste -sd';')"
}

# focused PID: the name of the control with the keyboard focus, as a screen reader says it.
focused() {
  /usr/bin/python3 -B "$access_scripts/focused.py" "$1" 2>>"$case_log"
}

# tab_order_check PID WIN WHAT: Tab walks the window's whole chain as a screen reader
# follows it, in the order the controls stand on the screen.
tab_order_check() {
  local chain status=0
  chain=$(/usr/bin/python3 -B "$access_scripts/tab_order.py" "$1" "$2" 2>&1) || status=$?
  printf 'Tab chain of %s:\n%s\n' "$3" "$chain" >>"$case_log"
  ((status == 0)) || fail "Tab in $3: $(grep -E '^  |^tab order' <<<"$chain" | head -n 3 | paste -sd';')"
}

# dark_palette: qt6ct's dark colour scheme for the programs started with desktop_env.
dark_palette() {
  mkdir -p dark/qt6ct
  printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\n' \
    >dark/qt6ct/qt6ct.conf
}

# desktop_font FAMILY POINTS: qt6ct's desktop font for the programs started with
# XDG_CONFIG_HOME=$folder/fonts and QT_QPA_PLATFORMTHEME=qt6ct.
desktop_font() {
  mkdir -p fonts/qt6ct
  printf '[Fonts]\ngeneral="%s,%s,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\nfixed="DejaVu Sans Mono,%s,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n' \
    "$1" "$2" "$2" >fonts/qt6ct/qt6ct.conf
}

# other_window PID KNOWN_ID...: the id of a shown window of the process that is none of these.
other_window() {
  local pid=$1 deadline=$((SECONDS + wait_limit)) id name
  shift
  while ((SECONDS < deadline)); do
    while IFS=$'\t' read -r id name; do
      [[ " $* " != *" $id "* ]] && { echo "$id"; return 0; }
    done < <(windows_of "$pid")
    sleep 0.1
  done
  fail "no new window"
}

# save_in_dialog PID MAIN NAME: the file dialog that opens next takes NAME and Return.
save_in_dialog() {
  local dialog
  dialog=$(other_window "$1" "$2")
  type_text "$dialog" "$3"
  keys "$dialog" Return
  wait_gone "$dialog"
}

# first_topic_by_keys PID LIST NAME: Insert adds the topic NAME to an empty list,
# Enter opens it; prints the id of its editor.
first_topic_by_keys() {
  local query
  keys "$2" Insert
  query=$(wait_window "$1" "Definiowanie tematów")
  type_text "$query" "$3"
  keys "$query" Return
  wait_gone "$query"
  keys "$2" Down Return
  wait_window "$1" "000 $3"
}

case_access_screen_reader_finds_every_control_named() {
  installed_folder
  start_accessibility_bus
  start_program laurex
  local editor=$started main notes question
  main=$(wait_window "$editor" "")
  keys "$main" alt+d w  # the about box
  wait_window "$editor" "" "$main" >/dev/null
  keys "$main" alt+d Down Return
  wait_window "$editor" "Historia" >/dev/null
  keys "$main" alt+p Down Down Down Down Return
  wait_window "$editor" "Narzędzia administratora" >/dev/null
  keys "$main" alt+w l
  wait_window "$editor" "Dyplomy dla listy osób" >/dev/null
  # The preview's placeholders are no texts of the diploma.
  screen_reader_check "$editor" '!nagłówek' '!treść'
  keys "$main" alt+p k  # "Koniec pracy": a question, read out
  question=$(wait_window "$editor" "Pytanie...")
  screen_reader_check "$editor" "Koniec pracy ?"
  keys "$question" alt+n

  start_program notes
  notes=$started
  main=$(wait_window "$notes" "Notatnik ")
  first_topic_by_keys "$notes" "$main" Temat >/dev/null
  screen_reader_check "$notes"

  start_program terminy
  wait_window "$started" "Moje zadania - Terminarz" >/dev/null
  screen_reader_check "$started"
  start_program archiwizator
  wait_window "$started" "Ochrona danych" >/dev/null
  screen_reader_check "$started"
}

case_access_editor_by_keyboard_alone() {
  installed_folder
  start_program laurex
  local editor=$started main list notice question
  main=$(wait_window "$editor" "")
  # The header field has the focus; its font command and margins come next, then
  # "Dla" with its own, then the body lines.
  type_text "$main" "Dyplom"
  keys "$main" Tab Tab Up Tab Tab
  type_text "$main" "Jan Kowalski"
  keys "$main" Tab Tab Tab Tab ctrl+Next
  type_text "$main" "za udzial w konkursie"

  keys "$main" ctrl+s
  save_in_dialog "$editor" "$main" klasa
  wait_file Dyplomy/klasa.dyp
  expect_bytes Dyplomy/klasa.dyp 116 '\121\000\000\000'  # header left 80, one Up
  expect_bytes Dyplomy/klasa.dyp 248 '\002\000\000\000'  # the next template
  expect_bytes Dyplomy/klasa.dyp 376 '\006Dyplom'
  expect_bytes Dyplomy/klasa.dyp 407 '\014Jan Kowalski'
  expect_bytes Dyplomy/klasa.dyp 458 '\025za udzial w konkursie'

  keys "$main" ctrl+e
  save_in_dialog "$editor" "$main" dyplom
  wait_file Dyplomy/dyplom.pdf
  pdftotext Dyplomy/dyplom.pdf - | grep -q "Jan Kowalski" || fail "the PDF has no „Jan Kowalski”"

  keys "$main" alt+w l
  list=$(wait_window "$editor" "Dyplomy dla listy osób")
  type_text "$list" "Ala Nowak"
  keys "$list" Return
  type_text "$list" "Ola Lis"
  keys "$list" Return
  type_text "$list" "Ela Wrona"
  keys "$list" alt+j alt+d
  save_in_dialog "$editor" "$main $list" klasa3
  notice=$(wait_window "$editor" "Informacja")
  keys "$notice" Return
  expect_equal "$(pdfinfo Dyplomy/klasa3.pdf | sed -n 's/^Pages: *//p')" 3 "pages of the class's PDF"
  expect_equal "$(pdftotext Dyplomy/klasa3.pdf - | grep -c -E 'Ala Nowak|Ola Lis|Ela Wrona')" 3 \
    "names in the class's PDF"
  keys "$list" Escape
  wait_gone "$list"

  # From the first body line past the others, its font command and margins to the
  # last command, "Koniec".
  keys "$main" Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Return
  question=$(wait_window "$editor" "Pytanie...")
  keys "$question" alt+t
  wait_exit "$editor"
  expect_equal "$exit_code" 0 "exit code"
  expect_equal "$(stat -c %s Admini/historia.dat)" 79 "size of the launch history"
}

case_access_notes_by_keyboard_alone() {
  installed_folder
  start_program notes
  local notes=$started list editor question
  list=$(wait_window "$notes" "Notatnik ")
  editor=$(first_topic_by_keys "$notes" "$list" Matematyka)
  type_text "$editor" "Zadania 1-5"
  keys "$editor" Escape
  wait_gone "$editor"
  expect_bytes Notatki/000_notatki.dat 0 'Zadania 1-5'
  # Back on the list; "Koniec" stands just before it in the tab order.
  keys "$list" shift+Tab Return
  question=$(wait_window "$notes" "Pytanie")
  keys "$question" alt+t
  wait_exit "$notes"
  expect_equal "$exit_code" 0 "exit code"
  expect_bytes Notatki/nazwy_tematow.dat 0 '\016000 Matematyka'
}

# start_in_palette PALETTE NAME [ARG...]: start_program under the light or the dark
# colour scheme (dark_palette first).
start_in_palette() {
  if [ "$1" = dark ]; then
    XDG_CONFIG_HOME=$folder/dark QT_QPA_PLATFORMTHEME=qt6ct start_program "${@:2}"
  else
    start_program "${@:2}"
  fi
}

# readable PID WIN PALETTE WHAT: every text of the window, brought to the front,
# reads at 4.5 : 1 at least.
readable() {
  xdotool windowraise "$2"
  sleep 0.5
  echo "palette: $3, $4" >>"$case_log"
  /usr/bin/python3 -B "$access_scripts/contrast.py" "$1" "$2" >>"$case_log" 2>&1 ||
    fail "under the $3 palette in „$4” a text reads under 4.5 : 1: $(grep '^  ' "$case_log" | tail -n 3 | paste -sd';')"
}

# A PNG design of A4's proportions, for the design dialog.
design_png() {
  /usr/bin/python3 -c 'import sys; from PIL import Image; Image.new("RGB", (210, 297), (200, 220, 255)).save(sys.argv[1])' "$1"
}

case_access_editor_windows_readable_under_any_palette() {
  installed_folder
  start_accessibility_bus
  dark_palette
  design_png "$folder/wzor.png"
  local palette editor main window line
  for palette in light dark; do
    start_in_palette "$palette" laurex
    editor=$started
    main=$(wait_window "$editor" "")
    # Text in each of the eight text fields; the margins hold their numbers.
    type_text "$main" "Hg"
    keys "$main" Tab Tab Tab Tab
    type_text "$main" "Hg"
    keys "$main" Tab Tab Tab Tab
    for line in 1 2 3 4 5 6; do
      type_text "$main" "Hg"
      keys "$main" Tab
    done
    readable "$editor" "$main" "$palette" "the editor"

    keys "$main" alt+d w
    window=$(wait_window "$editor" "" "$main")
    readable "$editor" "$window" "$palette" "the about box"
    keys "$window" Escape
    keys "$main" alt+d Down Return
    window=$(wait_window "$editor" "Historia")
    readable "$editor" "$window" "$palette" "Historia"
    keys "$window" Escape
    keys "$main" alt+p Down Down Down Down Return
    window=$(wait_window "$editor" "Narzędzia administratora")
    readable "$editor" "$window" "$palette" "Narzędzia administratora"
    keys "$window" Escape
    keys "$main" alt+w l
    window=$(wait_window "$editor" "Dyplomy dla listy osób")
    readable "$editor" "$window" "$palette" "Dyplomy dla listy osób"
    keys "$window" Escape

    keys "$main" alt+w Down Down Down Return  # "Dodaj własny wzór…"
    window=$(other_window "$editor" "$main")
    type_text "$window" "$folder/wzor.png"
    keys "$window" Return
    window=$(wait_window "$editor" "Dodaj własny wzór")
    readable "$editor" "$window" "$palette" "Dodaj własny wzór"
    keys "$window" Escape
    wait_gone "$window"

    keys "$main" ctrl+shift+p
    window=$(other_window "$editor" "$main")
    readable "$editor" "$window" "$palette" "the print preview"
    keys "$window" Escape
    wait_gone "$window"
    keys "$main" alt+p k  # "Koniec pracy": a question
    window=$(wait_window "$editor" "Pytanie...")
    readable "$editor" "$window" "$palette" "Pytanie..."
    keys "$window" alt+n
    kill "$editor"
    wait_exit "$editor"
  done
}

case_access_notes_windows_readable_under_any_palette() {
  installed_folder
  start_accessibility_bus
  dark_palette
  local palette notes list window editor
  for palette in light dark; do
    rm -f Notatki/*  # an empty topic list each time
    start_in_palette "$palette" notes
    notes=$started
    list=$(wait_window "$notes" "Notatnik ")
    # The help lies over the list, still empty: nothing it covers is read.
    click "$list" 398 26  # "Info"
    readable "$notes" "$list" "$palette" "the topic list's help"
    keys "$list" Escape
    keys "$list" Insert
    window=$(wait_window "$notes" "Definiowanie tematów")
    type_text "$window" "Temat"
    readable "$notes" "$window" "$palette" "Definiowanie tematów"
    keys "$window" Return
    wait_gone "$window"
    readable "$notes" "$list" "$palette" "the topic list"
    keys "$list" Down Return
    editor=$(wait_window "$notes" "000 Temat")
    type_text "$editor" "Zadania 1-5"
    readable "$notes" "$editor" "$palette" "the note"
    keys "$editor" Escape
    wait_gone "$editor"

    click "$list" 326 26  # the letters: the font of the notes
    window=$(wait_window "$notes" "Czcionka")
    readable "$notes" "$window" "$palette" "Czcionka"
    keys "$window" Escape
    wait_gone "$window"
    click "$list" 530 322  # the copyright line: the about box
    window=$(wait_window "$notes" "" "$list")
    readable "$notes" "$window" "$palette" "the about box"
    keys "$window" Escape
    kill "$notes"
    wait_exit "$notes"
  done
}

case_access_print_preview_shows_its_focus_from_the_first_moment() {
  installed_folder
  start_accessibility_bus
  dark_palette
  local palette main preview
  for palette in light dark; do
    start_in_palette "$palette" laurex
    main=$(wait_window "$started" "")
    keys "$main" ctrl+shift+p
    preview=$(other_window "$started" "$main")
    # As a window manager gives a new window the keyboard; no key pressed yet.
    xdotool windowfocus --sync "$preview"
    sleep 0.5
    echo "palette: $palette" >>"$case_log"
    /usr/bin/python3 -B "$access_scripts/focus_frame.py" "$started" "$preview" >>"$case_log" 2>&1 ||
      fail "under the $palette palette the preview's focus is not seen: $(grep -e '^  ' -e '^focus_frame' "$case_log" | tail -n 3 | paste -sd';')"
    kill "$started"
    wait_exit "$started"
  done
}

# today_calendar FILE: an all-day event, a timed task and a task done, all today.
today_calendar() {
  local day
  day=$(date +%Y%m%d)
  printf '%s\r\n' BEGIN:VCALENDAR VERSION:2.0 PRODID:-//test//access//PL \
    BEGIN:VEVENT UID:a@test DTSTAMP:${day}T080000Z DTSTART\;VALUE=DATE:$day SUMMARY:Wycieczka END:VEVENT \
    BEGIN:VTODO UID:b@test DTSTAMP:${day}T080000Z DTSTART:${day}T100000 SUMMARY:Rada END:VTODO \
    BEGIN:VTODO UID:c@test DTSTAMP:${day}T080000Z DTSTART:${day}T120000 SUMMARY:Oceny STATUS:COMPLETED END:VTODO \
    END:VCALENDAR >"$1"
}

case_access_scheduler_and_archiver_readable_under_any_palette() {
  installed_folder
  start_accessibility_bus
  dark_palette
  today_calendar Terminarz/Klasa.ics
  local palette window
  for palette in light dark; do
    start_in_palette "$palette" terminy Klasa
    window=$(wait_window "$started" "Klasa - Terminarz")
    readable "$started" "$window" "$palette" "Klasa - Terminarz"
    kill "$started"
    wait_exit "$started"
    start_in_palette "$palette" archiwizator
    window=$(wait_window "$started" "Ochrona danych")
    readable "$started" "$window" "$palette" "Ochrona danych"
    kill "$started"
    wait_exit "$started"
  done
}

case_access_help_panel_holds_the_keyboard_until_escape() {
  installed_folder
  start_accessibility_bus
  start_program laurex
  local editor=$started main
  main=$(wait_window "$editor" "")
  keys "$main" Tab Tab Tab Tab
  expect_equal "$(focused "$editor")" "Dla" "the focus before F1"
  keys "$main" F1
  expect_equal "$(focused "$editor")" "Podpowiedź" "the focus in the help panel"
  type_text "$main" "abc"
  keys "$main" Tab
  expect_equal "$(focused "$editor")" "Zamknij podpowiedź" "the second Tab stop of the help panel"
  # Nothing covered is left to a screen reader.
  screen_reader_check "$editor" '!Dla' '!Treść, linia 1' '!Nagłówek'
  keys "$main" Tab Escape
  expect_equal "$(focused "$editor")" "Dla" "the focus after Escape"
  keys "$main" ctrl+s
  save_in_dialog "$editor" "$main" pusty
  wait_file Dyplomy/pusty.dyp
  expect_bytes Dyplomy/pusty.dyp 407 '\000'  # "Dla" took nothing typed into the help
  expect_bytes Dyplomy/pusty.dyp 458 '\000'
}

# Lato's accents and tails reach beyond the line its metrics give, so a field sized
# by the line alone cuts them.
case_access_editor_fields_whole_at_larger_desktop_fonts() {
  installed_folder
  start_accessibility_bus
  local points main text=(braceleft shift+Sacute r e d n i a braceright space H g)
  fc-list -q Lato || fail "no Lato font (fonts-lato): the case would test a substitute"
  for points in 11 14; do
    desktop_font Lato "$points"
    XDG_CONFIG_HOME=$folder/fonts QT_QPA_PLATFORMTHEME=qt6ct start_program laurex
    main=$(wait_window "$started" "")
    # "{Średnia} Hg" in the header, "Dla" and the first body line; the focus then
    # leaves them, so no focus frame covers their text.
    keys "$main" "${text[@]}" Tab Tab Tab Tab "${text[@]}" Tab Tab Tab Tab "${text[@]}" Tab
    echo "desktop font: Lato $points pt" >>"$case_log"
    /usr/bin/python3 -B "$access_scripts/text_whole.py" "$started" "Nagłówek" "Dla" "Treść, linia 1" \
      >>"$case_log" 2>&1 || fail "at $points pt a field cuts its text (see the log)"
    kill "$started"
    wait_exit "$started"
  done
}

case_access_tab_follows_the_screen_in_every_window() {
  installed_folder
  start_accessibility_bus
  start_program laurex
  local editor=$started main window
  main=$(wait_window "$editor" "")
  tab_order_check "$editor" "$main" "the editor"
  keys "$main" alt+w l
  window=$(wait_window "$editor" "Dyplomy dla listy osób")
  # With a list loaded, the table of people stands in the chain and Tab leaves it.
  type_text "$window" "Anna Nowak"
  keys "$window" Return
  type_text "$window" "Jan Kowalski"
  tab_order_check "$editor" "$window" "the list window with a list"
  keys "$window" Escape
  wait_gone "$window"
  keys "$main" alt+d Down Return
  window=$(wait_window "$editor" "Historia")
  tab_order_check "$editor" "$window" "the history"
  keys "$window" Escape
  wait_gone "$window"
  keys "$main" alt+p Down Down Down Down Return
  window=$(wait_window "$editor" "Narzędzia administratora")
  tab_order_check "$editor" "$window" "the administrator's tools"
  keys "$window" Escape
  wait_gone "$window"

  start_program notes
  local notes=$started
  main=$(wait_window "$notes" "Notatnik ")
  window=$(first_topic_by_keys "$notes" "$main" Temat)
  tab_order_check "$notes" "$window" "a topic's notes"
  keys "$window" Escape
  wait_gone "$window"
  tab_order_check "$notes" "$main" "the list of topics"

  start_program terminy
  main=$(wait_window "$started" "Moje zadania - Terminarz")
  tab_order_check "$started" "$main" "the scheduler"
  start_program archiwizator
  main=$(wait_window "$started" "Ochrona danych")
  tab_order_check "$started" "$main" "the archiver"
}
