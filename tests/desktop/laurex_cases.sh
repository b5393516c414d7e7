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
