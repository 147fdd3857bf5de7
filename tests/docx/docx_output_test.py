#!/usr/bin/python3
"""vitaro --docx DOC OUT on documents made here with Python's zipfile, read back with
python-docx (every text in reading order, one header table, one row per project under a
repeated heading row) and converted to PDF by LibreOffice headless (a sane page count, every
text in pdftotext); XML that any reader takes, characters it must escape, control characters
left out with a note, and no personal data in the properties of an anonymised copy."""
import os
import re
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

import ooxml_order  # noqa: E402
from xml.etree import ElementTree  # noqa: E402

import docx  # noqa: E402
from docx.oxml.ns import qn  # noqa: E402

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def squeeze(text):
    return re.sub(r"\s+", "", text)


def reading_order(path):
    """The document's texts in order: paragraphs, and tables cell by cell, row by row."""
    document = docx.Document(path)
    texts = []
    for child in document.element.body.iterchildren():
        if child.tag == qn("w:p"):
            texts.append("".join(t.text or "" for t in child.iter(qn("w:t"))))
        elif child.tag == qn("w:tbl"):
            for row in child.iter(qn("w:tr")):
                for cell in row.iter(qn("w:tc")):
                    texts.append("".join(t.text or "" for t in cell.iter(qn("w:t"))))
    return document, "\n".join(texts)


def project(n, details=None, roles=(2, 3)):
    r = docs.record(n, roles=roles, details=details)
    r[2] = "案件%d 開発" % n
    return r


class Docx(pdf.PdfCase):
    def make(self, records, *options, **sheet):
        docs.write(os.path.join(self.dir, "sheet.vtr"), docs.sheet(records, **sheet))
        code, err = self.run_program("--docx", "sheet.vtr", "out", *options)
        self.assertEqual(code, 0, err)
        path = os.path.join(self.dir, "out.docx")
        with zipfile.ZipFile(path) as z:
            self.assertIsNone(z.testzip())
            self.parts = {name: z.read(name) for name in z.namelist()}
        return path, err

    def libreoffice_pages(self, path):
        soffice = os.environ.get("VITARO_SOFFICE")
        if not soffice:
            self.skipTest("LibreOffice is not installed")
        out = os.path.join(self.dir, "lo")
        profile = "file://" + os.path.join(self.dir, "lo-profile")
        subprocess.run([soffice, "--headless", "--norestore", "-env:UserInstallation=" + profile,
                        "--convert-to", "pdf", "--outdir", out, path], capture_output=True,
                       check=True, timeout=300)
        converted = os.path.join(out, os.path.basename(path)[:-5] + ".pdf")
        return pdf.pdf_info(converted)[0], squeeze("".join(pdf.pdf_pages(converted)))

    def test_sheets_of_0_1_8_and_60_projects(self):
        pages = {}
        for count in (0, 1, 8, 60):
            with self.subTest(projects=count):
                records = [project(n, details="詳細%d-1\r\n詳細%d-2" % (n, n))
                           for n in range(1, count + 1)]
                path, _ = self.make(records)
                document, text = reading_order(path)
                expected = ["職務経歴書", "氏名", "山田 太郎", "最寄駅", "東京駅", "最終学歴", "東京大学",
                            "資格", "基本情報技術者", "所有技能", "自己アピール", "職歴", "2020年 退社",
                            "案件内容"]
                for n in range(1, count + 1):
                    expected += ["案件%d 開発" % n, "詳細%d-1" % n, "詳細%d-2" % n]
                pdf.assert_in_order(self, text, expected)
                tables = document.tables
                self.assertEqual(len(tables), 1 if count == 0 else 3)
                self.assertEqual(tables[0].cell(0, 0).text, "氏名", "the header table first")
                if count:
                    block = tables[-1]
                    self.assertEqual(len(block.rows), 1 + count, "a row per project")
                    rows = block._tbl.findall(qn("w:tr"))
                    self.assertIsNotNone(rows[0].find(qn("w:trPr")).find(qn("w:tblHeader")))
                    for row in rows[1:]:
                        self.assertIsNotNone(row.find(qn("w:trPr")).find(qn("w:cantSplit")))
                    self.assertIn("2019年4月", block.cell(1, 1).text)
                    self.assertEqual(block.cell(1, 2).paragraphs[0].runs[0].bold, True)
                section = document.sections[0]
                self.assertEqual((round(section.page_width.mm), round(section.page_height.mm)),
                                 (210, 297))
                self.assertEqual(round(section.left_margin.mm), 15)
                footer = self.parts["word/footer1.xml"].decode()
                self.assertIn("PAGE", footer)
                self.assertIn("NUMPAGES", footer)
                styles = self.parts["word/styles.xml"].decode()
                self.assertIn('w:eastAsia="游ゴシック"', styles)
                if count in (1, 8, 60):
                    pages[count], converted = self.libreoffice_pages(path)
                    for item in expected:
                        self.assertIn(squeeze(item), converted)
        if pages:
            self.assertEqual(pages[1], 1)
            self.assertLessEqual(pages[8], 4)
            self.assertGreater(pages[60], pages[8])
            self.assertLessEqual(pages[60], 30)

    def test_hostile_texts_are_escaped_or_left_out_with_a_note(self):
        hostile = "a & b < c > d \"e\" 'f' ＡＢＣ全角"
        records = [project(1, details=hostile + "\r\n制御\x01文字\x1bあり\ttab"),
                   project(2, details="長い詳細 " * 400)]
        path, err = self.make(records, shown=False)
        self.assertIn("制御文字は除いて", err)
        document, text = reading_order(path)
        self.assertIn(hostile, text)
        self.assertIn("制御文字あり", text)
        self.assertEqual(squeeze(text).count("長い詳細"), 400)
        self.assertNotIn("要件定義", text, "the role columns are hidden with the role group")
        self.assertEqual(len(document.tables[-1].columns), 5)

    def test_every_part_keeps_the_schemas_order(self):
        """Word repairs a part whose elements stand out of the schema's order, which the other
        readers here do not mind: the order is checked on its own, roles shown and hidden."""
        for shown in (True, False):
            with self.subTest(shown=shown):
                self.make([project(1, details="a\r\nb"), project(2, roles=())], shown=shown)
                for name in ("word/document.xml", "word/styles.xml", "word/footer1.xml"):
                    root = ElementTree.fromstring(self.parts[name])
                    self.assertEqual(ooxml_order.problems(root), [], name)

    def test_an_anonymised_copy_keeps_the_person_out_of_the_properties(self):
        path, _ = self.make([project(1)], "--anonymous", "--initials", "Y.T.")
        core = self.parts["docProps/core.xml"].decode()
        app = self.parts["docProps/app.xml"].decode()
        for part in (core, app):
            self.assertNotIn("山田", part)
            self.assertNotIn("creator", part)
        self.assertIn("スキルシート_YT_", core)
        _, text = reading_order(path)
        self.assertNotIn("山田", text)
        self.assertIn("Y.T.", text)

    def test_refusals_as_for_the_pdf(self):
        docs.write(os.path.join(self.dir, "sheet.vtr"), docs.sheet([project(1)]))
        code, err = self.run_program("--docx", "sheet.vtr", "sheet.vtr")
        self.assertEqual(code, 1)
        self.assertIn("開いている経歴書ファイルには出力できません", err)
        os.mkdir(os.path.join(self.dir, "folder.docx"))
        code, _ = self.run_program("--docx", "sheet.vtr", "folder.docx")
        self.assertEqual(code, 1)
        code, _ = self.run_program("--docx", "missing.vtr", "out.docx")
        self.assertEqual(code, 1)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "out.docx")))
        code, _ = self.run_program("--docx", "sheet.vtr")
        self.assertEqual(code, 2)


if __name__ == "__main__":
    unittest.main()
