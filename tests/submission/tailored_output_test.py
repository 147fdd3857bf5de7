#!/usr/bin/python3
"""Tailored and anonymised copies through the command line (--anonymous, --initials,
--replace, --records, --since-years, --strict) in both layouts, the PDF read back with
pdftotext and pdfinfo, the workbook with openpyxl and its document properties: no trace of
the name, the birth date or the address, the initials and the age present, every replacement
made, only the chosen records, numbered from 1, and the document unchanged byte for byte."""
import datetime
import os
import subprocess
import sys
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "app"))
sys.path.insert(0, HERE)
import export_documents as docs  # noqa: E402
import headless_pdf_test as pdf  # noqa: E402
import submission_output_test as submission  # noqa: E402

HEADER = ["職務経歴書", "山田 太郎", "東京都千代田区丸の内", "東京駅", "東京大学", "1976/06/19/", "男"]
SECRETS = ["山田", "太郎", "1976", "06月19日", "千代田", "丸の内"]
TODAY = datetime.date.today()


def age():
    years = TODAY.year - 1976 - ((TODAY.month, TODAY.day) < (6, 19))
    return "%d歳" % years


def records():
    out = []
    for n in (1, 2, 3):
        r = submission.project(n, details="ＡＢＣ銀行の勘定系%d" % n)
        r[2] = "abc銀行向け案件%d" % n
        out.append(r)
    return out


def workbook_texts(path):
    """Every cell's text, the sheet names and the document properties."""
    cells, sheet = submission.cells_in_order(path)
    with zipfile.ZipFile(path) as z:
        props = z.read("docProps/core.xml").decode() + z.read("docProps/app.xml").decode()
    return "\n".join(cells) + "\n" + sheet.title + "\n" + props


class Tailored(pdf.PdfCase):
    def outputs(self, *options):
        """The PDF's text and metadata and the workbook's texts of each layout."""
        document = os.path.join(self.dir, "sheet.vtr")
        docs.write(document, docs.sheet(records(), header=HEADER,
                                        texts={"資格.txt": "", "所有技能.txt": "", "自己紹介.txt": "",
                                               "職歴.txt": ""}))
        with open(document, "rb") as f:
            before = f.read()
        found = {}
        for layout in ("standard", "submission"):
            code, err = self.run_program("--pdf", "sheet.vtr", "out.pdf", "--layout", layout,
                                         *options)
            self.assertEqual(code, 0, err)
            code, err = self.run_program("--export", "sheet.vtr", "out.xlsx", "--layout", layout,
                                         *options)
            self.assertEqual(code, 0, err)
            info = subprocess.run(["pdfinfo", os.path.join(self.dir, "out.pdf")],
                                  capture_output=True, check=True).stdout.decode("utf-8")
            found[layout] = (submission.raw_text(os.path.join(self.dir, "out.pdf")) + info,
                             workbook_texts(os.path.join(self.dir, "out.xlsx")))
        with open(document, "rb") as f:
            self.assertEqual(f.read(), before, "the document is never changed")
        return found

    def test_an_anonymised_copy_holds_no_trace_of_the_person(self):
        found = self.outputs("--anonymous", "--initials", "Y.T.", "--replace", "ABC銀行=大手銀行",
                             "--records", "1,3")
        for layout, texts in found.items():
            for what, text in zip(("PDF", "workbook"), texts):
                with self.subTest(layout=layout, output=what):
                    for secret in SECRETS:
                        self.assertNotIn(secret, text)
                    self.assertIn("Y.T.", text)
                    self.assertIn(age(), text)
                    flat = submission.squeeze(text)
                    self.assertIn("大手銀行の勘定系1", flat, "full-width forms replaced")
                    self.assertIn("大手銀行向け案件3", flat, "any case replaced")
                    self.assertNotIn("案件2", flat, "only the chosen records")
                    self.assertNotIn("ＡＢＣ", flat)
        # Numbered from 1 in the copy: the third record is No.2.
        self.assertIn("No.2", submission.squeeze(found["standard"][0]))
        self.assertNotIn("No.3", submission.squeeze(found["standard"][0]))

    def test_a_copy_that_is_not_anonymised_keeps_the_person(self):
        found = self.outputs("--since-years", "100")
        for layout, (text, book) in found.items():
            with self.subTest(layout=layout):
                self.assertIn("山田 太郎", text)
                self.assertIn("山田 太郎", book)
                self.assertIn("案件2", submission.squeeze(text))

    def test_strict_writes_nothing_when_a_leak_is_found(self):
        leaky = records()
        leaky[1][13] = "連絡先 taro@example.com"
        docs.write(os.path.join(self.dir, "sheet.vtr"), docs.sheet(leaky, header=HEADER))
        for option, out in (("--pdf", "leak.pdf"), ("--export", "leak.xlsx")):
            code, err = self.run_program(option, "sheet.vtr", out, "--anonymous", "--strict")
            self.assertEqual(code, 1, err)
            self.assertIn("警告: No.2：概要詳細にメールアドレス（taro@example.com）が残っています。", err)
            self.assertIn("--strict", err)
            self.assertFalse(os.path.exists(os.path.join(self.dir, out)))
        code, err = self.run_program("--pdf", "sheet.vtr", "leak.pdf", "--anonymous")
        self.assertEqual(code, 0, "without --strict a leak is a warning")
        self.assertIn("メールアドレス", err)

    def test_bad_values_are_refused_before_anything_is_written(self):
        docs.write(os.path.join(self.dir, "sheet.vtr"), docs.sheet(records(), header=HEADER))
        for args in (["--records", "3-1"], ["--since-years", "0"], ["--replace", "no-equals"],
                     ["--initials", "Y.T."], ["--records", "1", "--since-years", "2"],
                     ["--strict", "--skills"]):
            with self.subTest(args=args):
                code, err = self.run_program("--pdf", "sheet.vtr", "o.pdf", *args)
                self.assertEqual(code, 2, err)
                self.assertFalse(os.path.exists(os.path.join(self.dir, "o.pdf")))
        code, err = self.run_program("--skills", "sheet.vtr", "--anonymous")
        self.assertEqual(code, 2, err)


class Profiles(pdf.PdfCase):
    """--profile NAME reads the profiles the editor keeps in the user's settings."""

    def setUp(self):
        super().setUp()
        config = os.path.join(self.dir, "config", "Vitaro")
        os.makedirs(config)
        with open(os.path.join(config, "Vitaro.conf"), "w", encoding="utf-8") as f:
            # As Qt's settings write an array of one profile.
            f.write("[outputProfiles]\n"
                    "1\\name=A社向け\n"
                    "1\\layout=submission\n"
                    "1\\anonymous=true\n"
                    "1\\initials=Y.T.\n"
                    "1\\records=listed\n"
                    "1\\listed=2\n"
                    "size=1\n")
        os.environ["XDG_CONFIG_HOME"] = os.path.join(self.dir, "config")
        self.addCleanup(os.environ.pop, "XDG_CONFIG_HOME", None)
        docs.write(os.path.join(self.dir, "sheet.vtr"), docs.sheet(records(), header=HEADER))

    def test_a_saved_profile_makes_its_copy(self):
        code, err = self.run_program("--pdf", "sheet.vtr", "out.pdf", "--profile", "A社向け")
        self.assertEqual(code, 0, err)
        text = submission.raw_text(os.path.join(self.dir, "out.pdf"))
        self.assertIn("Y.T.", text)
        self.assertNotIn("山田", text)
        flat = submission.squeeze(text)
        self.assertIn("abc銀行向け案件2", flat)
        self.assertNotIn("案件1", flat)
        self.assertIn("技術要素・経験年数", flat, "the submission layout")

    def test_an_unknown_profile_or_a_mix_is_refused(self):
        for args in (["--profile", "ない"], ["--profile", "A社向け", "--anonymous"],
                     ["--profile", "A社向け", "--layout", "standard"]):
            with self.subTest(args=args):
                code, err = self.run_program("--pdf", "sheet.vtr", "o.pdf", *args)
                self.assertEqual(code, 2, err)
                self.assertFalse(os.path.exists(os.path.join(self.dir, "o.pdf")))
        code, err = self.run_program("--pdf", "sheet.vtr", "o.pdf", "--profile", "ない")
        self.assertIn("本人用、匿名提出用、A社向け", err)


if __name__ == "__main__":
    unittest.main()
