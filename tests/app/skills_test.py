#!/usr/bin/python3
"""vitaro --skills DOC: the table printed on standard output, compared with the totals worked
out here independently, from sets of calendar months, on documents made with Python's
zipfile."""
import csv
import datetime
import io
import os
import random
import shutil
import subprocess
import sys
import tempfile
import unicodedata
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
import export_documents as docs  # noqa: E402

HEADING = ["区分", "項目", "経験月数", "経験年数", "案件数", "最終年月"]
SEPARATORS = set("、，,／/・､･\r\n")
ROLE_LABELS = ["要件定義", "業務管理", "基本設計", "機能設計", "詳細設計", "実装", "試験",
               "訓練・教育"]


def split_items(text):
    items, depth, current = [], 0, ""
    for ch in text:
        if ch in "(（":
            depth += 1
        elif ch in ")）":
            depth = max(0, depth - 1)
        elif depth == 0 and ch in SEPARATORS:
            items.append(current)
            current = ""
            continue
        current += ch
    items.append(current)
    return [i.strip() for i in items if i.strip()]


def key(item):
    return unicodedata.normalize("NFKC", item).casefold().strip()


def months(start, end):
    """The set of (year, month) from start's month to end's, both included."""
    out = set()
    y, m = start.year, start.month
    while (y, m) <= (end.year, end.month):
        out.add((y, m))
        y, m = (y + 1, 1) if m == 12 else (y, m + 1)
    return out


def parse_date(text):
    y, m, d = (int(p) for p in text.strip("/").split("/"))
    return datetime.date(y, m, d)


def expected_table(records, kinds, role_labels):
    """The rows vitaro must print, in its order: longest first, then kind, then first seen."""
    items = {}  # (kind index, key) -> facts

    def add(kind, k, spelling, month_set, record_no):
        entry = items.setdefault((kind, k), {"order": len(items), "spellings": [],
                                             "months": set(), "records": set()})
        entry["spellings"].append(spelling)
        entry["months"] |= month_set
        entry["records"].add(record_no)

    for no, rec in enumerate(records):
        start, end = parse_date(rec[0]), parse_date(rec[1])
        if end < start:
            continue
        covered = months(start, end)
        for kind, text in ((0, rec[3]), (1, rec[4])):
            seen = set()
            for item in split_items(text):
                k = key(item)
                if k and k not in seen:
                    seen.add(k)
                    add(kind, k, item, covered, no)
        for role in range(8):
            if rec[5 + role] == "-1":
                add(2, str(role), role_labels[role], covered, no)

    rows = []
    for (kind, _), e in items.items():
        counts = {}
        for s in e["spellings"]:
            counts[s] = counts.get(s, 0) + 1
        shown = max(counts, key=lambda s: (counts[s], -e["spellings"].index(s)))
        n = len(e["months"])
        last = max(e["months"])
        rows.append(((-n, kind, e["order"]),
                     [kinds[kind], shown, str(n), "%d年%dヶ月" % (n // 12, n % 12),
                      str(len(e["records"])), "%04d/%02d" % last]))
    rows.sort(key=lambda r: r[0])
    return [HEADING] + [r[1] for r in rows]


POOL = ["Java", "ｊａｖａ", "JAVA", "Linux", "ＬＩＮＵＸ", "linux", "Java（Spring, MyBatis）",
        "Java(Spring, MyBatis)", "Oracle", "C#", "Ｃ＃", "Windows Server", "AWS", "ｶﾀｶﾅ",
        "カタカナ", "Python (Django/Flask)", "PostgreSQL", " Go ", "TypeScript"]
SEPARATOR_TEXTS = ["、", "，", ",", "／", "/", "・", "､", "･", "\r\n", " , "]


def field(rng):
    chosen, keys = [], set()
    for item in rng.sample(POOL, rng.randint(0, 4)):
        if key(item) not in keys:
            keys.add(key(item))
            chosen.append(item)
    text = ""
    for i, item in enumerate(chosen):
        text += (rng.choice(SEPARATOR_TEXTS) if i else "") + item
    return text


def random_record(rng, n):
    start = datetime.date(2010, 1, 1) + datetime.timedelta(days=rng.randint(0, 5000))
    kind = rng.random()
    if kind < 0.1:
        end = start - datetime.timedelta(days=rng.randint(1, 40))  # end before start
    elif kind < 0.2:
        end = start  # one day
    else:
        end = start + datetime.timedelta(days=rng.randint(0, 1500))
    roles = [r for r in range(1, 9) if rng.random() < 0.3]
    rec = docs.record(n, roles=roles)
    rec[0] = start.strftime("%Y/%m/%d/")
    rec[1] = end.strftime("%Y/%m/%d/")
    rec[3] = field(rng)
    rec[4] = field(rng)
    return rec


class Skills(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="vitaro-skills-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.program = os.path.join(self.dir, "vitaro")
        shutil.copy2(os.environ["VITARO_BIN"], self.program)

    def skills(self, entries):
        docs.write(os.path.join(self.dir, "sheet.vtr"), entries)
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        done = subprocess.run([self.program, "--skills", "sheet.vtr"], cwd=self.dir, env=env,
                              capture_output=True, timeout=300)
        return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8", "replace")

    def table(self, out):
        return list(csv.reader(io.StringIO(out, newline="")))

    def test_random_sheets_match_month_sets(self):
        for seed in (1, 2, 3):
            with self.subTest(seed=seed):
                rng = random.Random(seed)
                records = [random_record(rng, n) for n in range(1, 61)]
                entries = docs.sheet(records, fields=["期間", "概要", "環境", "使用言語"],
                                     roles=ROLE_LABELS + ["担当"])
                code, out, err = self.skills(entries)
                self.assertEqual(code, 0, err)
                self.assertTrue(out.endswith("\n"))
                self.assertNotIn("\r", out)
                expected = expected_table(records, ["環境", "使用言語", "担当範囲"], ROLE_LABELS)
                self.assertGreater(len(expected), 15)
                self.assertEqual(self.table(out), expected)

    def test_one_project_of_a_year(self):
        rec = docs.record(1, roles=(6,))
        rec[0], rec[1], rec[3], rec[4] = "2020/04/01/", "2021/03/31/", "", "Java"
        code, out, err = self.skills(docs.sheet([rec]))
        self.assertEqual(code, 0, err)
        self.assertEqual(out, "区分,項目,経験月数,経験年数,案件数,最終年月\n"
                              "言語,Java,12,1年0ヶ月,1,2021/03\n"
                              "担当範囲,製造,12,1年0ヶ月,1,2021/03\n")

    def test_hostile_items_neither_run_in_a_spreadsheet_nor_reach_the_terminal(self):
        rec = docs.record(1, roles=())
        rec[0], rec[1] = "2020/04/01/", "2021/03/31/"
        rec[3] = "=1+2、@SUM(1)"
        rec[4] = "\x1b]0;owned\x07Java、-cmd、+x"
        code, out, err = self.skills(docs.sheet([rec]))
        self.assertEqual(code, 0, err)
        self.assertNotIn("\x1b", out)
        self.assertNotIn("\x07", out)
        facts = ["12", "1年0ヶ月", "1", "2021/03"]
        rows = self.table(out)
        self.assertEqual(rows[0], HEADING)
        self.assertEqual(sorted(rows[1:]), sorted([
            ["OS", "'=1+2"] + facts,
            ["OS", "'@SUM(1)"] + facts,
            ["言語", "\\x1b]0;owned\\x07Java"] + facts,
            ["言語", "'-cmd"] + facts,
            ["言語", "'+x"] + facts,
        ]))

    def test_a_sheet_without_records_prints_the_heading(self):
        code, out, err = self.skills(docs.sheet([]))
        self.assertEqual(code, 0, err)
        self.assertEqual(out, "区分,項目,経験月数,経験年数,案件数,最終年月\n")

    def test_a_missing_document_fails(self):
        env = dict(os.environ)
        done = subprocess.run([self.program, "--skills", "missing.vtr"], cwd=self.dir, env=env,
                              capture_output=True, timeout=300)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, b"")
        self.assertNotEqual(done.stderr, b"")


if __name__ == "__main__":
    unittest.main()
