#!/usr/bin/python3
"""vitaro --export DOC OUT: exit codes, standard error and the workbook written, on documents
made here with Python's zipfile, run without any display. The program is copied into a
folder of each case's own so its working folder can be seen to go at the end."""
import json
import os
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
DONE = "処理が完了しました"


def facts(path):
    out = subprocess.run([sys.executable, FACTS, path], check=True, capture_output=True)
    return json.loads(out.stdout.decode("utf-8"))


class HeadlessExport(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="vitaro-headless-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.program = os.path.join(self.dir, "vitaro")
        shutil.copy2(os.environ["VITARO_BIN"], self.program)

    def run_export(self, *args):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        done = subprocess.run([self.program, *args], cwd=self.dir, env=env,
                              capture_output=True, timeout=300)
        return done.returncode, done.stderr.decode("utf-8", "replace")

    def document(self, name, entries):
        docs.write(os.path.join(self.dir, name), entries)
        return name

    def assertShutDown(self):
        self.assertFalse(os.path.exists(os.path.join(self.dir, "temp")),
                         "the working folder is removed at the end")

    def test_exports_the_document_without_a_display(self):
        records = [docs.record(1, roles=(1, 6)), docs.record(2, roles=())]
        records[1][2] = '=HYPERLINK("http://example.com")'
        doc = self.document("sheet.vtr", docs.sheet(records, tabs=["免許", "技能", "案件",
                                                                   "自己紹介", "経歴"]))
        code, err = self.run_export("--export", doc, "out.xlsx")
        self.assertEqual(code, 0, err)
        self.assertIn(DONE, err.splitlines())
        self.assertShutDown()

        f = facts(os.path.join(self.dir, "out.xlsx"))
        cells = {k: v["value"] for k, v in f["cells"].items()}
        self.assertEqual(f["sheets"], ["山田 太郎"])
        self.assertEqual(cells["L1"], "職務経歴書")
        self.assertEqual(cells["T3"], "1976年06月19日生")
        self.assertEqual(cells["Z3"], '=DATEDIF("1976-06-19",TODAY(),"Y")&"才"')
        self.assertRegex(f["cells"]["Z3"]["cached"], r"^\d+才$")
        self.assertEqual(cells["AD3"], "男")
        self.assertEqual(cells["B5"], "経歴：")
        self.assertEqual(cells["B6"], "2000年 入社")
        # Work history rows 6-7 (b = 7), qualifications 8-10 (b = 10), skills 11-13 (b = 13),
        # self-presentation heading 15 and block 16-19: the project heading is row 20.
        self.assertEqual(cells["B20"], "案件：")
        self.assertEqual(cells["B21"], "No.1")
        self.assertEqual(cells["G22"], "概要：案件1, 改修")
        self.assertEqual(cells["G25"], "調査分析")
        self.assertEqual(cells["K25"], "製造")
        self.assertEqual(cells["B26"], "担当業務1\r\n設計から試験まで\r\n")
        self.assertEqual(cells["B30"], "No.2")
        self.assertEqual(f["cells"]["G31"], {"type": "s",
                                             "value": '概要：=HYPERLINK("http://example.com")'})
        formulas = sorted(k for k, v in f["cells"].items() if v["type"] != "s")
        self.assertEqual(formulas, ["Z3"])
        self.assertIn("B26:AE29", f["merged"])
        self.assertEqual(f["breaks"], [])

    def test_cells_are_set_in_the_japanese_standard_face(self):
        """Every cell in 游ゴシック with the Japanese character set, as a workbook made on
        Japanese Windows; the title keeps its size, the body is 11 pt."""
        import openpyxl
        doc = self.document("sheet.vtr", docs.sheet([docs.record(1, roles=(1, 6)),
                                                     docs.record(2, roles=())]))
        code, err = self.run_export("--export", doc, "out.xlsx")
        self.assertEqual(code, 0, err)
        book = openpyxl.load_workbook(os.path.join(self.dir, "out.xlsx"))
        standard = book._fonts[0]
        self.assertEqual((standard.name, standard.charset, standard.sz), ("游ゴシック", 128, 11))
        sizes = {}
        for row in book.active.iter_rows():
            for cell in row:
                if cell.value not in (None, ""):
                    self.assertEqual((cell.font.name, cell.font.charset), ("游ゴシック", 128),
                                     cell.coordinate)
                    sizes[cell.coordinate] = cell.font.sz
        self.assertEqual(sizes.pop("L1"), 20)
        self.assertEqual(set(sizes.values()), {11})

    def test_messages_go_to_standard_error_with_line_breaks(self):
        header = ["職務経歴書", "山田.太郎", "", "", "", "1976/06/19/", "女"]
        doc = self.document("sheet.vtr", docs.sheet(header=header))
        code, err = self.run_export("--export", doc, "out.xlsx")
        self.assertEqual(code, 0, err)
        self.assertIn("名前欄に不正な文字が入力されました:\n以下の不正文字列：山田.太郎\n"
                      "修正語の文字列:\n山田 太郎\n", err)
        self.assertEqual(facts(os.path.join(self.dir, "out.xlsx"))["sheets"], ["山田 太郎"])

    def test_name_without_extension_gets_xlsx(self):
        doc = self.document("sheet.vtr", docs.sheet())
        code, err = self.run_export("--export", doc, "plain")
        self.assertEqual(code, 0, err)
        self.assertTrue(os.path.isfile(os.path.join(self.dir, "plain.xlsx")))

    def test_counter_that_disagrees_with_the_records_is_made_to_agree(self):
        # The export prints every record of the table, as the window then lets the user reach
        # them all; the notice is printed once.
        for count in ("1", "5", "x"):
            with self.subTest(count=count):
                entries = docs.sheet([docs.record(n) for n in range(1, 4)])
                entries["count.ini"] = docs.lines([count])
                doc = self.document("sheet.vtr", entries)
                code, err = self.run_export("--export", doc, "out.xlsx")
                self.assertEqual(code, 0, err)
                notices = [line for line in err.splitlines() if "経歴の件数" in line]
                self.assertEqual(len(notices), 1, err)
                self.assertIn("3件の経歴に合わせて開きました。", notices[0])
                cells = {k: v["value"] for k, v in facts(os.path.join(self.dir, "out.xlsx"))
                         ["cells"].items()}
                numbers = sorted(v for v in cells.values() if str(v).startswith("No."))
                self.assertEqual(numbers, ["No.1", "No.2", "No.3"])

    def test_workbook_that_exists_is_replaced(self):
        doc = self.document("sheet.vtr", docs.sheet([docs.record(1)]))
        with open(os.path.join(self.dir, "out.xlsx"), "wb") as f:
            f.write(b"an older workbook")
        code, err = self.run_export("--export", doc, "out.xlsx")
        self.assertEqual(code, 0, err)
        self.assertNotIn("上書きしますか", err)
        self.assertEqual(facts(os.path.join(self.dir, "out.xlsx"))["sheets"], ["山田 太郎"])

    def test_missing_document_fails_with_its_reason(self):
        code, err = self.run_export("--export", "missing.vtr", "out.xlsx")
        self.assertEqual(code, 1)
        self.assertIn("missing.vtr", err)
        self.assertNotIn(DONE, err)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "out.xlsx")))
        self.assertShutDown()

    def test_document_that_is_no_zip_fails(self):
        with open(os.path.join(self.dir, "broken.vtr"), "wb") as f:
            f.write(b"this is not a zip archive")
        code, err = self.run_export("--export", "broken.vtr", "out.xlsx")
        self.assertEqual(code, 1)
        self.assertIn("ZIP", err)
        self.assertNotIn(DONE, err)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "out.xlsx")))

    def test_unwritable_workbook_fails_and_leaves_nothing(self):
        doc = self.document("sheet.vtr", docs.sheet([docs.record(1)]))
        os.mkdir(os.path.join(self.dir, "folder.xlsx"))
        for out in ("no/such/folder/out.xlsx", "folder.xlsx"):
            with self.subTest(out=out):
                code, err = self.run_export("--export", doc, out)
                self.assertEqual(code, 1, err)
                self.assertIn(os.path.basename(out), err)
                self.assertNotIn(DONE, err)
                self.assertShutDown()
        self.assertEqual(os.listdir(os.path.join(self.dir, "folder.xlsx")), [])

    def test_wrong_arguments_and_help(self):
        code, err = self.run_export("--export", "only-one.vtr")
        self.assertEqual(code, 2)
        self.assertIn("--export", err)
        done = subprocess.run([self.program, "--help"], capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 0)
        self.assertIn("--export 文書.vtr 出力.xlsx", done.stdout.decode("utf-8"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
