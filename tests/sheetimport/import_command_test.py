#!/usr/bin/python3
"""vitaro --import BOOK OUT: workbooks the program exported come back as the same sheet, and
exported again give the same cells; exit codes, refusals and left-overs on standard error.
Documents are made with Python's zipfile, workbooks read back with openpyxl (xlsx_facts.py)."""
import json
import os
import subprocess
import sys
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "app"))
import export_documents as docs  # noqa: E402
import headless_pdf_test as pdf  # noqa: E402

FACTS = os.path.join(HERE, "..", "support", "xlsx_facts.py")
HEADER_ADDRESS = 2  # the line of 基本登録情報.txt the workbook does not show


def facts(path):
    out = subprocess.run([sys.executable, FACTS, path], check=True, capture_output=True)
    return json.loads(out.stdout.decode("utf-8"))


def decoded(data):
    if data.startswith(b"\xef\xbb\xbf"):
        return data[3:].decode("utf-8")
    return data.decode("cp932")


def entries(path):
    with zipfile.ZipFile(path) as z:
        return {name: decoded(z.read(name)) for name in z.namelist()}


def lines(text):
    return text.split("\r\n")[:-1] if text.endswith("\r\n") else text.split("\r\n")


def table(text):
    """The record table's rows (the documents here hold no quoted line ends but details)."""
    import csv
    import io
    return list(csv.reader(io.StringIO(text, newline="")))


LONG = "\r\n".join("詳細%d行目：設計、製造、試験を担当" % n for n in range(1, 41))

# name: (records, extra arguments of docs.sheet); each a sheet the export shows whole.
CASES = {
    "no records": ([], {}),
    "one record": ([docs.record(1)], {}),
    "three records, varied roles": (
        [docs.record(1, roles=(1, 6)), docs.record(2, roles=()), docs.record(3, roles=(2, 3, 8))],
        {}),
    "twenty-five records": ([docs.record(n, roles=(n % 8 + 1,)) for n in range(1, 26)], {}),
    "long details": ([docs.record(1, details=LONG), docs.record(2)], {}),
    "custom captions, fields and role labels": (
        [docs.record(1, roles=(1, 2)), docs.record(2, roles=(2, 7))],
        {"tabs": ["免許", "技能", "プロジェクト", "PR", "経歴"],
         "fields": ["期間", "件名", "環境", "開発言語"],
         "roles": ["要件定義", "基本設計", "詳細設計", "製造", "単体試験", "結合試験", "運用",
                   "保守"]}),
    "texts with empty lines": (
        [docs.record(1)],
        {"texts": {"資格.txt": "", "所有技能.txt": "C++\r\n\r\nQt\r\n",
                   "自己紹介.txt": "一行目\r\n\r\n三行目", "職歴.txt": "\r\n2000年 入社"}}),
}


class ImportCommand(pdf.PdfCase):
    def path(self, name):
        return os.path.join(self.dir, name)

    def fresh(self, *names):
        """The files of a round trip before: an import never replaces a document."""
        for name in names:
            if os.path.exists(self.path(name)):
                os.remove(self.path(name))

    def round_trip(self, name, records, extra):
        self.fresh("back.vtr")
        docs.write(self.path("sheet.vtr"), docs.sheet(records, **extra))
        code, err = self.run_program("--export", "sheet.vtr", "first.xlsx")
        self.assertEqual(code, 0, err)
        code, err = self.run_program("--import", "first.xlsx", "back.vtr")
        self.assertEqual(code, 0, err)
        self.assertNotIn("取り込めなかった値", err, name)
        code, err = self.run_program("--export", "back.vtr", "second.xlsx")
        self.assertEqual(code, 0, err)
        return entries(self.path("sheet.vtr")), entries(self.path("back.vtr"))

    def test_exported_workbooks_come_back_as_the_same_sheet(self):
        for name, (records, extra) in CASES.items():
            with self.subTest(name):
                before, after = self.round_trip(name, records, extra)
                header_before = lines(before["基本登録情報.txt"])
                header_after = lines(after["基本登録情報.txt"])
                del header_before[HEADER_ADDRESS], header_after[HEADER_ADDRESS]
                self.assertEqual(header_after, header_before)
                for text in ("資格.txt", "所有技能.txt", "職歴.txt", "自己紹介.txt"):
                    # A text's last line end is not a row of its own in the workbook.
                    self.assertEqual(after[text].rstrip("\r\n"), before[text].rstrip("\r\n"),
                                     text)
                self.assertEqual(after["TabName.txt"], before["TabName.txt"])
                self.assertEqual(lines(after["FieldName.txt"])[1:],
                                 lines(before["FieldName.txt"])[1:])
                self.assertEqual(lines(after["count.ini"])[0], str(len(records)))
                if "roles" not in extra:
                    self.assertEqual(table(after["set.csv"]), table(before["set.csv"]))
                    continue
                # The layout shows the labels of the roles a record has, not where they stand
                # among the eight: each record comes back with the same labels, in order.
                labels_after = lines(after["項目名.txt"])[:8]
                for b, a in zip(table(before["set.csv"]), table(after["set.csv"]), strict=True):
                    self.assertEqual(a[:5] + a[13:], b[:5] + b[13:])
                    self.assertEqual([labels_after[k] for k in range(8) if a[5 + k] == "-1"],
                                     [extra["roles"][k] for k in range(8) if b[5 + k] == "-1"])

    def test_export_import_export_gives_the_same_cells(self):
        for name, (records, extra) in CASES.items():
            with self.subTest(name):
                self.round_trip(name, records, extra)
                first, second = facts(self.path("first.xlsx")), facts(self.path("second.xlsx"))
                self.assertEqual(second["cells"], first["cells"])
                self.assertEqual(second["merged"], first["merged"])
                self.assertEqual(second["breaks"], first["breaks"])

    def test_the_submission_layout_comes_back_by_month(self):
        """The submitted layout shows months and an age: the records come back with their
        months (a start on the 1st, an end on the month's last day), the age is left over,
        and exported again every cell but the age is the same."""
        for name, (records, extra) in CASES.items():
            with self.subTest(name):
                self.fresh("back.vtr")
                docs.write(self.path("sheet.vtr"), docs.sheet(records, **extra))
                code, err = self.run_program("--export", "sheet.vtr", "first.xlsx",
                                             "--layout", "submission", "--address")
                self.assertEqual(code, 0, err)
                code, err = self.run_program("--import", "first.xlsx", "back.vtr")
                self.assertEqual(code, 0, err)
                left = [line for line in err.splitlines() if line.startswith("取り込めなかった値：")]
                self.assertEqual(len(left), 1, err)
                self.assertIn("年齢だけで生年月日がありません", left[0])
                before, after = entries(self.path("sheet.vtr")), entries(self.path("back.vtr"))
                header_before = lines(before["基本登録情報.txt"])
                header_after = lines(after["基本登録情報.txt"])
                self.assertEqual(header_after[:5], header_before[:5])
                self.assertEqual(header_after[6], header_before[6])
                for text in ("資格.txt", "所有技能.txt", "職歴.txt", "自己紹介.txt"):
                    self.assertEqual(after[text].rstrip("\r\n"), before[text].rstrip("\r\n"),
                                     text)
                self.assertEqual(after["TabName.txt"], before["TabName.txt"])
                rows_before, rows_after = table(before["set.csv"]), table(after["set.csv"])
                self.assertEqual(len(rows_after), len(rows_before))
                for b, a in zip(rows_before, rows_after):
                    self.assertEqual(a[2:], b[2:])
                    self.assertEqual(a[0], b[0][:8] + "01/")
                    self.assertEqual(a[1][:8], b[1][:8])
                code, err = self.run_program("--export", "back.vtr", "second.xlsx",
                                             "--layout", "submission", "--address")
                self.assertEqual(code, 0, err)
                first, second = facts(self.path("first.xlsx")), facts(self.path("second.xlsx"))
                age = left[0].split("!")[1].split(" ")[0]
                for cells in (first["cells"], second["cells"]):
                    del cells[age]
                self.assertEqual(second["cells"], first["cells"])
                self.assertEqual(second["merged"], first["merged"])

    def test_an_existing_document_is_never_replaced(self):
        docs.write(self.path("sheet.vtr"), docs.sheet([docs.record(1)]))
        self.assertEqual(self.run_program("--export", "sheet.vtr", "book.xlsx")[0], 0)
        with open(self.path("taken.vtr"), "wb") as f:
            f.write(b"mine")
        code, err = self.run_program("--import", "book.xlsx", "taken.vtr")
        self.assertEqual(code, 2)
        self.assertIn("既にあります", err)
        with open(self.path("taken.vtr"), "rb") as f:
            self.assertEqual(f.read(), b"mine")
        # A name without an extension is the document with ".vtr".
        code, err = self.run_program("--import", "book.xlsx", "taken")
        self.assertEqual(code, 2, err)
        code, err = self.run_program("--import", "book.xlsx", "fresh")
        self.assertEqual(code, 0, err)
        self.assertTrue(os.path.isfile(self.path("fresh.vtr")))

    def test_what_cannot_be_read_is_refused_in_japanese(self):
        with open(self.path("old.xls"), "wb") as f:
            f.write(bytes.fromhex("d0cf11e0a1b11ae1") + bytes(2048))
        with open(self.path("text.xlsx"), "w") as f:
            f.write("not a workbook")
        for book, words in (("old.xls", ".xlsx"), ("text.xlsx", "ブック"),
                            ("missing.xlsx", "missing.xlsx")):
            with self.subTest(book):
                code, err = self.run_program("--import", book, "out.vtr")
                self.assertEqual(code, 1)
                self.assertIn(words, err)
                self.assertFalse(os.path.exists(self.path("out.vtr")))
                self.assertFalse(os.path.exists(self.path("temp")), "working folder removed")

    def test_an_anonymised_copy_tells_its_age_as_left_over(self):
        docs.write(self.path("sheet.vtr"), docs.sheet([docs.record(1)]))
        code, err = self.run_program("--export", "sheet.vtr", "anon.xlsx", "--anonymous",
                                     "--initials", "Y.T.")
        self.assertEqual(code, 0, err)
        code, err = self.run_program("--import", "anon.xlsx", "anon.vtr")
        self.assertEqual(code, 0, err)
        left = [line for line in err.splitlines() if line.startswith("取り込めなかった値：")]
        self.assertEqual(len(left), 1, err)
        self.assertIn("Z3", left[0])
        self.assertIn("年齢だけで生年月日がありません", left[0])
        header = lines(entries(self.path("anon.vtr"))["基本登録情報.txt"])
        self.assertEqual(header[1], "Y.T.")


if __name__ == "__main__":
    unittest.main()
