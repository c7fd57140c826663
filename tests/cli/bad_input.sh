#!/usr/bin/env bash
# Bad input to the executable, case by case: each ends with the exit code and the one clear line it
# should, within a time limit (no hang), never with a crash, and never with lost or misplaced saves.
# Run by ctest: tests/cli/bad_input.sh path/to/kitecity
set -uo pipefail
kitecity=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
out="$root/out"

fail() {
  echo "FAILED: $case: $*"
  sed 's/^/    | /' "$out" | head -20
  failures=$((failures + 1))
}

# run CODE ARGS...: runs a short headless run of the start screen (whose settings pages store their
# values at once); the exit code must be CODE.
run() {
  local want=$1
  shift
  timeout 60 "$kitecity" --headless --scene IniTela --seconds 1 "$@" >"$out" 2>&1
  got=$?
  if [ "$got" = 124 ]; then fail "hung (killed after 60 s)"; return 1; fi
  if [ "$got" -ge 128 ]; then fail "crashed (exit $got)"; return 1; fi
  if [ "$got" != "$want" ]; then fail "exit $got, expected $want"; return 1; fi
  if grep -q "terminate called\|Aborted\|runtime error" "$out"; then fail "an abort"; return 1; fi
  return 0
}

# one_line PATTERN: the output is exactly one line, and it matches.
one_line() {
  if [ "$(wc -l <"$out")" != 1 ] || ! grep -q -- "$1" "$out"; then fail "expected one line matching '$1'"; fi
}

# saved DIR: the run left a regular prefs.txt with the header in DIR, and no temporary.
saved() {
  local f="$1/prefs.txt"
  if [ -L "$f" ] || [ ! -f "$f" ] || [ "$(head -n 1 "$f")" != "kitecity-prefs 1" ]; then fail "no saved store in $1"; fi
  if [ -e "$1/prefs.txt.tmp" ] || [ -L "$1/prefs.txt.tmp" ]; then fail "a temporary left in $1"; fi
}

kept_aside() { find "$1" -maxdepth 1 -name 'prefs.bad.*' | wc -l; }

fresh() {
  d="$root/$1"
  mkdir -p "$d"
}

# --- the store ------------------------------------------------------------------------------------
store_case() {  # NAME WHY MAKE...: something at prefs.txt that is not a store
  case="prefs.txt is $1"
  local why=$2
  shift 2
  fresh "store-$case_n"
  "$@"
  if run 0 --data-dir "$d"; then
    one_line "kept as .*prefs.bad\..*$why\|$why.*kept as .*prefs.bad\."
    saved "$d"
    [ "$(kept_aside "$d")" = 1 ] || fail "the damaged store is not kept aside"
  fi
  case_n=$((case_n + 1))
}
case_n=0
mkdir -p "$root/elsewhere/inside"
echo "kitecity-prefs 1" >"$root/elsewhere.txt"
store_case "a folder" "a folder" mkdir -p "$root/store-0/prefs.txt/inside"
store_case "a link to a folder" "a link out of the data folder" ln -s "$root/elsewhere" "$root/store-1/prefs.txt"
store_case "a link to the zero device" "a link out of the data folder" ln -s /dev/zero "$root/store-2/prefs.txt"
store_case "a pipe" "a pipe" mkfifo "$root/store-3/prefs.txt"
store_case "100 MB" "larger than" sh -c "printf 'kitecity-prefs 1\n' >'$root/store-4/prefs.txt'; truncate -s 100M '$root/store-4/prefs.txt'"
store_case "a link to a store elsewhere" "a link out of the data folder" ln -s "$root/elsewhere.txt" "$root/store-5/prefs.txt"
[ -d "$root/elsewhere/inside" ] && [ "$(cat "$root/elsewhere.txt")" = "kitecity-prefs 1" ] || { case="links"; fail "a link's target was touched"; }

case="a temporary that is a link"
fresh tmp-link
echo precious >"$root/victim"
ln -s "$root/victim" "$d/prefs.txt.tmp"
if run 0 --data-dir "$d"; then
  [ "$(cat "$root/victim")" = precious ] || fail "the save wrote through the link"
  saved "$d"
fi

case="several damaged stores"
fresh damaged
for i in 1 2 3 4 5 6 7; do
  echo "damaged $i" >"$d/prefs.txt"
  run 0 --data-dir "$d" || break
done
[ "$(kept_aside "$d")" = 5 ] || fail "$(kept_aside "$d") kept aside, expected the newest 5"
grep -q "damaged 7" "$d"/prefs.bad.* || fail "the newest is not kept"
grep -q "damaged 2" "$d"/prefs.bad.* && fail "the oldest is not dropped"

# --- stored values out of range: loaded as their first-run values and written back -----------------
case="stored values out of range"
fresh values
cat >"$d/prefs.txt" <<'STORE'
kitecity-prefs 1
i defGp 1
i defCtr 1
i defGfx 1
i ling 7
i fadeJoy 9
i res 99
i qualy -1
i natLarg 100000
i natAlt 100000
i xp 2147483647
i level -5
i hpSave 2147483600
STORE
if timeout 120 "$kitecity" --headless --scene DedaW01 --seconds 6 --data-dir "$d" >"$out" 2>&1; then
  for kv in "ling 0" "fadeJoy 0" "res 0" "qualy 3" "natLarg 1280" "natAlt 720" "xp 2147483647" "level 0" "hpSave 100"; do
    grep -qx "i $kv" "$d/prefs.txt" || fail "expected 'i $kv' in the store: $(grep "i ${kv% *} " "$d/prefs.txt")"
  done
else
  fail "exit $?"
fi

# --- the data folder --------------------------------------------------------------------------------
touch "$root/a-file"
for dir in "$root/a-file" "$root/a-file/sub" "$root/$(printf 'n%.0s' $(seq 300))"; do
  case="--data-dir ${dir#$root/}"
  case="${case:0:60}"
  run 2 --data-dir "$dir" && one_line "^kitecity: the progress cannot be saved: .*--no-save"
done
if [ "$(id -u)" != 0 ]; then  # root writes in a read-only folder
  case="--data-dir read only"
  mkdir -p "$root/read-only"
  chmod 555 "$root/read-only"
  run 2 --data-dir "$root/read-only" && one_line "^kitecity: the progress cannot be saved"
  chmod 755 "$root/read-only"
fi
case="--no-save on a folder that cannot be written"
run 0 --no-save --data-dir "$root/a-file" && [ -s "$out" ] && fail "output"
[ -f "$root/a-file" ] && [ ! -s "$root/a-file" ] || fail "the file was touched"
case="--no-save on a store"
fresh no-save
printf 'kitecity-prefs 1\ni ling 1\n' >"$d/prefs.txt"
run 0 --no-save --data-dir "$d" && [ "$(cat "$d/prefs.txt")" = "$(printf 'kitecity-prefs 1\ni ling 1')" ] || fail "the store was written"
case='--data-dir ""'
run 2 --data-dir "" && one_line "^kitecity: option --data-dir needs a value (it is empty)"

# --- scripts ----------------------------------------------------------------------------------------
fresh scripts
printf 'at 1e6 print Menu::clockS\n' >"$d/late.txt"
printf 'at 0.5 print Menu::clockS\nat 5 print Menu::clockS\n' >"$d/past.txt"
printf '# a control that is not there\nat 0.5 press NoSuchButton\n' >"$d/missing.txt"
printf 'at 0.5 down @Nobody::vaiOn\n' >"$d/missing-hold.txt"
case="--script a folder"; run 2 --data-dir "$d/data" --script "$d" && one_line "cannot read the script: a folder"
case="--script the zero device"; run 2 --data-dir "$d/data" --script /dev/zero && one_line "cannot read the script: a device"
case="--script at 1e6"; run 2 --data-dir "$d/data" --script "$d/late.txt" && one_line "line 1: time 1e6 is past the end of the run"
case="--script past --seconds"; run 2 --data-dir "$d/data" --script "$d/past.txt" && one_line "line 2: time 5 is past the end of the run (1 s)"
case="--script press on a missing control"; run 1 --data-dir "$d/data" --script "$d/missing.txt" && one_line "^script line 2: no such control"
case="--script hold on a missing control"; run 1 --data-dir "$d/data" --script "$d/missing-hold.txt" && one_line "^script line 1: no such control"

# --- secrets ----------------------------------------------------------------------------------------
for arg in "--ad-app-kee=SECRET-KEY-1" "--ad-app-key=" "--ad-banner=SECRET-KEY-1"; do
  case="$arg"
  run 2 "$arg" && one_line "^kitecity: "
  grep -q SECRET "$out" && fail "the secret is echoed"
done
case="--ad-app-key=KEY in a run"
fresh secret
run 0 --data-dir "$d" --ad-app-key=SECRET-KEY-1 --ad-banner-id=SECRET-BANNER-0001
grep -rq SECRET "$out" "$d" && fail "a secret in the output or the store"

# --- the autoplay on a damaged store ----------------------------------------------------------------
case="autoplay on a damaged store"
fresh autoplay
echo garbage >"$d/prefs.txt"
if timeout 300 "$kitecity" --headless --autoplay --seconds 20 --seed 1 --data-dir "$d" >"$out" 2>&1; then
  grep -q "autoplay: FAILED" "$out" && fail "reported FAILED"
  saved "$d"
else
  fail "exit $?"
fi

if [ "$failures" != 0 ]; then
  echo "bad input: $failures case(s) failed"
  exit 1
fi
echo "bad input: every case ends with its one line"
