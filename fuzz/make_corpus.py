#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/<target>/.

Run it again after changing it; its output is committed. Every seed stays under 4 KiB.
"""
import io
import pathlib
import shutil
import struct
import warnings
import zipfile

warnings.filterwarnings("ignore", "Duplicate name")

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = HERE / "corpus"
CRLF = "\r\n"


def cp932(text):
    return text.encode("cp932")


def lines_file(lines):
    return cp932("".join(line + CRLF for line in lines))


def quote(field):
    if any(c in field for c in ',"\r\n'):
        return '"' + field.replace('"', '""') + '"'
    return field


def table(rows):
    return "".join(",".join(quote(f) for f in row) + CRLF for row in rows)


def record(summary, details, roles=(), start="2019/04/01/", end="2020/03/31/"):
    flags = ["-1" if k + 1 in roles else "0" for k in range(8)]
    return [start, end, summary, "Linux", "C++"] + flags + [details]


RECORDS = [
    record("在庫管理システム, 改修", "設計\r\n製造", roles=(1, 6)),
    record('顧客 "A" 向け', "テスト", roles=(2,)),
    record("移行", "", start="2021/1/5", end="2021/12/31/"),
]


def zip_bytes(entries):
    """entries: (name, bytes) or (ZipInfo, bytes); fixed times so the output never changes."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            info = name if isinstance(name, zipfile.ZipInfo) else zipfile.ZipInfo(name)
            info.date_time = (2024, 5, 17, 9, 30, 0)
            info.compress_type = info.compress_type or zipfile.ZIP_DEFLATED
            z.writestr(info, data)
    return out.getvalue()


def sheet_entries(records=(), qualifications="", header=None, counter=None):
    header = header or [" ", " ", " ", " ", " ", "2024/05/17/", ""]
    return [
        ("資格.txt", cp932(qualifications)),
        ("所有技能.txt", b""),
        ("自己紹介.txt", b""),
        ("職歴.txt", b""),
        ("基本登録情報.txt", lines_file(header)),
        ("TabName.txt", lines_file(["資格", "所有技能", "案件内容", "自己アピール", "職歴"])),
        ("FieldName.txt", lines_file(["期間", "概要", "環境", "言語"])),
        ("CheckBox.txt", lines_file(["-1"])),
        ("set.csv", cp932(table(records))),
        ("項目名.txt", b""),
        ("count.ini", lines_file([str(len(records) if counter is None else counter)])),
    ]


def symlink(name):
    info = zipfile.ZipInfo(name)
    info.create_system = 3
    info.external_attr = (0o120777 << 16)
    return info


def stored(name):
    info = zipfile.ZipInfo(name)
    info.compress_type = zipfile.ZIP_STORED
    return info


def documents():
    header = ["職務経歴書", "山田 太郎", "東京都", "新宿", "大学", "1976/06/19/", "男"]
    three = sheet_entries(RECORDS, "基本情報技術者\r\nTOEIC", header)
    return {
        "new_sheet.vtr": zip_bytes(sheet_entries()),
        "three_records.vtr": zip_bytes(three),
        "marked_texts.vtr": zip_bytes([
            ("資格.txt", b"\xef\xbb\xbf" + "一行目\r\n二行目".encode()),
            ("所有技能.txt", b"\xff\xfe" + "C++\rQt\n".encode("utf-16-le")),
            ("自己紹介.txt", b"\xfe\xff" + "自己".encode("utf-16-be")),
            ("基本登録情報.txt", lines_file(header[:4])),
            ("count.ini", lines_file(["3", "x"])),
            ("set.csv", b"\xef\xbb\xbf" + table(RECORDS).encode()),
        ]),
        "hostile_names.vtr": zip_bytes([
            ("../outside.txt", b"x"),
            ("/absolute.txt", b"x"),
            ("a\\b.txt", b"x"),
            ("C:drive.txt", b"x"),
            ("sub/dir/count.ini", b"1\r\n"),
            ("sub", b"file where a folder is"),
            (symlink("set.csv"), b"/etc/passwd"),
            ("count.ini", lines_file(["2"])),
            ("count.ini", lines_file(["1"])),
            (stored("set.csv"), cp932(table(RECORDS[:1]))),
        ]),
        "bad_counter.vtr": zip_bytes(sheet_entries(RECORDS[:2], counter="2147483647")),
        "broken_table.vtr": zip_bytes([
            ("set.csv", b'2019/04/01/,"open quote,\r\nx"y",\r\n' + b"\x81\r\n"),
            ("count.ini", b"-1\r\n"),
            ("基本登録情報.txt", lines_file(["a", "b", "c", "d", "e", "1976/13/40/", "女"])),
        ]),
        "empty.vtr": zip_bytes([]),
    }


def utf8(text):
    return b"\xef\xbb\xbf" + text.encode("utf-8")


def pdf_documents():
    """Documents whose texts are hard to print: UTF-8 parts, so that any character fits."""
    header = ["職務経歴書", "山田 太郎", "東京都", "新宿", "大学", "1976/06/19/", "男"]
    lookalikes = "青⻘長⻑西⻄戸⼾戶・‧～〜／∕｀‵𠮷𩸽"
    tabbed = "\r\n".join("行%d\tJava\t5年\tC++\t3年" % k for k in range(12))
    long_lines = "\r\n".join("詳細%d 作業" % k for k in range(300))
    labels = ["%d番目の役割は要件定義から基本設計までの上流工程" % k for k in range(1, 9)]
    every_role = tuple(range(1, 9))

    def document(records, roles=None, qualifications=""):
        entries = dict(sheet_entries((), "", header))
        entries["set.csv"] = utf8(table(records))
        entries["count.ini"] = lines_file([str(len(records))])
        entries["資格.txt"] = utf8(qualifications)
        if roles:
            entries["項目名.txt"] = utf8("".join(r + CRLF for r in roles))
        return zip_bytes(list(entries.items()))

    return {
        "three_records.vtr": zip_bytes(sheet_entries(RECORDS, "基本情報技術者\r\nTOEIC", header)),
        "tabs_and_lookalikes.vtr": document([record("概要\t" + lookalikes, tabbed, roles=(1, 6))],
                                            qualifications=lookalikes + "\t" + lookalikes),
        "long_details.vtr": document([record("長い詳細", long_lines), record("次", "一行")]),
        "long_word.vtr": document([record("語", "a" * 20000)], qualifications="b" * 20000),
        "long_roles.vtr": document([record("役割", "詳細", roles=every_role)],
                                   roles=labels + ["担当範囲"]),
    }


def tables():
    rows = table(RECORDS)
    return {
        "records.csv": cp932(rows),
        "utf8_mark.csv": b"\xef\xbb\xbf" + (rows + "𠮷,é\r\n").encode(),
        "utf16le_mark.csv": b"\xff\xfe" + rows.encode("utf-16-le"),
        "utf16be_mark.csv": b"\xfe\xff" + rows.encode("utf-16-be"),
        "quotes.csv": b'a"b,"c""d","e\r\nf"g\rh,i\n"unterminated,\r\n',
        "ragged.csv": b"1\r\n1,2,3\r\n\r\n,,\r\n" + b"," * 300 + b"x\r\n",
        "invalid_cp932.csv": b"\x81\x39,\xa0\xfd\xfe\xff,\x82\r\n\x88\x9f,x\r\n",
        "empty.csv": b"",
    }


def line_inputs():
    return {
        "counter.ini": b"0\r\n",
        "counter_lines.ini": b"3\r\nx\r\n",
        "counter_signs.ini": b"-12\r\n+7\r\n007\r\n2147483648\r\n",
        "header.txt": lines_file(["職務経歴書", "山田", " ", "1976/06/19/", "1976/6/9", "2019/04/01/ "]),
        "line_ends.txt": b"a\r\nb\rc\nd\r\r\ne",
        "utf8_mark.txt": b"\xef\xbb\xbf\xef\xbb\xbf" + "二重の印\r\n".encode(),
        "utf16_marks.txt": b"\xfe\xff" + "一\r\n二".encode("utf-16-be"),
        "role_flags.txt": b"-1\r\n0\r\n1\r\nTRUE\r\n\r\n",
        "cp932_one_way.txt": cp932("～－∥¬") + b"\x81\x60\x81\x7c\x87\x40\xed\x40\xfa\x40",
    }


SEP = b"\x1e"


def utf16_piece(units):
    return b"\x01" + b"".join(struct.pack("<H", u) for u in units)


def export_input(texts, records, control=b"\x00\x05\x12\x4c"):
    pieces = [control] + [t if isinstance(t, bytes) else t.encode() for t in texts]
    for rec in records:
        pieces += [f if isinstance(f, bytes) else f.encode() for f in rec]
    return SEP.join(pieces)


SHEET = ["職務経歴書", "山田 太郎", "男", "大学", "新宿",
         "基本情報技術者\r\nTOEIC 800", "C++\r\nQt", "一行目" * 20, "2000 入社\r\n2010 退社",
         "資格", "所有技能", "案件内容", "自己アピール", "職歴",
         "概要", "環境", "言語",
         "調査分析", "要件定義", "基本設計", "詳細設計", "製造", "単体試験", "結合試験", "保守"]


def exports():
    hostile = list(SHEET)
    hostile[1] = utf16_piece([0xD800, 0x5C71, 0xDC00])  # lone surrogates in the name
    hostile[5] = b"\x01\x02\x0b\x0c\x1f_x0041_\xff\xfe\xc0\xaf"  # controls, an escape, bad UTF-8
    hostile[8] = "=SUM(A1)\r\n@x!{y}"
    long_text = ["長い文章" * 200] + SHEET[1:]
    return {
        "sheet.bin": export_input(SHEET, RECORDS),
        "hidden_roles.bin": export_input(SHEET, [record("a", "b", roles=range(1, 9))] * 4,
                                         control=b"\x01\x00\x00\x00"),
        "hostile_texts.bin": export_input(hostile, [[b"\x01\x00\xd8"] * 14, RECORDS[0]]),
        "long_text.bin": export_input(long_text[:3], []),
        "empty.bin": b"",
    }


MAIN_NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_NS = "http://schemas.openxmlformats.org/package/2006/relationships"


def relationships(rels, ns=REL_NS):
    return ('<Relationships xmlns="%s">' % PKG_NS + "".join(
        '<Relationship Id="%s" Type="%s/%s" Target="%s"/>' % (i, ns, kind, target)
        for i, kind, target in rels) + "</Relationships>").encode()


def workbook_parts(sheet_data, merges="", strings=(), workbook_pr="", styles=None, prefix=""):
    """The parts of a workbook of one sheet; prefix ("x:") writes its elements prefixed."""
    p = prefix
    xmlns = 'xmlns%s="%s" xmlns:r="%s"' % (":" + p[:-1] if p else "", MAIN_NS, REL_NS)
    parts = [
        ("_rels/.rels", relationships([("rId1", "officeDocument", "xl/workbook.xml")])),
        ("xl/workbook.xml", ('<%sworkbook %s>%s<%ssheets><%ssheet name="経歴" sheetId="1" '
                             'r:id="rId1"/></%ssheets></%sworkbook>'
                             % (p, xmlns, workbook_pr, p, p, p, p)).encode()),
        ("xl/_rels/workbook.xml.rels", relationships([
            ("rId1", "worksheet", "worksheets/sheet1.xml"),
            ("rId2", "sharedStrings", "/xl/sharedStrings.xml"),
            ("rId3", "styles", "styles.xml")])),
        ("xl/worksheets/sheet1.xml", ('<%sworksheet %s><%ssheetData>%s</%ssheetData>%s'
                                      '</%sworksheet>' % (p, xmlns, p, sheet_data, p, merges, p)
                                      ).encode()),
    ]
    if strings:
        parts.append(("xl/sharedStrings.xml", ('<%ssst %s>%s</%ssst>'
                                               % (p, xmlns, "".join(strings), p)).encode()))
    if styles:
        parts.append(("xl/styles.xml", ('<%sstyleSheet %s>%s</%sstyleSheet>'
                                        % (p, xmlns, styles, p)).encode()))
    return parts


WORKBOOK_STYLES = ('<numFmts count="2"><numFmt numFmtId="164" formatCode="[$-411]ggge&quot;年'
                   '&quot;m&quot;月&quot;"/><numFmt numFmtId="165" formatCode="[h]:mm"/></numFmts>'
                   '<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/>'
                   '<xf numFmtId="165"/></cellXfs>')
WORKBOOK_STRINGS = ["<si><t>職務経歴書</t></si>",
                    "<si><r><rPr><b/></rPr><t>東京</t></r><r><t>都</t></r>"
                    "<rPh sb=\"0\" eb=\"3\"><t>とうきょうと</t></rPh><phoneticPr fontId=\"1\"/></si>",
                    "<si><t>一行目_x000D_二行目_x005F_x0041_</t></si>"]
WORKBOOK_CELLS = ('<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>'
                  '<c t="s"><v>2</v></c></row>'
                  '<row r="2"><c r="A2" s="1"><v>43556</v></c><c r="B2" s="2"><v>43556</v></c>'
                  '<c r="C2" s="3"><v>1.5</v></c><c r="D2" t="d"><v>2019-04-01T12:00:00</v></c></row>'
                  '<row><c t="inlineStr"><is><t>インライン</t></is></c><c t="b"><v>1</v></c>'
                  '<c t="e"><v>#N/A</v></c><c t="str"><f>A1</f><v>式</v></c><c><f>NOW()</f></c></row>'
                  '<row r="5"><c r="C5"><v>1</v></c><c r="A5"><v>2</v></c><c r="C5"><v>3</v></c></row>')
WORKBOOK_MERGES = '<mergeCells count="2"><mergeCell ref="A1:C1"/><mergeCell ref="E5"/></mergeCells>'


def stored_zip(entries):
    """An archive of uncompressed entries (zip_bytes deflates every entry)."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=(2024, 5, 17, 9, 30, 0))
            z.writestr(info, data)
    return out.getvalue()


def ole2(names):
    data = b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + b"\0" * 504
    for name in names:
        data += name.encode("utf-16-le") + b"\0" * 64
    return data


def workbooks():
    full = workbook_parts(WORKBOOK_CELLS, WORKBOOK_MERGES, WORKBOOK_STRINGS, styles=WORKBOOK_STYLES)
    return {
        "skill_sheet.xlsx": zip_bytes(full),
        "date1904.xlsx": zip_bytes(workbook_parts(WORKBOOK_CELLS, strings=WORKBOOK_STRINGS,
                                                  workbook_pr='<workbookPr date1904="1"/>',
                                                  styles=WORKBOOK_STYLES)),
        "prefixed.xlsx": zip_bytes(workbook_parts(
            '<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1"><x:v>1</x:v></x:c></x:row>',
            '<x:mergeCells><x:mergeCell ref="A1:B2"/></x:mergeCells>', WORKBOOK_STRINGS[:1],
            prefix="x:")),
        "stored.xlsx": stored_zip(full),
        "old.xls": ole2(["Workbook", "SummaryInformation"]),
        "encrypted.xlsx": ole2(["EncryptionInfo", "EncryptedPackage"]),
    }


def dict_entry(token):
    data = token if isinstance(token, bytes) else token.encode()
    text = "".join(chr(b) if 0x20 <= b < 0x7f and b not in b'"\\' else "\\x%02X" % b
                   for b in data)
    return '"' + text + '"'


PART_NAMES = ["資格.txt", "所有技能.txt", "自己紹介.txt", "職歴.txt", "基本登録情報.txt",
              "TabName.txt", "FieldName.txt", "CheckBox.txt", "set.csv", "項目名.txt", "count.ini"]
TEXT_TOKENS = [b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff", b"\r\n", b"\r", b"\n",
               b"\x81\x40", b"\x82\xa0", b"\x87\x40", b"\xfa\x40", b"\x00\xd8", b"\x00\xdc",
               "2019/04/01/", "-1", "0", "2147483648"]
CSV_TOKENS = [b'"', b'""', b",", b'","', b'\r\n"'] + TEXT_TOKENS
ZIP_TOKENS = [b"PK\x03\x04", b"PK\x01\x02", b"PK\x05\x06", b"PK\x06\x06", b"PK\x06\x07",
              b"\x08\x08", b"\x00\x08", b"../", b"/", b"\\", b"C:"] + PART_NAMES
WORKBOOK_TOKENS = [b"PK\x03\x04", b"PK\x01\x02", b"PK\x05\x06", b"\xd0\xcf\x11\xe0",
                   "E\0n\0c\0r\0y\0p\0t\0".encode(), "xl/workbook.xml",
                   "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml",
                   "_rels/.rels", "xl/_rels/workbook.xml.rels", "/officeDocument", "/worksheet",
                   "<sheetData>", "<row r=\"", "<c r=\"", ' t="s"', ' t="str"', ' t="inlineStr"',
                   ' t="b"', ' t="e"', ' t="d"', ' s="', "<v>", "</v>", "<f>", "<is>", "<si>", "<t>",
                   "</t>", "<r>", "<rPh>", "<phoneticPr/>", "<mergeCell ref=\"", "A1:C2", "XFD1048576",
                   "<numFmt numFmtId=\"164\" formatCode=\"", "<xf numFmtId=\"", "yyyy/m/d",
                   "[$-411]ggge", "[h]:mm", '<workbookPr date1904="1"/>', "_x000D_", "_x005F_",
                   "<!DOCTYPE", "<!ENTITY", "&amp;", "x:", "r:id", "2019-04-01T00:00:00"]
EXPORT_TOKENS = [SEP, b"\x01", b"\x01\x00\xd8", b"\x00\xdc", b"_x0041_", b"\x00", b"\x1f",
                 b"\xff", b"\xc0\xaf", b"\xf0\xa0\xae\xb7", "\r\n", "=", "&amp;", "<", "]]>"]


def dictionaries():
    return {
        "fuzz_document_open": ZIP_TOKENS + CSV_TOKENS,
        "fuzz_record_table": CSV_TOKENS,
        "fuzz_lines": TEXT_TOKENS,
        "fuzz_export": EXPORT_TOKENS,
        "fuzz_pdf": ZIP_TOKENS + CSV_TOKENS + [b"\t", "\u2ed8".encode(), "\U00020bb7".encode()],
        "fuzz_workbook": WORKBOOK_TOKENS,
    }


def write_dictionaries():
    for target, tokens in dictionaries().items():
        seen = []
        for token in tokens:
            entry = dict_entry(token)
            if entry not in seen:
                seen.append(entry)
        lines = ["# Tokens for " + target + "; written by make_corpus.py."] + seen
        (HERE / (target + ".dict")).write_text("\n".join(lines) + "\n")


def main():
    write_dictionaries()
    sets = {
        "fuzz_document_open": documents(),
        "fuzz_record_table": tables(),
        "fuzz_lines": line_inputs(),
        "fuzz_export": exports(),
        "fuzz_pdf": pdf_documents(),
        "fuzz_workbook": workbooks(),
    }
    for target, seeds in sets.items():
        folder = CORPUS / target
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        for name, data in seeds.items():
            assert len(data) < 4096, (target, name, len(data))
            (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
