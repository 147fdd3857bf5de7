#!/usr/bin/python3
"""--export, --pdf and --skills open the document into the sheet model and need no window:
they run where no platform plugin can be loaded at all (--pdf chooses the offscreen one
itself), and give the same workbook, pages and totals as before."""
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


class HeadlessWithoutPlatform(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="vitaro-model-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.program = os.path.join(self.dir, "vitaro")
        shutil.copy2(os.environ["VITARO_BIN"], self.program)
        records = [docs.record(n, roles=(1, 6)) for n in range(1, 6)]
        docs.write(os.path.join(self.dir, "sheet.vtr"), docs.sheet(records))
        # No display, a platform that does not exist, and no folder to load plugins from.
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        self.env["QT_QPA_PLATFORM"] = "nonexistent"
        empty = os.path.join(self.dir, "no-plugins")
        os.mkdir(empty)
        self.env["HOME"] = os.path.join(self.dir, "home")

        self.no_plugins = dict(self.env, QT_PLUGIN_PATH=empty, QT_QPA_PLATFORM_PLUGIN_PATH=empty)

    def run_program(self, env, *args):
        done = subprocess.run([self.program, *args], cwd=self.dir, env=env,
                              capture_output=True, timeout=300)
        return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace")

    def test_export_runs_without_any_platform_plugin(self):
        code, _, err = self.run_program(self.no_plugins, "--export", "sheet.vtr", "out.xlsx")
        self.assertEqual(code, 0, err)
        self.assertIn("処理が完了しました", err.splitlines())
        self.assertTrue(os.path.isfile(os.path.join(self.dir, "out.xlsx")))
        self.assertFalse(os.path.exists(os.path.join(self.dir, "temp")))

    def test_skills_runs_without_any_platform_plugin(self):
        code, out, err = self.run_program(self.no_plugins, "--skills", "sheet.vtr")
        self.assertEqual(code, 0, err)
        lines = out.decode("utf-8").splitlines()
        self.assertEqual(lines[0], "区分,項目,経験月数,経験年数,案件数,最終年月")
        self.assertGreater(len(lines), 1)

    def test_pdf_runs_on_the_platform_it_chooses(self):
        code, _, err = self.run_program(self.env, "--pdf", "sheet.vtr", "out.pdf")
        self.assertEqual(code, 0, err)
        with open(os.path.join(self.dir, "out.pdf"), "rb") as f:
            self.assertTrue(f.read(5).startswith(b"%PDF-"))
        self.assertFalse(os.path.exists(os.path.join(self.dir, "temp")))

    def test_a_document_that_cannot_be_opened_fails_with_its_reason(self):
        with open(os.path.join(self.dir, "bad.vtr"), "wb") as f:
            f.write(b"not a document")
        for args in (("--export", "bad.vtr", "out.xlsx"), ("--skills", "bad.vtr")):
            code, out, err = self.run_program(self.no_plugins, *args)
            self.assertEqual(code, 1, args)
            self.assertIn("経歴書ファイルを読み込めません", err)
            self.assertEqual(out, b"")
            self.assertFalse(os.path.exists(os.path.join(self.dir, "out.xlsx")))


if __name__ == "__main__":
    unittest.main()
