# Printing on a real CUPS printer: a scheduler of the case's own with one cups-pdf
# queue as its default, so the cases neither use nor change the machine's CUPS.

cups_queue=Laurex

# start_cups: the scheduler in $folder/cups, reached through CUPS_SERVER (exported
# for the programs the case starts). The queue's pages land as PDFs in $cups_out.
# cups-pdf reads its settings from /etc/cups only: the scheduler runs in a mount
# namespace of its own, where its folder stands in for /etc/cups.
start_cups() {
  [ "$(id -u)" -eq 0 ] || skip "a cups-pdf queue prints only for a scheduler run as root"
  command -v cupsd >/dev/null && [ -x /usr/lib/cups/backend/cups-pdf ] ||
    fail "cups and printer-driver-cups-pdf are not installed (scripts/deps.sh)"
  unshare --mount --propagation private true 2>/dev/null || skip "no mount namespace may be made here (unshare --mount)"
  local cups=$folder/cups deadline=$((SECONDS + wait_limit))
  mkdir -p "$cups"/{etc,spool,tmp,cache,state,log,out,pdf-spool}
  # The filters run as the user lp and need a way in and a folder to write to.
  chmod o+x "$work" "$folder" "$cups"
  chmod 1777 "$cups/tmp"
  cat >"$cups/etc/cups-files.conf" <<EOF
ServerRoot $cups/etc
RequestRoot $cups/spool
TempDir $cups/tmp
CacheDir $cups/cache
StateDir $cups/state
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
Printcap $cups/state/printcap
EOF
  cat >"$cups/etc/cupsd.conf" <<EOF
Listen $cups/state/socket
Browsing No
WebInterface No
LogLevel info
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat >"$cups/etc/cups-pdf-laurex.conf" <<EOF
Out $cups/out
Spool $cups/pdf-spool
AnonDirName $cups/out
Log $cups/log
EOF
  # A copy of the scheduler: an AppArmor profile for /usr/sbin/cupsd would keep it
  # out of these folders.
  cp "$(command -v cupsd)" "$cups/cupsd"
  unshare --mount --propagation private \
    sh -c 'mount --bind "$1/etc" /etc/cups && exec "$1/cupsd" -f -c "$1/etc/cupsd.conf" -s "$1/etc/cups-files.conf"' \
    cupsd "$cups" >>"$case_log" 2>&1 &
  case_pids+=("$!")
  cups_pid=$!
  export CUPS_SERVER=$cups/state/socket
  ((${#CUPS_SERVER} < 108)) || fail "$CUPS_SERVER is too long for a socket's name: set a shorter TMPDIR"
  until lpstat -r >/dev/null 2>&1; do
    kill -0 "$cups_pid" 2>/dev/null || fail "cupsd ended: $(tail -n 5 "$cups/log/error_log" 2>/dev/null)"
    ((SECONDS < deadline)) || fail "cupsd did not start"
    sleep 0.1
  done
  add_cups_queue "$cups_queue"
  cups_admin -d "$cups_queue"
  cups_out=$cups/out
}

# cups_admin ARG...: lpadmin, tried again while a scheduler that has just started
# still turns connections away.
cups_admin() {
  local deadline=$((SECONDS + wait_limit))
  until lpadmin "$@" 2>>"$case_log"; do
    ((SECONDS < deadline)) || fail "lpadmin $* failed: $(tail -n 1 "$case_log")"
    sleep 0.2
  done
}

# add_cups_queue NAME: one more cups-pdf queue, writing to $cups_out too.
add_cups_queue() {
  cups_admin -p "$1" -v cups-pdf:/laurex -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E
}

# stop_cups: the scheduler ends once its jobs are done; nothing of it stays.
stop_cups() {
  kill "$cups_pid" 2>/dev/null || true
  wait "$cups_pid" 2>/dev/null || true
}

# cups_pages: the PDFs the queue has written so far, one a line.
cups_pages() {
  find "$cups_out" -name '*.pdf' -type f | sort
}

# wait_cups_pages COUNT: until the queue has written COUNT PDFs and has no job left.
wait_cups_pages() {
  local deadline=$((SECONDS + wait_limit))
  until [ "$(cups_pages | wc -l)" -eq "$1" ] && [ -z "$(lpstat -o 2>/dev/null)" ]; do
    ((SECONDS < deadline)) || fail "the queue wrote $(cups_pages | wc -l) PDFs, expected $1; jobs: $(lpstat -W all -o 2>&1 | paste -sd' ')"
    sleep 0.2
  done
}

# put FILE OFFSET PRINTF_FORMAT: the bytes written into the file at the offset.
put() {
  printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# A diploma on template 1: the header "Dyplom" and the "Dla" line "{Nazwisko}",
# both 26-point Arial.
class_diploma() {
  head -c 1064 /dev/zero >"$1"
  local block
  for block in 0 124 252; do
    put "$1" "$block" '\005Arial'
    put "$1" $((block + 104)) '\032'
    put "$1" $((block + 116)) '\062'  # left 50
    put "$1" $((block + 120)) '\144'  # top 100
  done
  put "$1" 120 '\074'  # the header at top 60
  put "$1" 248 '\001'
  put "$1" 376 '\006Dyplom'
  put "$1" 407 '\012{Nazwisko}'
}

# class_on_the_queue LIST PAGES: Dyplomy/klasa.dyp for the class list (printf
# format) printed by the batch on the queue as one job; prints the queue's PDF.
class_on_the_queue() {
  printf "$1" >Dyplomy/3b.csv
  "$build/bin/laurex" --batch Dyplomy/klasa.dyp --list Dyplomy/3b.csv --printer "$cups_queue" >>"$case_log" 2>&1 ||
    fail "the batch ended with $?"
  wait_cups_pages 1
  local pdf
  pdf=$(cups_pages)
  expect_equal "$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')" "$2" "pages on the queue"
  echo "$pdf"
}

case_printing_a_class_on_a_cups_printer() {
  installed_folder
  start_cups
  class_diploma Dyplomy/klasa.dyp
  local pdf
  pdf=$(class_on_the_queue 'Nazwisko;Klasa\nAnna Nowak;3b\nJan Kowalski;2a\nEwa Lis;1a\n' 3)
  expect_equal "$(pdfinfo "$pdf" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\).*/\1 x \2/p')" "595 x 842" \
    "page size on the queue"
  stop_cups
}

# The design decides the page: a class on a landscape design goes to the queue as a
# landscape job. CUPS lays it on the A4 sheet as a printer feeds it, turned a quarter:
# the design's red top-left quarter (148.5 x 105 mm) stands at the sheet's
# bottom-left, 105 mm wide and 148.5 mm high. A design stretched onto a portrait page
# would put it at the top-left.
case_printing_a_landscape_design_on_a_cups_printer() {
  installed_folder
  start_cups
  class_diploma Dyplomy/klasa.dyp
  put Dyplomy/klasa.dyp 248 '\062'  # template 50
  landscape_design Wzory/BDR_0050.svg
  local pdf
  pdf=$(class_on_the_queue 'Nazwisko\nAnna Nowak\nJan Kowalski\n' 2)
  pdftoppm -r 10 -f 1 -l 1 -singlefile "$pdf" "$folder/page" || fail "the page could not be rendered"
  # At 10 dpi: the sheet, then the red quarter's box (left, top, width, height).
  local sheet red
  read -r sheet red < <(/usr/bin/python3 -c 'import sys
from PIL import Image
page = Image.open(sys.argv[1]).convert("RGB")
red = [(x, y) for x in range(page.width) for y in range(page.height)
       if page.getpixel((x, y))[0] > 200 and page.getpixel((x, y))[1] < 80]
xs, ys = [x for x, _ in red] or [0], [y for _, y in red] or [0]
print("%dx%d" % page.size, "%d,%d,%dx%d" % (min(xs), page.height - 1 - max(ys), max(xs) - min(xs) + 1,
                                             max(ys) - min(ys) + 1))' "$folder/page.ppm")
  expect_equal "$sheet" 83x117 "the A4 sheet at 10 dpi"
  [[ $red =~ ^[0-2],[0-2],(39|40|41|42|43)x(56|57|58|59|60)$ ]] ||
    fail "the design's red quarter (left, distance from the bottom, size) is $red, expected at the bottom-left, 41x58"
  stop_cups
}

case_printing_dialog_tests_on_two_cups_queues() {
  start_cups
  add_cups_queue Druga
  # Qt's own print dialog on the X server, over a default queue and a second one.
  QT_QPA_PLATFORM=xcb "$build/bin/qtplatform_tests" >>"$case_log" 2>&1 || fail "qtplatform_tests failed on the CUPS printers"
  grep -q 'SKIPPED' "$case_log" && fail "qtplatform_tests skipped a case with two CUPS printers present"
  # A file chosen in the dialog takes every printout: nothing reached a queue.
  expect_equal "$(cups_pages | wc -l)" 0 "PDFs written by the queues"
  stop_cups
}

# print_dialog NOTES_PID LIST_WINDOW: "Drukuj" of the notes program's topic list;
# prints the id of the print dialog it opens.
print_dialog() {
  click "$2" 266 26
  wait_window "$1" "Drukowanie"
}

case_printing_the_choice_made_last_is_where_pages_land() {
  installed_folder
  start_cups
  start_program notes
  local notes=$started list dialog
  list=$(wait_window "$notes" "Notatnik ")

  # The file output, chosen once, stays chosen over the default queue.
  dialog=$(print_dialog "$notes" "$list")
  keys "$dialog" alt+n End alt+p ctrl+a
  type_text "$dialog" "$folder/pierwsza.pdf"
  keys "$dialog" alt+d
  wait_gone "$dialog"
  wait_file pierwsza.pdf
  dialog=$(print_dialog "$notes" "$list")
  keys "$dialog" alt+p ctrl+a
  type_text "$dialog" "$folder/druga.pdf"
  keys "$dialog" alt+d
  wait_gone "$dialog"
  wait_file druga.pdf
  expect_equal "$(cups_pages | wc -l)" 0 "PDFs the queue wrote while a file was chosen"

  # The queue, chosen again, takes this printout and the next.
  dialog=$(print_dialog "$notes" "$list")
  keys "$dialog" alt+n Home alt+d
  wait_gone "$dialog"
  wait_cups_pages 1
  dialog=$(print_dialog "$notes" "$list")
  keys "$dialog" alt+d
  wait_gone "$dialog"
  wait_cups_pages 2
  expect_equal "$(ls ./*.pdf | wc -l)" 2 "PDF files beside the queue's"
  stop_cups
}
