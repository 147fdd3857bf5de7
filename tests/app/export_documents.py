#!/usr/bin/python3
"""Writes .vtr documents for the headless export's tests and benchmarks with Python's zipfile,
independently of the program: the eleven entries in code page 932, line files ending every
line with CR LF.

    export_documents.py OUT.vtr RECORDS   a sheet with RECORDS project records
"""
import sys
import zipfile

STAMP = (2024, 5, 17, 9, 30, 0)


def cp932(text):
    return text.encode("cp932")


def lines(items):
    return cp932("".join(item + "\r\n" for item in items))


def csv_field(text):
    if any(c in text for c in ',"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def record_line(fields):
    return ",".join(csv_field(f) for f in fields) + "\r\n"


def record(n, roles=(1, 6), details=None):
    """Record n: fixed dates, texts naming n, the given role numbers set."""
    flags = ["-1" if k in roles else "0" for k in range(1, 9)]
    if details is None:
        details = "担当業務%d\r\n設計から試験まで" % n
    return ["2019/04/01/", "2020/03/31/", "案件%d, 改修" % n, "Linux", "C++"] + flags + [details]


def sheet(records=(), header=None, texts=None, tabs=None, fields=None, roles=None,
          shown=True):
    """The entries of a sheet as a dict of name to bytes."""
    header = header or ["職務経歴書", "山田 太郎", "東京都千代田区", "東京駅", "東京大学",
                        "1976/06/19/", "男"]
    texts = texts or {"資格.txt": "基本情報技術者\r\n応用情報技術者", "所有技能.txt": "C++\r\nQt",
                      "自己紹介.txt": "よろしくお願いします。", "職歴.txt": "2000年 入社\r\n2020年 退社"}
    entries = {name: cp932(text) for name, text in texts.items()}
    entries.update({
        "基本登録情報.txt": lines(header),
        "TabName.txt": lines(tabs or ["資格", "所有技能", "案件内容", "自己アピール", "職歴"]),
        "FieldName.txt": lines(fields or ["期間", "概要", "OS", "言語"]),
        "CheckBox.txt": lines(["-1" if shown else "0"]),
        "set.csv": cp932("".join(record_line(r) for r in records)),
        "項目名.txt": lines(roles) if roles else b"",
        "count.ini": lines([str(len(records))]),
    })
    return entries


def write(path, entries):
    with zipfile.ZipFile(path, "w") as z:
        for name, data in entries.items():
            info = zipfile.ZipInfo(name, STAMP)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.flag_bits |= 0x800
            z.writestr(info, data)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    write(argv[1], sheet([record(n) for n in range(1, int(argv[2]) + 1)]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
