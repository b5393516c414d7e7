# The diploma editor on the desktop.

case_editor_titles_and_end() {
  installed_folder
  start_program laurex
  local editor=$started main history tools about question
  main=$(wait_window "$editor" "")

  keys "$main" alt+d Down Return
  history=$(wait_window "$editor" "Historia")
  keys "$main" alt+p Down Down Down Down Return
  tools=$(wait_window "$editor" "Narzędzia administratora")
  keys "$main" alt+d w
  about=$(wait_window "$editor" "" "$main")
  expect_equal "$(window_size "$about")" 317x175 "size of the untitled window, the about box"

  # "Koniec": the last command button, below the menu bar.
  local menu=$(($(window_size "$main" | cut -dx -f2) - 490))
  click "$main" 576 $((menu + 475))
  question=$(wait_window "$editor" "Pytanie...")
  keys "$question" alt+t
  wait_exit "$editor"
  expect_equal "$exit_code" 0 "exit code"
  expect_equal "$(stat -c %s Admini/historia.dat)" 79 "size of the launch history"
}

case_editor_error_box() {
  # No sub-folders: the launch history cannot be read at start.
  start_program laurex
  wait_window "$started" "Edytor dyplomów" >/dev/null
}

case_editor_menu_starts_notes_the_scheduler_and_the_archiver() {
  installed_folder
  start_program laurex
  local main started_window
  main=$(wait_window "$started" "")
  keys "$main" alt+p Down Down Return  # "Moje notatki"
  started_window=$(wait_window any "Notatnik ")
  case_pids+=("$(xdotool getwindowpid "$started_window")")
  keys "$main" alt+p Down Down Down Return  # "Terminarz"
  started_window=$(wait_window any "Moje zadania - Terminarz")
  case_pids+=("$(xdotool getwindowpid "$started_window")")
  keys "$main" alt+p Down Down Down Down Down Return  # "Ochrona danych"
  started_window=$(wait_window any "Ochrona danych")
  case_pids+=("$(xdotool getwindowpid "$started_window")")
}

# landscape_design FILE: an A4 landscape SVG design, red in its top-left quarter.
landscape_design() {
  printf '%s' '<svg xmlns="http://www.w3.org/2000/svg" width="297mm" height="210mm" viewBox="0 0 297 210">' \
    '<rect width="297" height="210" fill="#fff"/><rect width="148.5" height="105" fill="#f00"/></svg>' >"$1"
}

# pixel WIN X Y: the colour of a point of the window as shown on the display, "RRGGBB".
pixel() {
  local left top
  read -r left top < <(xdotool getwindowgeometry --shell "$1" | sed -n 's/^X=//p; s/^Y=//p' | paste -sd' ')
  /usr/bin/python3 -c 'import os, sys
from PIL import ImageGrab
x, y = (int(v) for v in sys.argv[1:])
print("%02X%02X%02X" % ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).convert("RGB").getpixel((x, y)))' \
    $((left + $2)) $((top + $3))
}

# wait_pixel WIN X Y COLOUR WHAT: until the point shows the colour.
wait_pixel() {
  local deadline=$((SECONDS + wait_limit)) shown
  until shown=$(pixel "$1" "$2" "$3") && [ "$shown" = "$4" ]; do
    ((SECONDS < deadline)) || fail "$5: $shown, expected $4"
    sleep 0.2
  done
}

case_editor_preview_turns_with_a_landscape_design() {
  installed_folder
  local shipped
  shipped=$(find Wzory -maxdepth 1 -iname 'BDR_*.wmf' | wc -l)
  landscape_design "Wzory/BDR_$(printf %04d $((shipped + 1))).svg"
  start_program laurex
  local main menu i
  main=$(wait_window "$started" "")
  menu=$(($(window_size "$main" | cut -dx -f2) - 490))
  # Under the lower part of the portrait preview box: inside the box while it stands,
  # the window's own colour once the box lies landscape. Near the box's top-left
  # corner: the landscape design's red quarter.
  local low_x=600 low_y=$((menu + 300)) corner_x=540 corner_y=$((menu + 50))
  [ "$(pixel "$main" $low_x $low_y)" != FFFAF4 ] || fail "the portrait preview box does not reach down"
  for ((i = 0; i < shipped; i++)); do
    keys "$main" ctrl+Next
  done
  wait_pixel "$main" $low_x $low_y FFFAF4 "below the landscape preview box"
  wait_pixel "$main" $corner_x $corner_y FF0000 "the landscape design's corner"
  expect_equal "$(window_size "$main" | cut -dx -f1)" 744 "the window's width"
  keys "$main" ctrl+Prior
  local deadline=$((SECONDS + wait_limit))
  until [ "$(pixel "$main" $low_x $low_y)" != FFFAF4 ]; do
    ((SECONDS < deadline)) || fail "the preview box stayed landscape after paging back"
    sleep 0.2
  done
  [ "$(pixel "$main" $corner_x $corner_y)" != FF0000 ] || fail "the landscape design still shows after paging back"
}
