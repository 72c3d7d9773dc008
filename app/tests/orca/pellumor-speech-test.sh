#!/usr/bin/env bash
# What a blind user hears of Pellumor through Orca (ctest: orca_speech). One Orca session walks
# the four pages from the keyboard and waits, after each key, for the words Orca must say: each
# one-line box read whole when it takes the focus, each command's result told when it is
# written, the calendar's selected date when it takes the focus and when the month turns.
#   usage: pellumor-speech-test.sh PROGRAM
# Exit 0 when Orca said everything, 1 when it did not (the transcript shows what it said), 77
# when Orca or a tool it needs is not installed. A set-up that fails (Orca or the window never
# announced) is tried once more.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
program=${1:?usage: pellumor-speech-test.sh PROGRAM}
# Orca logs each utterance as  SPEECH OUTPUT: '...'  ; a focused box whose text is selected as
# '100 selected.' (Qt 6.4's own line edit made that '10 selected.').
said() { printf "SPEECH OUTPUT: '%s" "$1"; }

steps=(
  # 求质数: both range boxes read whole; the listing's caption, with the count, told.
  'Tab=计算 push button'
  "Tab=$(said '0 selected')" 'say=范围下限'
  'type:10'
  "Tab=$(said '100 selected')" 'say=范围上限'
  'type:30'
  'Return=notification 质数列表' "say=$(said 'OK，共6个质数，用时[0-9]+秒')"
  'shift+Tab=范围下限' 'shift+Tab=计算 push button' 'shift+Tab=page tab'
  # 因式分解: the box read whole; the factorization told.
  'Right=因式分解 page tab'
  "Tab=$(said '100 selected')" 'say=要分解的整数'
  'Return=notification 分解结果' "say=$(said '100=2×2×5×5')"
  'shift+Tab=page tab'
  # 身份证校验码: all 17 digits read; the check character told by its name.
  'Right=身份证校验码 page tab'
  'Tab=关于 push button'
  "Tab=$(said '99000019491001001 selected')" 'say=身份证号码'
  'Return=notification 校验码' "say=$(said "1\\.'")"
  'shift+Tab=关于 push button' 'shift+Tab=page tab'
  # 日期计算: a date box read whole, its last character included; the three rows told as
  # the sentences they show; the calendar says its selected date, and the new one when
  # Page Down turns the month; its columns are the weekdays.
  'Right=日期计算 page tab'
  'Tab=关于 push button'
  'Tab=之前天数' 'Tab=再过天数' 'Tab=相隔天数 read only' 'Tab=之前的日期 read only'
  "Tab=$(said '2008年4月25日 selected')" 'say=基准日期'
  'Tab=之后的日期 read only' 'Tab=起始日期' 'Tab=第二个日期'
  'Tab=计算 push button'
  'Return=notification 日期计算'
  "say=$(said '2008年4月25日至2007年4月25日之间是366天；2008年4月25日再过10天是2008-5-5星期一；2008年4月25日之前10天是2008-4-15星期二')"
  'Tab=第一个日期'
  'Tab=月历 2008年5月3日 星期六'
  'Next=notification 月历' "say=$(said '2008年6月3日 星期二')"
  'Left=周一'
)

# A set-up that fails (2) says nothing of the program: Orca or the X display did not come up in
# time on a busy machine. A step that fails (1) is the answer.
for attempt in 1 2; do
  status=0
  bash "$here/orca-speech.sh" "$program" "${steps[@]}" || status=$?
  [ "$status" = 2 ] || exit "$status"
  echo "[pellumor-speech-test] the set-up failed (attempt $attempt)" >&2
done
exit "$status"
