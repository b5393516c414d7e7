# The notes program on the desktop. Its windows have no menu bar: control
# positions are the window's own.

case_notes_titles_and_end() {
  installed_folder
  start_program notes Ala
  local notes=$started list about query editor question
  list=$(wait_window "$notes" "Notatnik Ala")
  click "$list" 530 322  # the copyright line: the about box, without a title
  about=$(wait_window "$notes" "" "$list")
  expect_equal "$(window_size "$about")" 317x175 "size of the untitled window, the about box"

  click "$list" 36 26  # "Dodaj"
  query=$(wait_window "$notes" "Definiowanie tematów")
  type_text "$query" "Matematyka"
  keys "$query" Return
  wait_gone "$query"

  click "$list" 100 58 2  # the first topic
  editor=$(wait_window "$notes" "000 Matematyka")
  type_text "$editor" "Zadania 1-5"
  click "$editor" 498 30  # "Powrót"
  wait_gone "$editor"
  expect_bytes Notatki/000_notatki.dat 0 'Zadania 1-5'

  click "$list" 550 26  # "Koniec"
  question=$(wait_window "$notes" "Pytanie")
  keys "$question" alt+t
  wait_exit "$notes"
  expect_equal "$exit_code" 0 "exit code"
  expect_bytes Notatki/nazwy_tematow.dat 0 '\016000 Matematyka'
}

case_notes_error_and_notice() {
  installed_folder
  printf 'short' >Notatki/nazwy_tematow.dat
  start_program notes
  local notes=$started error list
  error=$(wait_window "$notes" "Notatnik")
  keys "$error" Return
  list=$(wait_window "$notes" "Notatnik ")
  click "$list" 36 26  # "Dodaj" on a list that could not be read
  wait_window "$notes" "Informacja" >/dev/null
}

case_notes_reads_its_arguments_as_given() {
  installed_folder
  local arguments label prefix
  # Options of the toolkit are the user's label here.
  for arguments in "-reverse abc" "-style def" "-session ghi"; do
    read -r label prefix <<<"$arguments"
    start_program notes "$label" "$prefix"
    wait_window "$started" "Notatnik $label" >/dev/null
    [ -e "Notatki/${prefix}id_tematow.dat" ] || fail "no Notatki/${prefix}id_tematow.dat"
    kill "$started"
  done
}

case_notes_terminarz_starts_the_scheduler() {
  installed_folder
  start_program notes
  local list scheduler
  list=$(wait_window "$started" "Notatnik ")
  click "$list" 208 26  # "Terminarz"
  scheduler=$(wait_window any "Moje zadania - Terminarz")
  case_pids+=("$(xdotool getwindowpid "$scheduler")")
}

case_notes_finds_the_scheduler_in_the_program_folder() {
  installed_folder
  fake_program terminy
  # A notes program without the scheduler beside it.
  mkdir alone && cp "$build/bin/notes" alone/
  programs=$folder/alone start_program notes
  local list
  list=$(wait_window "$started" "Notatnik ")
  click "$list" 208 26  # "Terminarz"
  wait_file terminy.ran
  expect_equal "$(cat terminy.ran)" "$folder"$'\n'"Moje zadania" "the scheduler's folder and argument"
}

case_notes_one_program_at_a_time_on_a_topic_list() {
  installed_folder
  start_program notes
  local first=$started second notice
  wait_window "$first" "Notatnik " >/dev/null
  start_program notes Ala
  second=$started
  notice=$(wait_window "$second" "Informacja")
  keys "$notice" Return
  wait_exit "$second"
  expect_equal "$exit_code" 2 "exit code of the second program"

  # A program killed on the way leaves its lock behind: the next one takes it over.
  kill -9 "$first"
  wait_exit "$first"
  start_program notes Ala
  wait_window "$started" "Notatnik Ala" >/dev/null
}
