#!/usr/bin/python3
"""Gives an MSI that wixl made what wixl cannot be told:
  msi-settle.py PACKAGE.msi PACKAGE_CODE EPOCH
- the database's code page, 936: wixl leaves it unset, so Windows would read the
  Chinese shortcut name in the installing machine's own code page;
- a shortcut that starts the program itself: wixl makes only shortcuts that go
  through the feature (advertised), which Windows draws with the icon only when
  the icon's name ends as the program's does;
- the package code and the times in the summary information, which wixl takes
  from a random number and the clock, so that one set of files gives one package.
wixl must have written the strings in code page 936 (WINDOWS_LANGUAGE=zh_CN)."""
import os
import sys
import tempfile

os.environ["WINDOWS_LANGUAGE"] = "zh_CN"
import gi  # noqa: E402

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402


def filetime(epoch):
    # 100-nanosecond steps since 1601-01-01 UTC.
    return (epoch + 11644473600) * 10_000_000


def main():
    path, package_code, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
    db = Libmsi.Database.new(path, Libmsi.DbFlags.TRANSACT, None)
    with tempfile.TemporaryDirectory() as folder:
        idt = os.path.join(folder, "_ForceCodepage.idt")
        with open(idt, "w", encoding="ascii", newline="") as table:
            table.write("\r\n\r\n936\t_ForceCodepage\r\n")
        db.import_(idt)
    Libmsi.Query.new(db, "UPDATE `Shortcut` SET `Target` = '[#quellmar.exe]'").execute(None)
    info = Libmsi.SummaryInfo.new(db, 8)
    info.set_string(Libmsi.Property.UUID, package_code)
    info.set_string(Libmsi.Property.TEMPLATE, "x64;2052")
    info.set_filetime(Libmsi.Property.CREATED_TM, filetime(epoch))
    info.set_filetime(Libmsi.Property.LASTSAVED_TM, filetime(epoch))
    info.save(db)
    db.commit()


if __name__ == "__main__":
    main()
