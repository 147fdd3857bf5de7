#!/usr/bin/python3
"""vitaro --pdf DOC OUT on documents made here with Python's zipfile, run without any display,
the PDF read back with poppler's tools: A4 pages, every text in reading order, each record on
one page unless it is taller than a page, fonts embedded, page numbers, no empty page.

With VITARO_SOFFICE set and --libreoffice given, one case also puts the PDF next to
LibreOffice's PDF of the exported workbook."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
import export_documents as docs  # noqa: E402

FACTS = os.path.join(HERE, "..", "support", "xlsx_facts.py")
A4 = (595, 842)  # points, as pdfinfo rounds them
LONG_LINE = "ＡＢＣ全角とLatin mixed text, " * 12


def squeeze(text):
    return re.sub(r"\s+", "", text)


def run(args, **kw):
    return subprocess.run(args, capture_output=True, check=True, timeout=300, **kw)


def pdf_pages(path):
    """The text of each page, in its physical layout."""
    out = run(["pdftotext", "-layout", "-enc", "UTF-8", path, "-"]).stdout.decode("utf-8")
    pages = out.split("\f")
    if pages and not pages[-1].strip():
        pages.pop()
    return pages


def pdf_info(path):
    out = run(["pdfinfo", "-f", "1", "-l", "9999", path]).stdout.decode("utf-8")
    count = int(re.search(r"^Pages:\s+(\d+)", out, re.M).group(1))
    sizes = re.findall(r"^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts", out, re.M)
    return count, [(round(float(w)), round(float(h))) for w, h in sizes]


def pdf_fonts(path):
    out = run(["pdffonts", path]).stdout.decode("utf-8").splitlines()[2:]
    return [line.split() for line in out if line.strip()]


def assert_in_order(test, text, items):
    """Each item appears in text after the one before it (whitespace ignored)."""
    flat = squeeze(text)
    at = 0
    for item in items:
        found = flat.find(squeeze(item), at)
        test.assertGreaterEqual(found, 0, "missing or out of order: %r" % item)
        at = found + len(squeeze(item))


def details(n, lines):
    return "\r\n".join("詳細%d-%d 作業" % (n, k) for k in range(1, lines + 1))


class PdfCase(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="vitaro-pdf-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.program = os.path.join(self.dir, "vitaro")
        shutil.copy2(os.environ["VITARO_BIN"], self.program)

    def run_program(self, *args):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        done = subprocess.run([self.program, *args], cwd=self.dir, env=env,
                              capture_output=True, timeout=600)
        return done.returncode, done.stderr.decode("utf-8", "replace")

    def make_pdf(self, records, **sheet):
        docs.write(os.path.join(self.dir, "sheet.vtr"), docs.sheet(records, **sheet))
        code, err = self.run_program("--pdf", "sheet.vtr", "out.pdf")
        self.assertEqual(code, 0, err)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "temp")))
        return os.path.join(self.dir, "out.pdf")

    def check_pdf(self, path, records, texts, tall=()):
        """The common checks; records: the record rows given; tall: numbers of records
        taller than a page."""
        count, sizes = pdf_info(path)
        pages = pdf_pages(path)
        self.assertEqual(len(pages), count)
        self.assertEqual(sizes, [A4] * count)
        for number, page in enumerate(pages, 1):
            lines = [line.strip() for line in page.splitlines() if line.strip()]
            self.assertEqual(squeeze(lines[-1]), "%d/%d" % (number, count), "the page number")
            self.assertGreater(len(lines), 1, "page %d is empty" % number)
        fonts = pdf_fonts(path)
        self.assertTrue(fonts)
        for font in fonts:
            self.assertIn("NotoSansCJK", font[0])
            self.assertEqual(font[-5], "yes", "embedded: %s" % font)
            self.assertEqual(font[-3], "yes", "mapped to Unicode: %s" % font)
        assert_in_order(self, "".join(pages), texts)
        # Each record's number line, summary and details on one page.
        for n, record in enumerate(records, 1):
            parts = [part for part in ["No.%d" % n, record[2]] + record[13].split("\r\n")
                     if str(n) in part]  # the texts that name the record
            found = [re.compile(re.escape(squeeze(part)) + r"(?!\d)") for part in parts]
            holding = [i for i, page in enumerate(pages)
                       if any(f.search(squeeze(page)) for f in found)]
            if n in tall:
                self.assertGreater(len(holding), 1, "record %d is taller than a page" % n)
            else:
                self.assertEqual(len(holding), 1, "record %d is cut across pages" % n)
        return count, pages


class HeadlessPdf(PdfCase):
    def test_record_counts(self):
        for count in (0, 1, 8, 25):
            with self.subTest(records=count):
                records = [docs.record(n, roles=(1, 3, 6) if n % 2 else ()) for n in
                           range(1, count + 1)]
                path = self.make_pdf(records)
                texts = ["職務経歴書", "山田太郎", "職歴：", "2000年入社", "資格：", "所有技能：",
                         "自己アピール：", "よろしくお願いします。", "案件内容："]
                for n, record in enumerate(records, 1):
                    texts += ["No.%d" % n, record[2], "担当業務%d" % n]
                pages, _ = self.check_pdf(path, records, texts)
                self.assertEqual(pages, {0: 1, 1: 1, 8: 3, 25: 7}[count])

    def test_three_hundred_records(self):
        records = [docs.record(n, details=details(n, n % 9 + 1)) for n in range(1, 301)]
        path = self.make_pdf(records)
        texts = []
        for n, record in enumerate(records, 1):
            texts += ["No.%d" % n, record[2], "詳細%d-1作業" % n]
        self.check_pdf(path, records, texts)

    def test_details_longer_than_a_page_split_between_lines(self):
        records = [docs.record(1), docs.record(2, details=details(2, 90)), docs.record(3)]
        path = self.make_pdf(records)
        texts = ["No.1", "No.2"] + ["詳細2-%d作業" % k for k in range(1, 91)] + ["No.3"]
        count, pages = self.check_pdf(path, records, texts, tall=(2,))
        # Each line of the details whole on exactly one page.
        for k in range(1, 91):
            line = "詳細2-%d作業" % k
            on = [p for p in pages if line in squeeze(p)]
            self.assertEqual(len(on), 1, line)

    def test_long_empty_and_mixed_texts_roles_hidden(self):
        texts = {"資格.txt": "", "所有技能.txt": LONG_LINE,
                 "自己紹介.txt": "自己紹介 " * 400, "職歴.txt": "\r\n".join(
                     "%d年 全角ＡＢＣ and Latin" % (1990 + k) for k in range(70))}
        records = [docs.record(n, roles=(1, 2, 3, 4, 5, 6, 7, 8)) for n in range(1, 6)]
        records[2][2] = "案件3, ＡＢＣ full-width and Latin " * 6
        path = self.make_pdf(records, texts=texts, shown=False,
                             header=["", "Ｊｏｈｎ Smith", "", "", "", "1990/01/01/", ""])
        expected = ["ＪｏｈｎSmith", "1990年全角ＡＢＣandLatin", "2059年全角ＡＢＣandLatin",
                    "資格：", "所有技能：", squeeze(LONG_LINE)[:40], "自己アピール：",
                    "案件内容：", "No.1", "No.3", "No.5"]
        _, pages = self.check_pdf(path, records, expected)
        flat = squeeze("".join(pages))
        self.assertEqual(flat.count("自己紹介"), 400, "the long text whole")
        self.assertNotIn("調査分析", flat, "the role group is hidden")

    def test_roles_shown(self):
        records = [docs.record(1, roles=(1, 6))]
        path = self.make_pdf(records, roles=["要件定義", "基本設計", "詳細設計", "製造", "試験",
                                             "保守運用", "顧客折衝", "教育", "担当範囲"])
        _, pages = self.check_pdf(path, records, ["No.1", "要件定義", "保守運用"])
        self.assertNotIn("基本設計", squeeze(pages[0]))

    def test_refusals_and_failures_leave_files_whole(self):
        docs.write(os.path.join(self.dir, "sheet.vtr"), docs.sheet([docs.record(1)]))
        before = open(os.path.join(self.dir, "sheet.vtr"), "rb").read()
        code, err = self.run_program("--pdf", "sheet.vtr", "sheet.vtr")
        self.assertEqual(code, 1)
        self.assertIn("開いている経歴書ファイルには出力できません", err)
        self.assertEqual(open(os.path.join(self.dir, "sheet.vtr"), "rb").read(), before)
        os.mkdir(os.path.join(self.dir, "folder.pdf"))
        code, err = self.run_program("--pdf", "sheet.vtr", "folder.pdf")
        self.assertEqual(code, 1)
        self.assertTrue(os.path.isdir(os.path.join(self.dir, "folder.pdf")))
        code, err = self.run_program("--pdf", "missing.vtr", "out.pdf")
        self.assertEqual(code, 1)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "out.pdf")))
        code, out = self.run_program("--pdf", "sheet.vtr")
        self.assertEqual(code, 2)

    def test_help_mentions_pdf(self):
        out = subprocess.run([self.program, "--help"], capture_output=True, check=True)
        self.assertIn("--pdf 文書.vtr 出力.pdf", out.stdout.decode("utf-8"))


class LibreOfficeComparison(PdfCase):
    """The same texts in the same order as LibreOffice's print of the exported workbook, whose
    print scale fits its tallest page."""

    def test_same_texts_as_the_printed_workbook(self):
        soffice = os.environ.get("VITARO_SOFFICE")
        if not soffice:
            self.skipTest("LibreOffice is not installed")
        records = [docs.record(n, roles=(1, 6), details=details(n, n % 5 + 1))
                   for n in range(1, 26)]
        path = self.make_pdf(records)
        code, err = self.run_program("--export", "sheet.vtr", "book.xlsx")
        self.assertEqual(code, 0, err)
        profile = os.path.join(self.dir, "profile")
        run([soffice, "-env:UserInstallation=file://" + profile, "--headless",
             "--convert-to", "pdf", "--outdir", os.path.join(self.dir, "lo"),
             os.path.join(self.dir, "book.xlsx")], cwd=self.dir)
        ours = squeeze("".join(pdf_pages(path)))
        theirs = squeeze("".join(pdf_pages(os.path.join(self.dir, "lo", "book.pdf"))))
        texts = ["職務経歴書", "山田太郎", "東京大学", "職歴：", "2000年入社", "2020年退社",
                 "資格：", "基本情報技術者", "所有技能：", "C++", "自己アピール：",
                 "よろしくお願いします。", "案件内容："]
        for n in range(1, 26):
            texts += ["No.%d" % n, "案件%d,改修" % n, "詳細%d-1作業" % n]
        assert_in_order(self, ours, texts)
        assert_in_order(self, theirs, texts)
        # Each workbook page, between its manual breaks, printed on one sheet of paper: the
        # print scale fits the tallest of them.
        facts = json.loads(run([sys.executable, FACTS, os.path.join(self.dir, "book.xlsx")])
                           .stdout.decode("utf-8"))
        self.assertGreater(facts["print"]["scale"] or 100, 50)
        count, sizes = pdf_info(os.path.join(self.dir, "lo", "book.pdf"))
        self.assertEqual(count, len(facts["breaks"]) + 1)
        self.assertEqual(sizes, [A4] * count)
        pages = pdf_pages(os.path.join(self.dir, "lo", "book.pdf"))
        for number, page in enumerate(pages, 1):
            self.assertIn("%d/%d" % (number, count), squeeze(page), "the footer")


if __name__ == "__main__":
    if "--libreoffice" in sys.argv:
        sys.argv.remove("--libreoffice")
        unittest.main(defaultTest="LibreOfficeComparison.test_same_texts_as_the_printed_workbook")
    else:
        unittest.main(defaultTest="HeadlessPdf")
