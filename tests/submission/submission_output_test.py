#!/usr/bin/python3
"""vitaro --pdf and --export with --layout submission on documents made here with Python's
zipfile: the PDF read back with poppler's tools, the workbook with openpyxl. Every text in
reading order, periods and their lengths, the totals table, each project on one page unless
it is taller than a page, 「i / N」 on every page, and a workbook that holds the same cells and
breaks its pages where the PDF does."""
import datetime
import os
import re
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
APP = os.path.join(HERE, "..", "app")
sys.dont_write_bytecode = True
sys.path.insert(0, APP)
import export_documents as docs  # noqa: E402
import headless_pdf_test as pdf  # noqa: E402

import openpyxl  # noqa: E402

TODAY = datetime.date.today()
ROLES = ["要件定義", "基本設計", "詳細設計", "製造", "単体試験", "結合試験", "総合試験", "運用保守",
         "担当工程"]


def squeeze(text):
    return re.sub(r"\s+", "", text)


def age(birth):
    years = TODAY.year - birth.year
    if (TODAY.month, TODAY.day) < (birth.month, birth.day):
        years -= 1
    return "%d歳" % years


def project(n, start="2019/04/01/", end="2021/03/31/", details=None, roles=(2, 3, 4)):
    record = docs.record(n, roles=roles, details=details)
    record[0], record[1] = start, end
    record[2] = "案件%d 取引システム開発" % n
    record[3] = "Linux%d、Oracle" % n
    record[4] = "Java%d" % n
    return record


def raw_text(path):
    """The PDF's text in the order it was drawn: box by box, each box's lines together."""
    return subprocess.run(["pdftotext", "-raw", "-enc", "UTF-8", path, "-"], capture_output=True,
                          check=True, timeout=300).stdout.decode("utf-8")


def cells_in_order(path):
    """The workbook's texts row by row, and the sheet."""
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    texts = [str(c.value) for row in sheet.iter_rows() for c in row if c.value not in (None, "")]
    return texts, sheet


class Submission(pdf.PdfCase):
    """A copy of the program in a temporary folder (setUp), run without a display
    (run_program), as for the PDF of the workbook layout."""

    def outputs(self, records, *options, utf8=False, **sheet):
        """The submitted PDF and workbook of a sheet: their pages' texts and cells. utf8: every
        entry in UTF-8 with a byte order mark, for characters code page 932 lacks."""
        saved = docs.cp932
        if utf8:
            docs.cp932 = lambda text: b"\xef\xbb\xbf" + text.encode("utf-8")
        try:
            entries = docs.sheet(records, **sheet)
        finally:
            docs.cp932 = saved
        docs.write(os.path.join(self.dir, "sheet.vtr"), entries)
        for option, out in (("--pdf", "out.pdf"), ("--export", "out.xlsx")):
            code, err = self.run_program(option, "sheet.vtr", out, "--layout", "submission",
                                         *options)
            self.assertEqual(code, 0, err)
        pages = pdf.pdf_pages(os.path.join(self.dir, "out.pdf"))
        count, sizes = pdf.pdf_info(os.path.join(self.dir, "out.pdf"))
        self.assertEqual(len(pages), count)
        self.assertEqual(sizes, [pdf.A4] * count)
        for number, page in enumerate(pages, 1):
            lines = [line.strip() for line in page.splitlines() if line.strip()]
            self.assertGreater(len(lines), 1, "page %d is empty" % number)
            self.assertEqual(squeeze(lines[-1]), "%d/%d" % (number, count), "the page number")
        cells, workbook = cells_in_order(os.path.join(self.dir, "out.xlsx"))
        self.drawn = raw_text(os.path.join(self.dir, "out.pdf"))
        return pages, cells, workbook

    def expect_in_order(self, pages, cells, texts):
        """In the order drawn in the PDF and in the workbook's rows."""
        del pages
        pdf.assert_in_order(self, self.drawn, texts)
        pdf.assert_in_order(self, "".join(cells), texts)

    def expect_whole(self, pages, marks, tall=()):
        """Each project (named by its marks) on exactly one page, unless it is tall."""
        for n, mark in marks.items():
            found = re.compile(re.escape(mark) + r"(?!\d)")
            holding = [i for i, page in enumerate(pages)
                       if any(found.search(squeeze(line)) for line in page.splitlines())]
            if n in tall:
                self.assertGreater(len(holding), 1, "project %d is taller than a page" % n)
            else:
                self.assertEqual(len(holding), 1, "project %d is cut across pages" % n)

    def test_sheets_of_0_1_8_and_60_projects(self):
        for count in (0, 1, 8, 60):
            with self.subTest(projects=count):
                records = [project(n, details="担当%d-1 設計\r\n担当%d-2 試験" % (n, n))
                           for n in range(1, count + 1)]
                pages, cells, sheet = self.outputs(records, roles=ROLES)
                texts = ["職務経歴書", "氏名", "山田 太郎", "年齢", age(datetime.date(1976, 6, 19)),
                         "性別", "男", "最寄駅", "東京駅", "最終学歴", "東京大学", "資格",
                         "基本情報技術者", "所有技能", "自己アピール", "よろしくお願いします。",
                         "職歴", "2020年 退社"]
                if count:
                    texts += ["技術要素・経験年数", "区分", "項目", "経験年数", "最終年月",
                              "OS", "Linux1", "2年0ヶ月", "2021/03", "言語", "Java1",
                              "担当範囲", "基本設計"]
                texts += ["案件内容"]
                if count:
                    texts += ["No.", "期間", "業務内容", "OS", "言語"] + ROLES[8:] + ROLES[:8]
                for n in range(1, count + 1):
                    texts += [str(n), "2019年4月～2021年3月（2年0ヶ月）", "案件%d 取引システム開発" % n,
                              "Linux%d、Oracle" % n, "Java%d" % n, "担当%d-1 設計" % n,
                              "担当%d-2 試験" % n]
                self.expect_in_order(pages, cells, texts)
                flat = squeeze("".join(pages))
                self.assertNotIn("東京都千代田区", flat, "the address only when asked")
                self.assertEqual(flat.count("○"), 3 * count)
                self.expect_whole(pages, {n: "担当%d-2試験" % n for n in range(1, count + 1)})
                # The workbook: A4 portrait fitted to the width within margins of 15 mm, the
                # page number in the footer, its pages cut where the PDF's are.
                setup = sheet.page_setup
                self.assertEqual(setup.paperSize, 9)
                self.assertEqual(setup.orientation, "portrait")
                self.assertIn(setup.fitToWidth, (None, 1))  # 1 is the format's default
                self.assertEqual(setup.fitToHeight, 0)
                self.assertTrue(sheet.sheet_properties.pageSetUpPr.fitToPage)
                self.assertAlmostEqual(sheet.page_margins.left, 15 / 25.4, places=3)
                self.assertEqual(sheet.oddFooter.center.text, "&P / &N")
                self.assertEqual(len(sheet.row_breaks.brk) + 1, len(pages))
                self.assertEqual(sheet.print_title_rows is not None, count > 0)
                self.assertEqual(sheet["A1"].font.name, "游ゴシック")
                self.assertTrue(sheet["A1"].font.b)

    def test_a_running_project_ends_now_and_invalid_dates_show_as_typed(self):
        start = TODAY.replace(day=1) - datetime.timedelta(days=400)
        months = (TODAY.year - start.year) * 12 + TODAY.month - start.month + 1
        records = [project(1, start=start.strftime("%Y/%m/%d/"), end="2099/12/31/"),
                   project(2, start="2010/13/45/", end="")]
        pages, cells, _ = self.outputs(records)
        running = "%d年%d月～現在（%d年%dヶ月）" % (start.year, start.month, months // 12, months % 12)
        self.expect_in_order(pages, cells, [running, "2010/13/45～"])

    def test_a_project_taller_than_a_page_splits_between_lines(self):
        tall = "\r\n".join("詳細2-%d 作業" % k for k in range(1, 91))
        records = [project(1), project(2, details=tall), project(3)]
        pages, cells, _ = self.outputs(records)
        self.expect_in_order(pages, cells, ["詳細2-%d作業" % k for k in range(1, 91)])
        self.expect_whole(pages, {k: "詳細2-%d作業" % k for k in range(1, 91)})
        self.expect_whole(pages, {1: "担当業務1", 3: "担当業務3"})
        first = [i for i, p in enumerate(pages) if "詳細2-1作業" in squeeze(p)]
        last = [i for i, p in enumerate(pages) if "詳細2-90作業" in squeeze(p)]
        self.assertLess(first, last, "the tall project goes on to the next page")

    def test_long_header_texts_roles_hidden_and_the_address_asked_for(self):
        name = "寿限無寿限無五劫の擦り切れ海砂利水魚の水行末雲来末風来末食う寝る処に住む処" * 2
        school = "国立大学法人 東京科学技術大学大学院 情報理工学研究科 数理・計算科学専攻 博士後期課程 単位取得退学"
        header = ["とても長い表題のスキルシート（ソフトウェアエンジニア向け・2026年版）", name,
                  "東京都千代田区丸の内一丁目", "JR中央線・総武線 御茶ノ水駅 徒歩5分", school,
                  "1990/05/15/", "女"]
        records = [project(n, roles=tuple(range(1, 9))) for n in range(1, 4)]
        pages, cells, _ = self.outputs(records, "--address", header=header, shown=False,
                                       roles=ROLES)
        self.expect_in_order(pages, cells, [header[0], name, age(datetime.date(1990, 5, 15)),
                                            "女", header[3], school, "住所", header[2]])
        flat = squeeze("".join(pages))
        self.assertNotIn("要件定義", flat, "the role columns are hidden with the role group")
        self.assertNotIn("○", flat)

    def test_every_character_comes_back(self):
        # Kept as typed (unlike the workbook layout's export): the characters a spreadsheet
        # once read as formulas, a tab, a radical beside its ideograph, and one outside the BMP.
        hostile = "=SUM(A1)@x%[]\\|;<>\t青⻘ 𠮷野家 ～〜"
        records = [project(1, details=hostile)]
        records[0][2] = "約30%短縮 user@example.com"
        pages, cells, _ = self.outputs(records, utf8=True,
                                       texts={"資格.txt": hostile, "所有技能.txt": "",
                                              "自己紹介.txt": "", "職歴.txt": ""})
        self.assertIn(hostile, cells)
        self.assertIn("約30%短縮 user@example.com", cells)
        flat = squeeze("".join(pages))
        for text in ("=SUM(A1)@x%[]\\|;<>", "青⻘", "𠮷野家", "～〜", "約30%短縮user@example.com"):
            self.assertEqual(flat.count(text), 2 if text != "約30%短縮user@example.com" else 1,
                             text)

    def test_refusals(self):
        docs.write(os.path.join(self.dir, "sheet.vtr"), docs.sheet([docs.record(1)]))
        for args in (["--pdf", "sheet.vtr", "o.pdf", "--layout", "fancy"],
                     ["--skills", "sheet.vtr", "--layout", "submission"],
                     ["--pdf", "sheet.vtr", "o.pdf", "--address"],
                     ["--export", "sheet.vtr", "o.xlsx", "--layout"]):
            with self.subTest(args=args):
                code, err = self.run_program(*args)
                self.assertEqual(code, 2, err)
                self.assertFalse(os.path.exists(os.path.join(self.dir, "o.pdf")))
        code, err = self.run_program("--pdf", "sheet.vtr", "sheet.vtr", "--layout", "submission")
        self.assertEqual(code, 1)
        self.assertIn("開いている経歴書ファイルには出力できません", err)


if __name__ == "__main__":
    unittest.main()
