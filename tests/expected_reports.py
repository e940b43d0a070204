"""The expected reports of data/expected_reports.tsv, for the Python checks."""
import os

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "expected_reports.tsv")
INFINITE_SCORE = "正无穷"


def _unescaped(field):
    out, chars = [], iter(field)
    for c in chars:
        if c == "\\":
            c = next(chars, "\\")
            c = {"n": "\n", "r": "\r"}.get(c, c)
        out.append(c)
    return "".join(out)


def _rows():
    with open(TABLE, encoding="utf-8") as table:
        lines = [line.rstrip("\n") for line in table if line.strip() and not line.startswith("#")]
    header = lines[0].split("\t")
    return [dict(zip(header, map(_unescaped, line.split("\t")))) for line in lines[1:]]


def expected_row(name):
    for row in _rows():
        if row["name"] == name:
            return row
    raise KeyError(f"no expected report for {name!r}")


def expected_report(name):
    """The report for `name` as the result field shows it."""
    return expected_row(name)["report"]


def expected_announcement(name):
    """What a screen reader is told of it: its paragraphs, one space between
    them, the name's left out but for a reserved name."""
    row = expected_row(name)
    parts = row["report"].split("\n\n")
    if row["score"] != INFINITE_SCORE:
        parts = parts[1:]
    return " ".join(parts)
