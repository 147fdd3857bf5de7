#!/usr/bin/python3
"""Hostile documents through vitaro --pdf, read back by poppler's pdftotext: every character of
every printed text comes back once, in order, drawn inside the printed frame; no page holds
frames alone; a record's header and roles stay with its first detail line; long role labels
keep the page's scale.

The documents are written here with Python's zipfile, their parts in UTF-8 with a byte order
mark, so that any character fits (the program reads either that or code page 932)."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "app"))
import export_documents as docs  # noqa: E402

PAGE_WIDTH, PAGE_HEIGHT = 595.28, 841.89
FRAME = 15 * 72 / 25.4  # the margin around the printed sheet, points
LOOKALIKES = "青⻘長⻑西⻄黄⻩麦⻨歯⻭亀⻲斉⻫竜⻯巳⺒民⺠戸⼾戶"
SYMBOLS = "・‧～〜／∕｀‵"
BEYOND_BMP = "𠮷野家の𩸽定食"


def utf8_with_bom(text):
    return b"\xef\xbb\xbf" + text.encode("utf-8")


def squeeze(text):
    return re.sub(r"\s+", "", text)


def jis_x_0208_kanji():
    """Every kanji of JIS X 0208 (levels 1 and 2), decoded from its Shift_JIS codes."""
    out = []
    for lead in list(range(0x88, 0xA0)) + list(range(0xE0, 0xEB)):
        for trail in range(0x40, 0xFD):
            if trail == 0x7F:
                continue
            try:
                c = bytes([lead, trail]).decode("shift_jis")
            except UnicodeDecodeError:
                continue
            if "\u4e00" <= c <= "\u9fff":
                out.append(c)
    return "".join(out)


def chunks(text, size):
    return [text[i:i + size] for i in range(0, len(text), size)]


def record(n, details, roles=(1, 6), summary=None):
    r = docs.record(n, roles=roles, details=details)
    if summary is not None:
        r[2] = summary
    return r


class Pdf:
    """A PDF read back: the text of each page in drawing order (pdftotext -raw) without its
    page number, and every word with its box."""

    def __init__(self, path):
        raw = subprocess.run(["pdftotext", "-raw", "-enc", "UTF-8", path, "-"],
                             capture_output=True, check=True, timeout=300).stdout.decode("utf-8")
        pages = raw.split("\f")
        if pages and not pages[-1].strip():
            pages.pop()
        self.pages = []
        self.numbers = []
        for page in pages:
            # In drawing order the page number comes first.
            lines = [line for line in page.splitlines() if line.strip()]
            self.numbers.append(squeeze(lines[0]) if lines else "")
            self.pages.append("\n".join(lines[1:]))
        html = subprocess.run(["pdftotext", "-bbox", "-enc", "UTF-8", path, "-"],
                              capture_output=True, check=True, timeout=300).stdout.decode("utf-8")
        self.words = [(float(a), float(b), float(c), float(d), w) for a, b, c, d, w in re.findall(
            r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
            html)]
        self.flat = squeeze("".join(self.pages))


class HostilePdf(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="vitaro-hostile-pdf-")
        self.addCleanup(shutil.rmtree, self.dir, True)

    def make_pdf(self, name, records, **sheet):
        saved = docs.cp932
        docs.cp932 = utf8_with_bom
        try:
            entries = docs.sheet(records, **sheet)
        finally:
            docs.cp932 = saved
        document = os.path.join(self.dir, name + ".vtr")
        docs.write(document, entries)
        out = os.path.join(self.dir, name + ".pdf")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        done = subprocess.run([os.environ["VITARO_BIN"], "--pdf", document, out], cwd=self.dir,
                              env=env, capture_output=True, timeout=600)
        self.assertEqual(done.returncode, 0, done.stderr.decode("utf-8", "replace"))
        return Pdf(out)

    def check_common(self, pdf):
        """Page numbers in order, text on every page, every word inside the frame (the page
        number under it)."""
        count = len(pdf.pages)
        self.assertEqual(pdf.numbers, ["%d/%d" % (n, count) for n in range(1, count + 1)])
        for n, page in enumerate(pdf.pages, 1):
            self.assertTrue(page.strip(), "page %d holds no text" % n)
        for x1, y1, x2, y2, word in pdf.words:
            self.assertGreaterEqual(x1, FRAME - 1, word)
            self.assertLessEqual(x2, PAGE_WIDTH - FRAME + 1, word)
            self.assertGreaterEqual(y1, FRAME - 5, word)
            if y1 > PAGE_HEIGHT - FRAME:
                self.assertRegex(word, r"^[\d/]+$", "only the page number under the frame")
                self.assertLessEqual(y2, PAGE_HEIGHT, word)
            else:  # a word's box reaches a little past its line, into the descent
                self.assertLessEqual(y2, PAGE_HEIGHT - FRAME + 5, word)

    def assert_in_order(self, pdf, texts):
        at = 0
        for text in texts:
            found = pdf.flat.find(squeeze(text), at)
            self.assertGreaterEqual(found, 0, "missing or out of order: %r" % text[:80])
            at = found + len(squeeze(text))

    def test_hostile_texts_come_back_whole(self):
        """Each case: the record rows and sheet of a document, and the texts that must come
        back, in order."""
        kanji = jis_x_0208_kanji()
        self.assertGreater(len(kanji), 6300)
        tabbed = ["行%d\t東京\tJava\t5年\tC++\t3年\tPython\t2年\tSQL\t4年\t終%d" % (k, k)
                  for k in range(40)]
        letters = "".join(chr(ord("a") + i % 26) for i in range(100000))
        words = " ".join("語%04d" % k for k in range(400))
        # A paragraph longer than a page after 0 to 47 short lines: the page cut falls on
        # each of its lines in turn.
        around_cuts = [record(k + 1, "\r\n".join(["前%d-%d" % (k, i) for i in range(k)] + [words]))
                       for k in range(48)]
        cases = {
            "tabs": ([record(1, "\r\n".join(tabbed))], {},
                     [line.replace("\t", "") for line in tabbed]),
            "lines around page cuts": (around_cuts, {},
                                       [t for k in range(48) for t in ["No.%d" % (k + 1), words]]),
            "long texts in every part": (
                [record(1, words, summary=" ".join("sum%04d" % k for k in range(3000)))],
                {"texts": {"資格.txt": " ".join("資%04d" % k for k in range(6000)),
                           "所有技能.txt": "C++", "自己紹介.txt": words, "職歴.txt": letters}},
                # Word by word: the period beside the summary comes between its lines.
                [letters] + ["資%04d" % k for k in range(6000)] + [words, "概要："] +
                ["sum%04d" % k for k in range(3000)] + [words]),
            "100,000-letter word": ([record(1, letters)], {}, [letters]),
            "every JIS X 0208 kanji": (
                [record(1, "\r\n".join(chunks(kanji, 40) + [LOOKALIKES, SYMBOLS, BEYOND_BMP]))],
                {}, chunks(kanji, 40) + [LOOKALIKES, SYMBOLS, BEYOND_BMP]),
        }
        for name, (records, sheet, texts) in cases.items():
            with self.subTest(name):
                pdf = self.make_pdf(name.replace(" ", "_"), records, **sheet)
                self.check_common(pdf)
                self.assert_in_order(pdf, texts)
                if name == "lines around page cuts":
                    for k in range(400):  # each word once: no line drawn on two pages
                        self.assertEqual(pdf.flat.count("語%04d" % k), 48, k)

    def test_many_detail_lines_fill_every_page(self):
        for lines in (1000, 10000):
            with self.subTest(lines=lines):
                details = ["詳細%05d作業" % k for k in range(lines)]
                pdf = self.make_pdf("lines%d" % lines,
                                    [record(1, "\r\n".join(details)), record(2, "次の案件")])
                self.check_common(pdf)
                self.assert_in_order(pdf, ["No.1"] + details + ["No.2", "次の案件"])
                # A full page of details holds as many lines as fit: 46 at this scale.
                for n, page in enumerate(pdf.pages[2:-2], 3):
                    self.assertGreaterEqual(squeeze(page).count("作業"), 45, "page %d" % n)
                # The record's header and roles on the page of its first detail line.
                first = next(p for p in pdf.pages if "No.1" in p)
                for text in ("2019/04/01/", "調査分析", "製造", "詳細00000作業"):
                    self.assertIn(text, squeeze(first))

    def test_long_role_labels_wrap_and_keep_the_scale(self):
        def title_width(pdf):
            return next(x2 - x1 for x1, _, x2, _, w in pdf.words if w == "職務経歴書")

        short = self.make_pdf("short", [record(1, "詳細", roles=(1,))])
        labels = ["%d番目の役割は要件定義から基本設計までの上流工程" % k for k in range(1, 9)]
        pdf = self.make_pdf("labels", [record(1, "詳細", roles=range(1, 9))],
                            roles=labels + ["担当範囲"])
        self.check_common(pdf)
        self.assert_in_order(pdf, ["No.1"] + labels + ["詳細"])
        self.assertAlmostEqual(title_width(pdf), title_width(short), delta=0.5)


if __name__ == "__main__":
    unittest.main()
