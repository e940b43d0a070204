# Sourced by the shell tests: the expected reports of data/expected_reports.tsv.
#   expected_report NAME          the report for NAME as the result field shows it
#   expected_announcement NAME    what a screen reader is told of it
#   laid_out_report NAME SCORE VERDICT
#                                 the report of any name, laid out as the table's
# Each prints without a final newline and fails for a name the table lacks.
expected_reports_table="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/data/expected_reports.tsv"

# Prints column $2 (1 name, 2 score, 3 verdict, 4 report) of the row for name $1.
expected_reports_column() {
  awk -F'\t' -v wanted="$1" -v column="$2" '
    function unescaped(field,   text, i, c) {
      text = ""
      for (i = 1; i <= length(field); i++) {
        c = substr(field, i, 1)
        if (c == "\\" && i < length(field)) {
          c = substr(field, ++i, 1)
          if (c == "n") c = "\n"; else if (c == "r") c = "\r"
        }
        text = text c
      }
      return text
    }
    /^#/ || NF == 0 { next }
    !header++ { next }
    unescaped($1) == wanted { printf "%s", unescaped($column); found = 1; exit }
    END { exit !found }
  ' "$expected_reports_table"
}

expected_report() { expected_reports_column "$1" 4; }

expected_announcement() {
  local report score
  report="$(expected_reports_column "$1" 4)" || return 1
  score="$(expected_reports_column "$1" 2)"
  # The paragraphs, one space between them; the name's left out but for a
  # reserved name, whose verdict repeats it.
  [ "$score" = 正无穷 ] || report="${report#*$'\n\n'}"
  printf '%s' "${report//$'\n\n'/ }"
}

laid_out_report() {
  local first name score verdict report head middle
  first="$(awk -F'\t' '/^#/ || NF == 0 { next } header++ { print $1; exit }' "$expected_reports_table")"
  name="$first"
  score="$(expected_reports_column "$first" 2)"
  verdict="$(expected_reports_column "$first" 3)"
  report="$(expected_reports_column "$first" 4)"
  head="${report%%"$name"*}"
  report="${report#*"$name"}"
  middle="${report%%"$score"*}"
  report="${report#*"$score"}"
  printf '%s%s%s%s%s%s' "$head" "$1" "$middle" "$2" "${report%"$verdict"}" "$3"
}
